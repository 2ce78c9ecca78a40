#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR), with Ninja, ccache and mold where installed; with
# target names as arguments, only those targets and what they need.
# Usage: build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEX_WERROR=ON)
# A build folder keeps the generator it was made with.
if [[ ! -f $build_dir/CMakeCache.txt ]] && command -v ninja >/dev/null; then
  options+=(-G Ninja)
fi
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if command -v mold >/dev/null; then
  for kind in EXE SHARED MODULE; do
    options+=("-DCMAKE_${kind}_LINKER_FLAGS=-fuse-ld=mold")
  done
fi
cmake -S . -B "$build_dir" "${options[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
