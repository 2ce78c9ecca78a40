#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the plotter started headless, and the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
bin=${BUILD_DIR:-build}/bin
"$bin/korvexondo" --headless
"$bin/tavrin" --help
