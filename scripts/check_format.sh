#!/usr/bin/env bash
# Checks that every C and C++ source of the tree is formatted as .clang-format says; with --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
[[ "${1:-}" == "--fix" ]] && mode=(-i)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z -- '*.c' '*.cpp' '*.h'; }
else
  list() { find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0; }
fi
list | xargs -0 -r -n 64 -P "$(nproc)" clang-format "${mode[@]}"
