#!/usr/bin/env bash
# link_check_test.sh WORK [CMAKE-OPTION...]: builds the probe in WORK, configured with the options (a compiler,
# its flags); the higher folder's check must link and the lower folders' must fail on their upward calls.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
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
echo "the upward calls fail the link check"
