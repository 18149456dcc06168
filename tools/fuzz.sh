#!/usr/bin/env bash
# Runs every fuzz target of a build folder for SECONDS each, JOBS at a time:
#   tools/fuzz.sh build-asan 600 4
# Each target first runs the inputs that once failed (fuzz/regressions/<name>, all must pass),
# then fuzzes from its seeds (fuzz/seeds/<name>, and data/Chart for the table readers) into a
# corpus kept in the build folder, so that a later run goes on from there. A failing input is
# kept under <build>/fuzz-artifacts/<name>/ and the run fails, saying how to replay it; once it
# is fixed, it belongs in fuzz/regressions/<name>/. Prints the executions of each target.
set -uo pipefail
build=${1:?usage: tools/fuzz.sh BUILD [SECONDS] [JOBS]}
seconds=${2:-60}
jobs=${3:-$(nproc)}
here=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob

targets=()
for bin in "$build"/fuzz/fuzz_*; do
  [ -f "$bin" ] && [ -x "$bin" ] && targets+=("$bin")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz: build them with 'make fuzz'" >&2
  exit 1
fi

logs="$build/fuzz-logs"
mkdir -p "$logs"

run_one() {
  local bin=$1 name short
  name=$(basename "$bin")
  short=${name#fuzz_}
  local corpus="$build/fuzz-corpus/$short" artifacts="$build/fuzz-artifacts/$short/"
  mkdir -p "$corpus" "$artifacts"
  local opts=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "-artifact_prefix=$artifacts")
  local seeds=("$here/fuzz/seeds/$short")
  case $short in
    chart|lng) opts+=("-dict=$here/fuzz/chart.dict"); seeds+=("$here/data/Chart") ;;
    prefs) opts+=("-dict=$here/fuzz/prefs.dict") ;;
  esac
  local regressions=("$here/fuzz/regressions/$short"/*)
  if [ ${#regressions[@]} -gt 0 ]; then
    if ! "$bin" "${opts[@]}" "${regressions[@]}" > "$logs/$short.regressions.log" 2>&1; then
      echo "FAIL $name: an input of fuzz/regressions/$short fails again (see $logs/$short.regressions.log)"
      return 1
    fi
  fi
  local existing=()
  for s in "${seeds[@]}"; do [ -d "$s" ] && existing+=("$s"); done
  if ! "$bin" "${opts[@]}" -max_total_time="$seconds" "$corpus" "${existing[@]}" > "$logs/$short.log" 2>&1; then
    local found
    found=$(ls -t "$artifacts" 2>/dev/null | head -1)
    echo "FAIL $name: found a failing input ${artifacts}${found} (log: $logs/$short.log)"
    echo "     replay it with: $bin ${artifacts}${found}"
    echo "     once fixed, keep it: cp ${artifacts}${found} fuzz/regressions/$short/"
    return 1
  fi
  local runs rate
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$short.log" | grep -o '[0-9]*$' | tail -1)
  rate=$(grep -o 'exec/s: *[0-9]*' "$logs/$short.log" | tail -1 | grep -o '[0-9]*$')
  printf 'ok   %-22s %10s executions in %ss (%s/s), corpus %s inputs, %s regressions\n' "$name" "${runs:-?}" \
    "$seconds" "${rate:-?}" "$(ls "$corpus" | wc -l)" "${#regressions[@]}"
}

echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
status=0
pids=()
for bin in "${targets[@]}"; do
  run_one "$bin" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
