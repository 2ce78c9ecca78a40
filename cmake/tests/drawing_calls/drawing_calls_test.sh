#!/usr/bin/env bash
# drawing_calls_test.sh WORK COMPILER [FLAG...]: builds the probe's folders in WORK as the plotter's are built (a
# section per routine and per variable) and runs the drawing calls check with the tree's allowed set: it must refuse
# the wrapper of a lower folder, the routine of the set that shows a box through a helper and the routine pointer
# taken of the platform's message box, naming the folder, the symbol and the path to the box, and leave the quiet
# routine of the set and the platform call of the set alone. A set naming routines of the program by wildcard, and a
# lower folder built with its routines in one section, stop the check. A drawing folder that writes a lower folder's
# variables, in any spelling, or calls an accessor that hands them out writable, is refused, naming the routine and
# the variable; a read through a const accessor the state set names and the folder's own file-local state pass.
# The objects are compiled at once and the check's four runs go in one interpreter, each judged by its own output.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../expect_lines.sh"
work=$1
compiler=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
flags=("$@")
sections=(-ffunction-sections -fdata-sections)
# Every object at once: the probe's folders as the plotter's are built (a section per routine and per variable), and
# a lower folder built with its routines in one section.
compile() {  # compile SOURCE OBJECT FLAG...
  local source=$1 object=$2
  shift 2
  "$compiler" -std=c++20 -O2 "$@" "${flags[@]}" -I"$here" -c "$here/$source" -o "$work/$object"
}
pids=()
for source in text/probe_text.cpp xyplot/probe_calls.cpp surface3d/probe_pointer.cpp support/probe_state.cpp \
  documents/probe_confirm.cpp xyplot/probe_writes.cpp xyplot/probe_cache.cpp axes/probe_regional.cpp \
  axes/probe_clock.cpp; do
  compile "$source" "$(basename "$source" .cpp).o" "${sections[@]}" &
  pids+=($!)
done
compile text/probe_text.cpp probe_text_whole.o &
pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done
folder() {  # folder SET NAME USES OBJECT...: a folder of the probe's build SET
  local set=$1 name=$2 uses=$3
  shift 3
  mkdir -p "$work/$set/folders"
  ar rcs "$work/$set/lib$name.a" "${@/#/$work/}"
  printf '%s\nfamily plotter\nlooks-up 0\nuses %s\nfiles %s\n' "$name" "$uses" "$work/$set/lib$name.a" \
    >"$work/$set/folders/plotter_$name"
}
folder calls text "" probe_text.o
folder calls xyplot "text" probe_calls.o
folder calls surface3d "" probe_pointer.o
folder whole text "" probe_text_whole.o
folder whole xyplot "text" probe_calls.o
folder whole surface3d "" probe_pointer.o
# Program-wide state: a drawing folder writing a lower folder's variables in every spelling, reaching a box through
# a documents/ routine, a routine pointer kept below and a hook the frame registers, and reading the settings through
# their const accessor. The sets name every symbol of the probe, so only what the data and the boxes reached refuse.
# Three rows carry the tree's own names, refused by its state set as it stands: a text substitution that keeps a
# variable of its folder, the drawing settings' writable accessor, and a regional settings' writer in a drawing
# folder handing its file's settings to another file.
folder state text "" probe_text.o
folder state support "" probe_state.o
folder state documents "support" probe_confirm.o
folder state xyplot "documents|support|text" probe_writes.o probe_cache.o
folder state axes "" probe_regional.o probe_clock.o
# A set that names a routine of the program by wildcard is refused before anything is read by it.
{ cat "$here/../../../scripts/drawing_calls.txt"; echo 'kv_text::kv_Probe*'; } >"$work/wildcard.txt"
{ cat "$here/../../../scripts/drawing_calls.txt"
  printf 'kv_support::%s\n' g_ProbeSwitch g_ProbeName g_ProbePair g_ProbeMap g_ProbeSettings kProbeTargets \
    ProbeCounter::Count g_ProbeShowRoutine g_ProbeStatusHook kv_ProbeSlot kv_ProbeSwitchPointer kv_ProbeSettings \
    kv_ProbePrepare
  printf 'kv_documents::%s\n' kv_ProbeConfirmReplace kv_ChangeDrawingSettings; } >"$work/named.txt"
{ cat "$here/../../../scripts/drawing_state.txt"; echo kv_support::kv_ProbeSettings; } >"$work/state.txt"
# Every run of the check in one interpreter, each with its output and exit status.
python3 "$here/run_checks.py" "$work" "calls,$work/calls/folders" "wildcard,$work/calls/folders,$work/wildcard.txt" \
  "whole,$work/whole/folders" "state,$work/state/folders,$work/named.txt,$work/state.txt"
