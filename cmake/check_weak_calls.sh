#!/usr/bin/env bash
# check_weak_calls.sh OBJECT: fails when the shared object leaves one of the program's weak references unresolved.
# --no-undefined lets such a reference link, so a weak prototype of a higher folder's routine would pass the link
# check.
set -euo pipefail
# The toolchain's own weak references, which name no routine of the program: the start files' (__gmon_start__,
# the transactional-memory clone tables, __cxa_finalize), the C++ runtime's (__cxa_pure_virtual under the
# sanitizers) and the sanitizers' hooks.
toolchain='^(__gmon_start__|_ITM_(de)?registerTMCloneTable|__cxa_[a-z_]+|__(asan|lsan|ubsan|sanitizer)_[A-Za-z0-9_]+)(@.*)?$'
found=$(nm -D --undefined-only "$1" | awk '$1 == "w" || $1 == "v" { print $2 }' | grep -vE "$toolchain" || true)
if [[ -n "$found" ]]; then
  echo "$1 leaves weak references unresolved (declare the routine from its folder's header, below this one):"
  echo "$found"
  exit 1
fi
