#!/usr/bin/env bash
# drawing_calls_test.sh WORK COMPILER [FLAG...]: builds the probe's folders in WORK as the plotter's are built (a
# section per routine and per variable) and runs the drawing calls check with the tree's allowed set: it must refuse
# the wrapper of a lower folder, the routine of the set that shows a box through a helper and the routine pointer
# taken of the platform's message box, naming the folder, the symbol and the path to the box, and leave the quiet
# routine of the set and the platform call of the set alone. A set naming routines of the program by wildcard, and a
# lower folder built with its routines in one section, stop the check.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../expect_lines.sh"
work=$1
compiler=$2
shift 2
rm -rf "$work"
mkdir -p "$work/folders"
folder() {  # folder NAME USES SOURCE...
  local name=$1 uses=$2 source objects=()
  shift 2
  for source in "$@"; do
    objects+=("$work/$(basename "$source" .cpp).o")
    "$compiler" -std=c++20 -O2 "${sections[@]}" "${flags[@]}" -c "$here/$source" -o "${objects[-1]}"
  done
  ar rcs "$work/lib$name.a" "${objects[@]}"
  printf '%s\nfamily plotter\nlooks-up 0\nuses %s\nfiles %s\n' "$name" "$uses" "$work/lib$name.a" \
    >"$work/folders/plotter_$name"
}
flags=("$@")
sections=(-ffunction-sections -fdata-sections)
folder text "" text/probe_text.cpp
folder xyplot "text" xyplot/probe_calls.cpp
folder surface3d "" surface3d/probe_pointer.cpp
if output=$(python3 "$here/../../../scripts/check_drawing_calls.py" "$work/folders"); then
  echo "the drawing calls check passed despite the boxes on the way"
  exit 1
fi
echo "$output"
expect_lines "the drawing calls check" "$output" -xF \
  "  surface3d (probe_pointer.o): MessageBoxA: not in the allowed set; one of the box, dialog, beep and status routines and values" \
  "  xyplot (probe_calls.o): kv_text::kv_ProbeWarn(char const*): not in the allowed set; reaches a box, dialog, beep or status routine: kv_text::kv_ProbeWarn(char const*) -> MessageBoxA" \
  "  xyplot (probe_calls.o): kv_text::kv_SubstituteTextVariables(char const*, char*): reaches a box, dialog, beep or status routine: kv_text::kv_SubstituteTextVariables(char const*, char*) -> kv_text::(anonymous namespace)::Evaluate(char const*, int) -> kv_support::kv_ReportMessage(HWND__*, char const*, char const*, unsigned int)"
if grep -E "kv_IsCurveKeyNote|TextOutA" <<<"$output"; then
  echo "the drawing calls check refused a quiet routine of the allowed set"
  exit 1
fi
# A set that names a routine of the program by wildcard is refused before anything is read by it.
{ cat "$here/../../../scripts/drawing_calls.txt"; echo 'kv_text::kv_Probe*'; } >"$work/wildcard.txt"
if output=$(python3 "$here/../../../scripts/check_drawing_calls.py" "$work/folders" "$work/wildcard.txt"); then
  echo "the drawing calls check passed a set that names the program's routines by wildcard"
  exit 1
fi
expect_lines "the drawing calls check" "$output" -F "names routines of the program by wildcard" "kv_text::kv_Probe*"
sections=()
folder text "" text/probe_text.cpp
if output=$(python3 "$here/../../../scripts/check_drawing_calls.py" "$work/folders"); then
  echo "the drawing calls check passed over a folder it could not follow routine by routine"
  exit 1
fi
expect_lines "the drawing calls check" "$output" -F "in one section" "libtext.a(probe_text.o)"
echo "the wrapper, the routine of the set that shows a box, the routine pointer and a wildcard of the program are refused"