refused() {  # refused NAME: the output of the check's run NAME in $output; the probe fails where the check passed
  output=$(cat "$work/$1.out")
  if [ "$(cat "$work/$1.rc")" = 0 ]; then
    echo "the drawing calls check passed the probe's $1 run"
    echo "$output"
    exit 1
  fi
}
refused calls
echo "$output"
expect_lines "the drawing calls check" "$output" -xF \
  "  surface3d (probe_pointer.o): MessageBoxA: not in the allowed set; one of the box, dialog, beep and status routines and values" \
  "  xyplot (probe_calls.o): kv_text::kv_ProbeWarn(char const*): not in the allowed set; reaches a box, dialog, beep or status routine: kv_text::kv_ProbeWarn(char const*) -> MessageBoxA" \
  "  xyplot (probe_calls.o): kv_text::kv_SubstituteTextVariables(char const*, char*): reaches a box, dialog, beep or status routine: kv_text::kv_SubstituteTextVariables(char const*, char*) -> kv_text::(anonymous namespace)::Evaluate(char const*, int) -> kv_support::kv_ReportMessage(HWND__*, char const*, char const*, unsigned int)"
if grep -E "kv_IsCurveKeyNote|TextOutA" <<<"$output"; then
  echo "the drawing calls check refused a quiet routine of the allowed set"
  exit 1
fi
refused wildcard
expect_lines "the drawing calls check" "$output" -F "names routines of the program by wildcard" "kv_text::kv_Probe*"
refused whole
expect_lines "the drawing calls check" "$output" -F "in one section" "libtext.a(probe_text_whole.o)"
refused state
echo "$output"
expect_lines "the drawing calls check" "$output" -xE \
  "  xyplot \(probe_writes.o\): kv_documents::kv_ProbeConfirmReplace\(char const\*\): reaches a box, dialog, beep or status routine: kv_documents::kv_ProbeConfirmReplace\(char const\*\) -> MessageBoxA" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeAssignOverTwoLines\(\) -> kv_support::g_ProbeSwitch" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeCallOverTwoLines\(char const\*\) -> kv_support::g_ProbeName" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeArrayReference\(\) -> kv_support::g_ProbeName" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeMapFind\(int, int\) -> kv_support::g_ProbeMap" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeInitCapture\(\) -> kv_support::g_ProbeSwitch" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeSwap\(\) -> kv_support::g_ProbePair" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeFill\(\) -> kv_support::g_ProbeName" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeExchange\(\) -> kv_support::g_ProbeSwitch" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeMemset\(\) -> kv_support::g_ProbeName" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeStaticMember\(\) -> kv_support::ProbeCounter::Count" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeInlineReference\(\) -> .*kv_support::g_ProbeSettings" \
  "  xyplot \(probe_writes.o\): kv_support::kv_ProbeSlot\(int\) -> kv_support::\(anonymous namespace\)::slots" \
  "  xyplot \(probe_writes.o\): kv_support::kv_ProbeSwitchPointer\(\) -> kv_support::g_ProbeSwitch" \
  "  xyplot \(probe_writes.o\): kv_xyplot::\(anonymous namespace\)::SetSwitch\(int\) -> kv_support::g_ProbeSwitch" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeOwnPointer\(\) -> kv_xyplot::\(anonymous namespace\)::target -> kv_support::g_ProbeSwitch" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeConstTable\(\) -> kv_support::kProbeTargets -> kv_support::g_Probe(Switch|Pair)" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeStructuredBinding\(\) -> kv_support::g_ProbePair" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeRangeFor\(\) -> kv_support::g_ProbeName" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeRoutinePointer\(\) -> kv_support::g_ProbeShowRoutine" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeHook\(\) -> kv_support::g_ProbeStatusHook" \
  "  xyplot \(probe_cache.o\): kv_xyplot::kv_ProbeCountDrawing\(\) -> kv_xyplot::g_ProbeDrawn" \
  "  xyplot \(probe_writes.o\): kv_xyplot::kv_ProbeInlineStatic\(\) -> kv_support::kv_ProbeSharedCount\(\)::count" \
  "  xyplot \(probe_cache.o\): kv_xyplot::kv_ProbeCacheSlot\(int\) -> kv_xyplot::\(anonymous namespace\)::cache \(its file's state, reached from probe_writes.o\)" \
  "  xyplot \(probe_writes.o\): kv_text::kv_SubstituteTextVariables\(char const\*, char\*\) -> kv_text::g_ProbeCurve" \
  "  xyplot \(probe_writes.o\): kv_documents::kv_ChangeDrawingSettings\(\) -> kv_documents::kv_ChangeDrawingSettings\(\)::settings" \
  "  axes \(probe_regional.o\): kv_axes::kv_ChangeRegional\(\) -> kv_axes::kv_ChangeRegional\(\)::settings \(its file's state, reached from probe_clock.o\)"
if grep -E "not in the allowed set|kv_ProbeReadSettings|kv_support::kv_ProbeSettings|kv_ProbePrepare|kv_ProbeTwice" <<<"$output"; then
  echo "the drawing calls check refused a name of the sets, or a read through the settings' const accessor"
  exit 1
fi
echo "the wrapper, the routine of the set that shows a box, the routine pointer, a wildcard of the program and every"
echo "spelling of a write of program-wide data are refused"
