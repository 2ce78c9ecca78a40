#!/bin/bash
# Runs the contour benchmark beside its matplotlib reference; installs the reference's package when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! /usr/bin/python3 -c "import matplotlib" 2>/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y python3-matplotlib
fi
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" -j3 --target contour_bench
"$BUILD_DIR"/bin/contour_bench "$@"
