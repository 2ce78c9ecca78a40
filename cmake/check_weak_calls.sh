#!/usr/bin/env bash
# check_weak_calls.sh OBJECT: fails when the shared object leaves a weak reference unresolved. --no-undefined lets
# such a reference link, so a weak prototype of a higher folder's routine would pass the link check.
set -euo pipefail
# The start files' own weak references.
toolchain='^(__gmon_start__|_ITM_registerTMCloneTable|_ITM_deregisterTMCloneTable|__cxa_finalize)(@.*)?$'
found=$(nm -D --undefined-only "$1" | awk '$1 == "w" || $1 == "v" { print $2 }' | grep -vE "$toolchain" || true)
if [[ -n "$found" ]]; then
  echo "$1 leaves weak references unresolved (declare the routine from its folder's header, below this one):"
  echo "$found"
  exit 1
fi
