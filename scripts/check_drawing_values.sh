#!/usr/bin/env bash
# Fails when a drawing folder of the plotter (or of the tree given) names a program-wide value that the drawing
# context carries: the drawing reads its document, device, clipping, antialiasing, texts and colours from the
# context the painter hands it, never the active document, and what its picture is for from the request; it
# records its crop rectangle in the context.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/plotter"
folders=(drawing axes plotaxes xyplot onedplot contourplot surface3d scatter4d meshview pageparts annotations pictures
  rendering)
names='\bg_(ActiveDocument|OutputKind|DeviceMetrics|BitmapDrawing|CropRect(Valid)?|HiDpi[A-Za-z]*|ClipOn|ClipRect|SymbolClipRect|AntiAlias|CurveColors|GridDrawColor|DrawTexts)\b'
present=()
for f in "${folders[@]}"; do [[ -d $f ]] && present+=("$f"); done
found=$( ((${#present[@]})) && grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=tests "$names" \
  "${present[@]}" || true)
if [[ -n "$found" ]]; then
  echo "drawing folders naming values the drawing context carries (take them from the context instead):"
  echo "$found"
  exit 1
fi
