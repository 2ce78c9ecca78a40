#!/usr/bin/env bash
# Installs the client library and the platform layer into a temporary prefix, checks the names the library exports,
# and builds and runs a C and a C++ client through pkg-config. Exit 77 (skipped) without pkg-config.
set -euo pipefail
build=$1 here=$2 work=$3

command -v pkg-config >/dev/null || { echo "pkg-config is missing: skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" --component winport >/dev/null
cmake --install "$build" --prefix "$work/prefix" --component korvexlib >/dev/null
# The installed tree is moved: the pkg-config file still finds it.
mv "$work/prefix" "$work/moved"
pc=$(find "$work/moved" -name korvexlib.pc)
[ -n "$pc" ] || { echo "korvexlib.pc not installed"; exit 1; }
export PKG_CONFIG_PATH=$(dirname "$pc")
libdir=$(pkg-config --variable=libdir korvexlib)
[ -f "$libdir/libkorvexlib.so" ] || { echo "libdir $libdir holds no libkorvexlib.so"; exit 1; }

# Exactly the library's functions are exported.
expected="Korvex_3DBorder Korvex_AddData Korvex_AddData8 Korvex_AlwaysActivate Korvex_Command Korvex_Disconnect
Korvex_GetBitmap Korvex_GetBitmapEx Korvex_GetEnhMetaFile Korvex_GetPlotMetrics Korvex_GetVersion Korvex_MinVersion
Korvex_Plot Korvex_Plot8 Korvex_Plot8p Korvex_PlotBitmap Korvex_PlotBitmap8 Korvex_PlotToRect Korvex_PlotToRect8
Korvex_Request Korvex_SetErrorMethod Korvex_SetTimeout Korvex_Start Korvex_Stop Korvex_UseOndo Korvex_YFromX
Korvex_ZFromXY"
exported=$(nm -D --defined-only "$libdir/libkorvexlib.so" | awk '$2 == "T" || $2 == "W" {print $3}' | sort)
if [ "$exported" != "$(echo $expected | tr ' ' '\n' | sort)" ]; then
  echo "exported functions differ:"
  diff <(echo "$exported") <(echo $expected | tr ' ' '\n' | sort) || true
  exit 1
fi

# KORVEX_CLIENT_FLAGS: what a client of a sanitizer build of the library must add (its runtime first).
cc ${KORVEX_CLIENT_FLAGS:-} -std=c11 -Wall -Wextra -Werror -pedantic "$here/client.c" -o "$work/c_client" $(pkg-config --cflags --libs korvexlib)
c++ ${KORVEX_CLIENT_FLAGS:-} -std=c++17 -Wall -Wextra -Werror "$here/client.cpp" -o "$work/cpp_client" $(pkg-config --cflags --libs korvexlib)
export LD_LIBRARY_PATH=$libdir
"$work/c_client"
"$work/cpp_client"
