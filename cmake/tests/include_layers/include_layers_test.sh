#!/usr/bin/env bash
# include_layers_test.sh WORK GENERATOR: builds the probe in WORK with the generator; the include check must report
# each of the lower folder's four hidden includes of the higher folder's header and nothing else.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
rm -rf "$work"
cmake -S "$here" -B "$work" -G "$2" >/dev/null
cmake --build "$work" >/dev/null
if output=$(python3 "$here/../../../scripts/check_include_layers.py" "$here" "$work"); then
  echo "the include check passed despite the lower folder's includes of the higher folder"
  exit 1
fi
# Exactly the four hidden includes, in the check's order, and neither the include from the root nor the higher
# folder's own.
expected="files read through no include root of their target (name them from a folder below instead):"
for form in comment digraph macro splice; do
  expected+=$'\n'"lower/${form}_include.cpp: reads higher/higher.h"
done
if ! diff <(echo "$expected") <(echo "$output"); then
  echo "the include check did not report exactly the hidden includes"
  exit 1
fi
echo "each hidden include of the higher folder fails the include check"
