#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# Tests that need a display start an X server of their own; none may reach the developer's display.
unset DISPLAY
build="${BUILD_DIR:-build}"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=$?
if [ "$status" -ne 0 ]; then
  # The failed cases and their first assertion lines last, where a short tail of the output still shows them
  # (a binary run whole names its failed case only inside its own output).
  log="$build/Testing/Temporary/LastTest.log"
  echo "Failed cases and what they asserted:"
  awk '/^\[ RUN      \]/ { running = $0 }
       /: Failure$/ { after = 4 }
       /^\[  FAILED  \] [^ ]+ \(/ { print }
       /run whole: / { print "  ended during " running; print }
       after > 0 { print; after-- }' "$log" | cut -c1-200 | tail -n 30 || true
fi
exit "$status"
