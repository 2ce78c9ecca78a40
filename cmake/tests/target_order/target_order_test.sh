#!/usr/bin/env bash
# target_order_test.sh WORK TREE [CMAKE OPTION...]: a probe configured with Unix Makefiles shows
# scripts/check_target_order.py refuses a custom command that names a library's file without its target and leaves
# the one that names the target alone; then the tree itself, configured with Unix Makefiles and the options given (the
# README's sanitizer build), passes it, so a parallel make builds every file a check reads before the check.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1 tree=$2
shift 2
check="$tree/scripts/check_target_order.py"
rm -rf "$work"
if ! cmake -S "$here" -B "$work/probe" -G "Unix Makefiles" >/dev/null; then
  echo "the target order probe did not configure"
  exit 1
fi
if output=$(python3 "$check" "$work/probe"); then
  echo "the check passed a custom command that names a library's file without its target: $output"
  exit 1
fi
echo "$output"
if ! grep -q "^  CMakeFiles/unordered.dir: unordered.stamp needs libfolder.a, made by CMakeFiles/folder.dir" \
  <<<"$output" || grep -q "ordered.dir: ordered" <<<"$output"; then
  echo "the check did not name the unordered custom command alone"
  exit 1
fi
if ! cmake -S "$tree" -B "$work/tree" -G "Unix Makefiles" "$@" >"$work/tree.log" 2>&1; then
  cat "$work/tree.log"
  echo "the tree did not configure with Unix Makefiles"
  exit 1
fi
python3 "$check" "$work/tree"
