#!/usr/bin/env bash
# Builds the benchmarks and runs them, each beside its reference. The references that draw with matplotlib need
# Debian's python3-matplotlib, installed here when missing (the test run does not need it).
#   scripts/bench.sh [-b build-folder] [-j build-jobs] [bench [google-benchmark-options...]]
# Defaults: build, 4 build jobs, every benchmark program under bench/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=build
jobs=4
while getopts "b:j:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,6p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $build = /* ]] || build=$root/$build

"$root/scripts/setup.sh"
if ! dpkg-query -W -f='${Status}' python3-matplotlib 2>/dev/null | grep -q "install ok installed"; then
  echo "bench: installing python3-matplotlib"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends python3-matplotlib
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
mapfile -t all < <(sed -n 's/^add_executable(\([a-z0-9_]*_bench\) .*/\1/p' "$root/bench/CMakeLists.txt")
if (($#)); then
  targets=("$1")
  shift
else
  targets=("${all[@]}")
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
for name in "${targets[@]}"; do
  echo "== $name"
  "$build/bin/$name" "$@"
done
