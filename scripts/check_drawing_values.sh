#!/usr/bin/env bash
# Fails when a drawing folder of the plotter (or of the tree given) names a program-wide value that the drawing
# context carries: the drawing reads its document, device, clipping, antialiasing, texts and colours from the
# context the painter hands it, never the active document, and what its picture is for from the request; it
# records its crop rectangle in the context. Fails too when a drawing folder calls a routine that shows a message
# box or names the frame window: a drawing gives its failure to its caller (kv_DrawFailure), and the frame or the
# DDE server says it, each in its own way.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/plotter"
folders=(drawing axes plotaxes xyplot onedplot contourplot surface3d scatter4d meshview pageparts annotations pictures
  rendering)
values='\bg_(ActiveDocument|OutputKind|DeviceMetrics|BitmapDrawing|CropRect(Valid)?|HiDpi[A-Za-z]*|ClipOn|ClipRect|SymbolClipRect|AntiAlias|CurveColors|GridDrawColor|DrawTexts)\b'
boxes='\b(MessageBox(Ex|Indirect)?A|kv_MessageBox|kv_ReportMessage|kv_ShowStringMessage|kv_AskYesNo|kv_ShowCommDlgError|kv_CompressionError|kv_ShowReadOnlyText|g_FrameWindow)\b'
present=()
for f in "${folders[@]}"; do [[ -d $f ]] && present+=("$f"); done
search() { ((${#present[@]})) && grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=fuzz "$1" "${present[@]}" || true; }
status=0
found=$(search "$values")
if [[ -n "$found" ]]; then
  echo "drawing folders naming values the drawing context carries (take them from the context instead):"
  echo "$found"
  status=1
fi
found=$(search "$boxes")
if [[ -n "$found" ]]; then
  echo "drawing folders showing message boxes (give the failure to the caller with kv_DrawFailure instead):"
  echo "$found"
  status=1
fi
exit $status
