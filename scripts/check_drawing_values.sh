#!/usr/bin/env bash
# Fails when a drawing folder of the plotter (or of the tree given) names a program-wide value that the drawing
# context carries: the drawing reads its document, device, clipping, antialiasing, texts and colours from the
# context the painter hands it, never the active document, and what its picture is for from the request; it
# records its crop rectangle in the context. Fails too when a drawing folder names a routine or value of the
# message, beep, dialog, common dialog or status bar headers (every one they declare, read from the headers of this
# tree) or the frame window: a drawing gives its failure to its caller (kv_DrawFailure) and its progress to the
# painter (kv_DrawStatus), and the frame or the DDE server says it, each in its own way. Fails too when a drawing
# folder or the painter writes the record's page scale (DrawScale): the drawing sets the context's layout.scale, and
# the painter keeps it in the record's drawn part. Fails too when a drawing folder or the painter holds the document
# record writable (a PlotDocument reference or pointer that is not const, a const_cast, the table's writable
# kv_Document or g_DocTable): a drawing and the painter read the record as const and write only what the drawing
# derives, through its result (context.result); the context and the result, and the painter's working record that
# makes them over the record it draws, are the one place that takes it writable. Fails too when a drawing folder
# adds or deletes notes of the document, or moves or shows a window (the painter places the notes' push buttons after
# the window's drawing, from the boxes it laid out). Fails too when a drawing folder writes a program-wide variable
# (one declared extern, defined at namespace scope or static in a function; scripts/find_global_writes.py): what a
# drawing settles lives in its request, its document or its 3D page, never in a value the next drawing finds. Fails
# too when a drawing folder or the painter writes a note's or point label's box field (Left..Bottom,
# BoxLeft..BoxBottom): the boxes a drawing lays out go into its store (context.result.Boxes), and the note and label
# blocks keep only what the user gave.
set -euo pipefail
# Program-wide caches a drawing may fill, by name, each for its reason: they remember device objects made from
# their key alone, so a drawing finds in them exactly what it would make.
memos() {
  local memo=(
    g_SymbolImages    # the coverage images of a plot symbol of one code, size, pen width and reach
  )
  printf '^[^:]+:[0-9]+: (%s):' "$(IFS='|'; echo "${memo[*]}")"
}
tree=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-$tree}
cd "$root/plotter"
folders=(drawing axes plotaxes xyplot onedplot contourplot surface3d scatter4d meshview pageparts annotations pictures
  rendering)
