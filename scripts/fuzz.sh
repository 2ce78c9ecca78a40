#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs each for a given time.
#   scripts/fuzz.sh [-b build-folder] [-t seconds-per-target] [-p targets-at-once] [-j build-jobs] [target...]
# Defaults: build-fuzz, 600 seconds, 2 at a time, 4 build jobs, every target. Inputs found go to
# <build>/fuzz/<target>/corpus, crashes to <build>/fuzz/<target>/, logs to <build>/fuzz/<target>.log.
# Exits non-zero when any target found a fault.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=build-fuzz
seconds=600
parallel=2
jobs=4
while getopts "b:t:p:j:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    t) seconds=$OPTARG ;;
    p) parallel=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,6p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $build = /* ]] || build=$root/$build

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DKORVEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
mapfile -t all < <(cut -d' ' -f1 "$build/fuzz/targets.txt")
targets=("${@:-${all[@]}}")
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

run_one() {
  local name=$1 seeds rss timeout work
  read -r seeds rss timeout < <(awk -v n="$name" '$1 == n { print $2, $3, $4 }' "$build/fuzz/targets.txt")
  work=$build/fuzz/$name
  mkdir -p "$work/corpus"
  rm -f "$work/fuzz-0.log"
  # -jobs=1 runs the fuzzing in a child whose log (fuzz-0.log) lands in the current folder.
  if (cd "$work" && "$build/bin/$name" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss" -jobs=1 -workers=1 \
       -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds") >"$work.log" 2>&1; then
    echo "ok"
  else
    echo "FAULT"
  fi >"$work.result"
}

running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if ((running >= parallel)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
for name in "${targets[@]}"; do
  # The child's log holds the statistics; the run's own log repeats them.
  log=$build/fuzz/$name/fuzz-0.log
  [[ -f $log ]] || log=$build/fuzz/$name.log
  result=$(cat "$build/fuzz/$name.result" 2>/dev/null || echo "not run")
  runs=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$log" 2>/dev/null | awk '{ s += $2 } END { print s + 0 }' || true)
  cov=$(grep -ho 'cov: [0-9]* ft: [0-9]*' "$log" 2>/dev/null | tail -1 || true)
  printf '%-22s %-6s runs %-12s %s\n' "$name" "$result" "$runs" "$cov"
  [[ $result = ok ]] || status=1
done
exit $status
