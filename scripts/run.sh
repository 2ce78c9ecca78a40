#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the plotter started headless, a client program plotting
# through the client library, and the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
bin=${BUILD_DIR:-build}/bin
# The plotter serves its DDE service until it is closed; a stop signal closes it in order.
"$bin/korvexondo" --headless &
plotter=$!
sleep 2
kill -0 "$plotter"
echo "korvexondo is serving headless (process $plotter)"
# A client program plots through korvexlib and asks the plotter to save the document.
out=$(mktemp -d /tmp/korvex-run.XXXXXX)
status=0
"$bin/plot_curves" "$out" || status=$?
echo "plot_curves finished with status $status; files in $out:"
ls -l "$out"
kill -TERM "$plotter"
wait "$plotter"
echo "korvexondo closed"
"$bin/tavrin" --help
