#!/usr/bin/env bash
# class_definitions_test.sh WORK [CMAKE-OPTION...]: builds the probe in WORK, configured as the program is (its
# compiler, build type and flags); the class check must name the class of one folder written again by another, the
# header-only classes and the inline functions two folders define at global scope with other layouts or bodies
# (headers of one name included), a class built from one header with a member of two types, and nothing of a class or
# function used as its folder defines it; and the class two folders write in a third folder's namespace, and the
# header-only class two folders write at global scope, each with two layouts.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../expect_lines.sh"
work=$1
shift
rm -rf "$work"
cmake -S "$here" -B "$work" "$@" >/dev/null
cmake --build "$work" >/dev/null
if output=$(python3 "$here/../../../scripts/check_classes.py" "$work/symbolcheck"); then
  echo "the class check passed despite two classes of one name with two meanings"
  exit 1
fi
echo "$output"
expect_lines "the class check" "$output" -E \
  "^  kv_one::PixelBlock: .*one\.h:4 \(32 bytes, in five, one\) and .*two\.cpp:3 \(32 bytes, in two\)$" \
  "^  Ruler: .*four\.h:2 \(16 bytes, in four\) and .*three\.h:2 \(4 bytes, in three\)$" \
  "^  Gauge: .*seven/gauge\.h:3 \(4 bytes, in seven\) and .*six/gauge\.h:3 \(4 bytes, in six\)$" \
  "^  Half\(\): .*four\.h:8 \(in four\) and .*three\.h:8 \(in three\)$" \
  "^  GaugeMarks\(\): .*seven/gauge\.h:8 \(in seven\) and .*six/gauge\.h:8 \(in six\)$" \
  "^  kv_one::Dial: .*dial\.h:5 \(16 bytes: .*level@8: float, in eight\) and .*dial\.h:5 \(16 bytes: .*level@8: int, in nine\)$" \
  "^  kv_documents::ProbeSharedD2: .*eleven/shared\.h:3 \(24 bytes, in eleven\) and .*ten/shared\.h:4 \(16 bytes, in ten\)$" \
  "^  ProbeSharedPanel: .*eleven/shared\.h:10 \(16 bytes, in eleven\) and .*ten/shared\.h:10 \(4 bytes, in ten\)$"
if grep -E "Counter|RowsOf" <<<"$output"; then
  echo "the class check reported a class or function used as its folder defines it"
  exit 1
fi
echo "the classes of one name with two meanings fail the class check"
