#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the plotter started headless, a client program plotting
# through the client library and saving the document and its picture, and the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Only what the main job runs: the programs (with the plotter's resource library), the libraries and the example
# client; the tests are built by scripts/test.sh.
bash scripts/build.sh korvexondo tavrin korvexlib utils plot_curves
bin=${BUILD_DIR:-build}/bin
out=$(mktemp -d /tmp/korvex-run.XXXXXX)
bash scripts/main_job.sh "$bin" "$out"
echo "The document is $out/curves.grf, its picture $out/curves.png"
"$bin/tavrin" --help
