#!/usr/bin/env bash
# Runs the README's client examples exactly as written: each command block marked "<!-- client example: ... -->"
# runs in a bash of its own, in a folder that stands for the repository folder (its build/ and clientlib/ are the
# build folder and the source folder's clientlib/), with a home of its own and no LD_LIBRARY_PATH. A block passes
# when it ends with 0 and the example client wrote curves.grf and curves.png; the plotter the block left running is
# then stopped in order, and also when the block fails. The build tree's block runs once more while a plotter runs
# already: its client is served by that plotter, which runs on. KORVEX_CLIENT_FLAGS (a sanitizer build's) are added to the
# block's `cc`. Exit 77 (skipped) without pkg-config or a C compiler.
# Usage: client_examples_test.sh README BUILD_FOLDER SOURCE_FOLDER WORK_FOLDER
set -euo pipefail
readme=$1 build=$2 source=$3 work=$4

if ! command -v pkg-config >/dev/null || ! command -v cc >/dev/null; then
  echo "pkg-config or cc is missing: skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/repository" "$work/home/run" "$work/home/tmp" "$work/blocks"
chmod 700 "$work/home/run"
ln -s "$build" "$work/repository/build"
ln -s "$source/clientlib" "$work/repository/clientlib"
# A library built with the sanitizers loads only into a client built with them.
path=$PATH
if [ -n "${KORVEX_CLIENT_FLAGS:-}" ]; then
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nexec %s %s "$@"\n' "$(command -v cc)" "$KORVEX_CLIENT_FLAGS" >"$work/bin/cc"
  chmod +x "$work/bin/cc"
  path=$work/bin:$PATH
fi

# The blocks: the indented lines after each marker, their indentation taken off.
awk -v out="$work/blocks" '
  /^<!-- client example: .* -->$/ { n++; file = sprintf("%s/%d.sh", out, n); next }
  file != "" && /^    / { print substr($0, 5) > file; next }
  file != "" && !/^$/ { file = "" }
' "$readme"
count=$(find "$work/blocks" -name '*.sh' | wc -l)
[ "$count" -ge 2 ] || { echo "the README holds $count client examples, not the build tree's and the installation's"; exit 1; }

# The blocks' environment.
block_env=(env -u LD_LIBRARY_PATH -u DISPLAY PATH="$path" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
  XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/home/run" TMPDIR="$work/home/tmp")

status=0
# Runs a block and checks the files its client wrote.
run_block() {
  cat "$1"
  rm -f "$work/repository/curves.grf" "$work/repository/curves.png" "$work/repository/plot_curves"
  # The block's own shell stops the plotter it started (its background job) when it ends, the block run or failed;
  # the block's path is that shell's $1.
  # shellcheck disable=SC2016
  (cd "$work/repository" && "${block_env[@]}" timeout 180 bash -c \
    'trap '\''kill -TERM $(jobs -p) 2>/dev/null || true; wait'\'' EXIT; set -e; source "$1"' block "$1") || {
    echo "the block failed"
    status=1
  }
  for file in curves.grf curves.png; do
    [ -s "$work/repository/$file" ] || { echo "the block wrote no $file"; status=1; }
  done
}

for block in "$work/blocks"/*.sh; do
  echo "== $(sed -n "$(basename "$block" .sh)p" <(grep '^<!-- client example:' "$readme"))"
  run_block "$block"
done

# The build tree's block again while a plotter runs: its client is served by that one, which runs on.
echo "== the build tree's block, a plotter running already"
(cd "$work/repository" && exec "${block_env[@]}" build/bin/korvexondo --headless) &
running=$!
dde="$work/home/run/winport/dde"
for _ in $(seq 200); do
  compgen -G "$dde/$running-*.sock" >/dev/null && break
  kill -0 "$running" || break
  sleep 0.1
done
run_block "$work/blocks/1.sh"
if kill -0 "$running" 2>/dev/null; then
  kill -TERM "$running"
  wait "$running" || { echo "the running plotter did not close in order"; status=1; }
else
  echo "the plotter that was running has ended"
  status=1
fi
exit $status
