#!/usr/bin/env bash
# Fails when a folder of the plotter (or of the tree given) names the active document, g_ActiveDocument, outside the
# frame (framebase, toolbar, menucommands, printcommands, frame) and the command layer (commands, commandwords, dde):
# below them a routine works on the document it is handed, and the frame or the command layer hands it the active
# one. Tests and fuzz targets are left out: a test binary of a folder below the commands cannot reach the declaration
# (commands/active_document.h) at all.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-$tree}
cd "$root/plotter"
allowed=(framebase toolbar menucommands printcommands frame commands commandwords dde)
pattern="^($(IFS='|'; echo "${allowed[*]}"))/"
found=$(grep -rnw --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=fuzz --exclude-dir=testing \
  g_ActiveDocument . | sed 's|^\./||' | sort | grep -vE "$pattern" || true)
if [[ -n "$found" ]]; then
  echo "folders below the frame and the command layer naming the active document (take the document as a parameter):"
  echo "$found"
  exit 1
fi
