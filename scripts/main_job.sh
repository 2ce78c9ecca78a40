#!/usr/bin/env bash
# The main job's path: the plotter started headless, the example client plotting a few curves through the client
# library, the document saved as a .grf file and its picture as a .png file, the plotter closed in order.
# Usage: main_job.sh BIN_FOLDER OUTPUT_FOLDER. Exit code 0 when both files were written and the plotter closed.
set -euo pipefail
bin=$1
out=$2
mkdir -p "$out"
rm -f "$out/curves.grf" "$out/curves.png"
"$bin/korvexondo" --headless &
plotter=$!
trap 'kill -KILL "$plotter" 2>/dev/null || true' EXIT
# The plotter serves once its DDE socket is in the runtime folder; wait at most 20 s for it.
runtime=${XDG_RUNTIME_DIR:-}
if [[ "$runtime" == /* ]]; then dde="$runtime/winport/dde"; else dde="/tmp/winport-$(id -u)/dde"; fi
for _ in $(seq 200); do
  compgen -G "$dde/$plotter-*.sock" > /dev/null && break
  kill -0 "$plotter"
  sleep 0.1
done
sleep 0.5
echo "korvexondo is serving headless (process $plotter)"
status=0
timeout 60 "$bin/plot_curves" "$out" || status=$?
echo "plot_curves finished with status $status; files in $out:"
ls -l "$out"
# A stop signal closes the plotter in order.
kill -TERM "$plotter"
timeout 20 tail --pid="$plotter" -f /dev/null || { echo "korvexondo did not close"; exit 1; }
echo "korvexondo closed"
[[ $status -eq 0 && -s "$out/curves.grf" && -s "$out/curves.png" ]]
