#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# Tests that need a display start an X server of their own; none may reach the developer's display.
unset DISPLAY
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
