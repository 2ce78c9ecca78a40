#!/usr/bin/env bash
# check_runpath.sh FILE...: fails when the run-time search path of a program or library has an empty or relative
# entry, which the loader takes as the current folder (or a folder below it), so that whoever chooses the current
# folder chooses the libraries.
set -euo pipefail
status=0
for file in "$@"; do
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
  while IFS= read -r path; do
    [[ -z "$path" ]] && continue
    IFS=: read -ra entries <<<"$path:"
    for entry in "${entries[@]}"; do
      if [[ -z "$entry" || ( "$entry" != /* && "$entry" != '$ORIGIN'* ) ]]; then
        echo "$file: search path [$path] has the entry '$entry', which names the current folder"
        status=1
      fi
    done
  done <<<"$paths"
done
exit $status
