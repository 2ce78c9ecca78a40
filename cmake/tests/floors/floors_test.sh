#!/usr/bin/env bash
# floors_test.sh WORK: configures the floors probe in WORK; it must fail on the climbing use (naming both folders),
# the cycle, the folder on no floor, a listed folder the build lacks, the folders' targets linking a higher folder's
# target (privately, and handed on to their users), a plain library of the plotter and a folder linking it, and report
# nothing of a folder that keeps to its floor or of resources named by their folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../expect_lines.sh"
work=$1
rm -rf "$work"
if output=$(cmake -S "$here" -B "$work" 2>&1); then
  echo "the floors probe configured despite a climbing use, a cycle and a folder on no floor"
  exit 1
fi
echo "$output"
flat=$(tr -s ' \n' '  ' <<<"$output")
expect_lines "the floors check" "$flat" -F \
  "plotter folder view3d (floor 3) uses xyplot (floor 5), which is not below it" \
  "plotter folders use each other in a cycle: view3d -> xyplot -> annotations -> view3d" \
  "plotter folder unlisted is on no floor of the plotter's floors" \
  "the build has no plotter folder support " \
  "plotter folder text (floor 3) links plotter_xyplot of folder xyplot (floor 5) in its LINK_LIBRARIES, which is not below it" \
  "plotter folder dialogs (floor 3) links plotter_painter of folder painter (floor 8) in its INTERFACE_LINK_LIBRARIES, which is not below it" \
  "plotter folder dialogs links plotter_probefolder in its LINK_LIBRARIES, which is no plotter folder on a floor" \
  "library plotter_probefolder ($here) is no plotter folder on a floor"
if grep -E "plotter folder (axes|xyplot|annotations) \(|folder axes is|folder [a-z0-9]* axes |links plotter_(axes|documents) |plotter_axes_axes_resources" <<<"$flat"; then
  echo "the floors check reported a use that keeps to the floors"
  exit 1
fi
echo "the climbing use, the climbing links, the cycle, the folder on no floor and the library of no folder fail to configure"
