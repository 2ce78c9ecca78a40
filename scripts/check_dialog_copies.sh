#!/usr/bin/env bash
# Fails when a line of the plotter (or of the tree given) outside the dialog kit names a program-wide scratch copy
# of a document: a dialog edits the copy its run owns, which the kit hands to the dialog's parts
# (kv_DialogDocument), and code outside the dialogs takes the document it works on as a parameter.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/plotter"
found=$(grep -rnE --include='*.cpp' --include='*.h' '\bg_ScratchDocument\b' . | grep -v '^\./dialogkit/' || true)
if [[ -n "$found" ]]; then
  echo "lines outside the dialog kit naming the program-wide scratch document (take the dialog's or the caller's document instead):"
  echo "$found"
  exit 1
fi
