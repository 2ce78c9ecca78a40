#!/usr/bin/env bash
# Builds and runs a C client through the build tree's pkg-config file; installs the client library and the platform
# layer into a temporary prefix, checks the names the library exports, compiles the C client against the installed
# header alone, and builds and runs the C and a C++ client through the installed pkg-config file. The clients run as
# built: the pkg-config files give them the libraries' folder, and no LD_LIBRARY_PATH is set. Exit 77 (skipped)
# without pkg-config.
set -euo pipefail
build=$1 here=$2 work=$3
scripts=$here/../../../scripts

command -v pkg-config >/dev/null || { echo "pkg-config is missing: skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work"

# KORVEX_CLIENT_FLAGS: what a client of a sanitizer build of the library must add (its runtime first).
client_flags=(${KORVEX_CLIENT_FLAGS:-} -Wall -Wextra -Werror)

# The build tree's pkg-config file names folders that exist, and a client builds and runs through it.
for variable in libdir includedir; do
  folder=$(PKG_CONFIG_PATH=$build/clientlib pkg-config --variable=$variable korvexlib)
  [ -d "$folder" ] || { echo "the build tree's korvexlib.pc: $variable $folder is no folder"; exit 1; }
done
cc "${client_flags[@]}" -std=c11 -pedantic "$here/client.c" -o "$work/c_client_build_tree" \
  $(PKG_CONFIG_PATH=$build/clientlib pkg-config --cflags --libs korvexlib)
env -u LD_LIBRARY_PATH "$work/c_client_build_tree"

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
bash "$scripts/check_exports.sh" "$libdir/libkorvexlib.so" $expected

# The installed header needs no other header of the system: the C client compiles with it alone.
mkdir -p "$work/header_alone"
cp "$(pkg-config --variable=includedir korvexlib)/korvexlib.h" "$work/header_alone/"
cc "${client_flags[@]}" -std=c11 -pedantic -fsyntax-only -I"$work/header_alone" "$here/client.c"

cc "${client_flags[@]}" -std=c11 -pedantic "$here/client.c" -o "$work/c_client" $(pkg-config --cflags --libs korvexlib)
c++ "${client_flags[@]}" -std=c++17 "$here/client.cpp" -o "$work/cpp_client" $(pkg-config --cflags --libs korvexlib)
env -u LD_LIBRARY_PATH "$work/c_client"
env -u LD_LIBRARY_PATH "$work/cpp_client"
