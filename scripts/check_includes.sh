#!/usr/bin/env bash
# Fails when a source of the tree (or of the folder given) includes a file through a path that leaves its folder
# ("../frame/refresh.h", <../../plotter/frame/refresh.h>): includes name files from their target's include roots,
# which is what keeps each folder to the folders below it.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
if [[ $# -eq 0 ]] && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h' '*.rc'; }
else
  list() { find . -path ./build -prune -o -path './build-*' -prune -o \
    \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.rc' \) -print0; }
fi
found=$(list | xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("([^"]*/)?\.\.(/|")|<([^>]*/)?\.\.(/|>))' || true)
if [[ -n "$found" ]]; then
  echo "includes that leave their folder (name the file from an include root instead):"
  echo "$found"
  exit 1
fi
