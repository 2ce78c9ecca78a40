#!/usr/bin/env bash
# link_check_test.sh WORK [CMAKE-OPTION...]: builds the probe in WORK, configured with the options (a compiler,
# its flags); the higher folder's check must link and the lower folders' must fail on their upward calls; the symbol
# checks must find the weak definition, the lookup by name and the exported routine, the class defined twice outside
# the folders' namespaces, and nothing in the other folders.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../expect_lines.sh"
work=$1
shift
rm -rf "$work"
cmake -S "$here" -B "$work" "$@" >/dev/null
if ! output=$(cmake --build "$work" --target higher_linkcheck 2>&1); then
  echo "the higher folder's link check failed:"
  echo "$output"
  exit 1
fi
if output=$(cmake --build "$work" --target lower_linkcheck 2>&1); then
  echo "the lower folder's link check passed despite its call into the higher folder"
  exit 1
fi
grep -q "undefined reference to .Higher()" <<<"$output" || {
  echo "the lower folder's link check failed for another reason:"
  echo "$output"
  exit 1
}
if output=$(cmake --build "$work" --target weak_lower_linkcheck 2>&1); then
  echo "the weak lower folder's link check passed despite its weak call into the higher folder"
  exit 1
fi
grep -q "leaves weak references unresolved" <<<"$output" && grep -q "_Z6Higherv" <<<"$output" || {
  echo "the weak lower folder's link check failed for another reason:"
  echo "$output"
  exit 1
}
cmake --build "$work" --target lower higher weak_definer looker one two exporting_program >/dev/null
if output=$(python3 "$here/../../../scripts/check_symbols.py" "$work/symbolcheck" "$work/exporting_program"); then
  echo "the symbol checks passed despite the weak definition, the lookup and the exported routine"
  exit 1
fi
echo "$output"
expect_lines "the symbol checks" "$output" -xF \
  "  probe/weak_definer: a weak definition of Higher(), which probe/higher defines" \
  "  probe/looker: looks up routines by name (dlsym) but is no folder that loads modules" \
  "  exporting_program: exports kv_higher::Routine()" \
  "  one: PixelBlock::Rows() const is defined outside the folder's namespace kv_one (also defined by two)" \
  "  two: PixelBlock::Rows() const is defined outside the folder's namespace kv_two (also defined by one)"
if grep -E "probe/(lower|higher):|Twice|CountRows" <<<"$output"; then
  echo "the symbol checks reported a folder that keeps to its layer"
  exit 1
fi
echo "the upward calls and the class defined twice fail the link check and the symbol checks"
