#!/usr/bin/env bash
# exports_test.sh LIBRARY HEADER_FOLDER: the library exports exactly the functions the headers declare WINPORT_API.
# A definition that does not see its declaration is left hidden, and the programs fail to load.
set -euo pipefail
names=$(grep -h '^WINPORT_API' "$2"/*.h | sed -E 's/\(.*//; s/.*[ *]//' | sort -u)
bash "$(dirname "$0")/../../scripts/check_exports.sh" "$1" $names
