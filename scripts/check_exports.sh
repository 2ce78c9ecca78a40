#!/usr/bin/env bash
# check_exports.sh LIBRARY NAME...: fails unless the shared library exports exactly the names given (besides the
# linker's own markers).
set -euo pipefail
library=$1
shift
exported=$(nm -D --defined-only "$library" | awk '{print $NF}' | grep -vxE '__bss_start|_edata|_end|_init|_fini' | sort)
expected=$(printf '%s\n' "$@" | sort)
if [[ "$exported" != "$expected" ]]; then
  echo "$library exports other names than its interface (< exported, > expected):"
  diff <(echo "$exported") <(echo "$expected") || true
  exit 1
fi