# The painter makes each drawing's context over the record it draws and reads that record as const, as the drawing
# folders do: what concerns the record is checked in it too. painter/working_record.* is its one writable hold.
record_readers=(painter)
values='\bg_(ActiveDocument|OutputKind|DeviceMetrics|BitmapDrawing|CropRect(Valid)?|HiDpi[A-Za-z]*|ClipOn|ClipRect|SymbolClipRect|AntiAlias|CurveColors|GridDrawColor|DrawTexts)\b'
platform_headers=(msgbox beep dialogs commdlg)
support_headers=(messages io_messages status_bar)
shown=$( {
  for h in "${platform_headers[@]}"; do
    grep -hoP 'WINPORT_API\s+[^(]*?\b\K\w+(?=\s*\()' "$tree/platform/include/winport/$h.h"
  done
  for h in "${support_headers[@]}"; do
    grep -hoP '^[A-Za-z][^(=;/]*?\b\K(kv|g)_\w+(?=\s*[(\[;])' "$tree/plotter/support/$h.h"
  done
} | sort -u | paste -sd'|')
[[ -n $shown ]] || { echo "no routines read from the message, dialog and status headers"; exit 2; }
headers=$(printf 'support/%s\\.h|' "${support_headers[@]}")
boxes="\\b($shown|g_FrameWindow)\\b|#\\s*include\\s*[\"<](${headers%|})[\">]"
present=()
for f in "${folders[@]}"; do [[ -d $f ]] && present+=("$f"); done
readers=("${present[@]}")
for f in "${record_readers[@]}"; do [[ -d $f ]] && readers+=("$f"); done
search() { ((${#present[@]})) && grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=fuzz "$1" "${present[@]}" || true; }
search_readers() { ((${#readers[@]})) && grep -rn${2:-E} --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=fuzz "$1" "${readers[@]}" || true; }
status=0
found=$(search "$values")
if [[ -n "$found" ]]; then
  echo "drawing folders naming values the drawing context carries (take them from the context instead):"
  echo "$found"
  status=1
fi
found=$(search "$boxes")
if [[ -n "$found" ]]; then
  echo "drawing folders showing boxes, dialogs, beeps or status texts (give the failure to the caller with kv_DrawFailure instead):"
  echo "$found"
  status=1
fi
# The painter keeps the layout's scale in the drawn part, in one line spelt so.
kept_scale='^painter/document_painter\.cpp:[0-9]+:\s*context\.result\.Drawn\.DrawScale = context\.layout\.scale;$'
found=$(search_readers '\bDrawScale\s*([-+*/]?=[^=]|\+\+|--)|(\+\+|--)\s*[A-Za-z_][A-Za-z0-9_.>-]*\bDrawScale\b' |
  grep -vE "$kept_scale" || true)
if [[ -n "$found" ]]; then
  echo "drawing folders or the painter writing the record's page scale (set the context's layout.scale instead):"
  echo "$found"
  status=1
fi
found=$(search_readers '(?<!const )\bPlotDocument\s*[&*]|\bconst_cast\b|\bkv_Document\s*\(|\bg_DocTable\b' P |
  grep -vE '^(drawing/draw_(context|result)|painter/working_record)\.(h|cpp):' || true)
if [[ -n "$found" ]]; then
  echo "drawing folders or the painter holding the document record writable (read it as const PlotDocument &; write what the drawing derives through context.result):"
  echo "$found"
  status=1
fi
found=$(search '\b(SetWindowPos|MoveWindow|ShowWindow|ShowWindowAsync|SetWindowPlacement|(Begin|End)?DeferWindowPos|kv_PlaceNoteButtons)\s*\(')
if [[ -n "$found" ]]; then
  echo "drawing folders moving or showing windows (the painter places the note buttons after the window's drawing):"
  echo "$found"
  status=1
fi
box_field='(\.|->)\s*(Box)?(Left|Top|Right|Bottom)\b'
found=$(search_readers "$box_field\\s*([-+*/]?=[^=]|\\+\\+|--)|(\\+\\+|--)\\s*[A-Za-z_][A-Za-z0-9_.>-]*$box_field")
if [[ -n "$found" ]]; then
  echo "drawing folders or the painter writing a note's or point label's box (keep the boxes a drawing lays out in context.result.Boxes):"
  echo "$found"
  status=1
fi
found=$(search '\bkv_(AddNote|DeleteNote|RemoveNote|DeleteAllNotes)\s*\(')
if [[ -n "$found" ]]; then
  echo "drawing folders adding or deleting notes of the document (what a drawing shows as a note is its own, as the colour keys are):"
  echo "$found"
  status=1
fi
# The picture library's store, filled by the commands that load pictures, and the decoding child's own ends are no
# drawing's state.
stores='^pictures/(image_library|decode_apart)\.cpp:'
writes=$(python3 "$tree/scripts/find_global_writes.py" . "${present[@]}") || [[ $? -eq 1 ]] ||
  { echo "could not read the drawing folders for writes of program-wide variables"; exit 2; }
found=$(grep -vE "$stores" <<<"$writes" | grep -vE "$(memos)" || true)
if [[ -n "$found" ]]; then
  echo "drawing folders writing program-wide variables (keep what a drawing settles in its request, its document or its 3D page):"
  echo "$found"
  status=1
fi
# The document record's headers hold no `mutable` field: a field a const record could change would be written by a
# drawing that reads the record as const.
found=$( [[ ! -d documents ]] || grep -rnwE --include='*.h' 'mutable' documents || true)
if [[ -n "$found" ]]; then
  echo "the document record's headers holding a mutable field (a drawing reads the record as const; what it derives goes through context.result):"
  echo "$found"
  status=1
fi
exit $status
