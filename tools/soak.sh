#!/usr/bin/env bash
# The long proof: the bot plays HOURS of game time headless (faster than real time) on one
# player folder, taking every offer, in a build made with AddressSanitizer; resident memory is
# sampled as it plays and must stay flat once warmed up. Then the kill test's long form.
#   tools/soak.sh build-asan 1 120
# Any sanitizer report, leak at exit, crash or memory that keeps growing fails the run.
set -euo pipefail
build=${1:?usage: tools/soak.sh BUILD [HOURS] [KILLS]}
hours=${2:-1}
kills=${3:-120}
here=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/app/loglark"
[ -x "$exe" ] || { echo "no game at $exe: build it first (make soak)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/loglark-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
frames=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 * 60 }')
# A small quarantine: freed memory held back by AddressSanitizer would otherwise read as growth.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16:malloc_context_size=20}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

echo "soak: $hours h of game time ($frames frames) under $exe"
start=$(date +%s.%N)
"$exe" --headless --data "$here/data" --data-dir "$work/player" --autoplay --autoplay-accept --seed 20240531 \
  --frames "$frames" --trace "$work/trace" --report > "$work/report.json" 2> "$work/stderr" &
pid=$!

# Seconds, frame reached, resident kB: every half second while it plays.
: > "$work/rss"
shown=0
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  # The lines are in trace.partial until the game ends.
  frame=$( (tail -c 256 "$work/trace.partial" 2>/dev/null || true) | tail -1 | cut -f1)
  [ -n "$rss" ] && [ -n "$frame" ] && echo "$(date +%s.%N) $frame $rss" >> "$work/rss"
  # A line at each tenth of the game time.
  if [ -n "$frame" ] && [ "$frame" -ge $((frames * (shown + 1) / 10)) ] 2>/dev/null; then
    shown=$((frame * 10 / frames))
    echo "soak: $((shown * 10))% ($frame of $frames frames), resident $((rss / 1024)) MB"
  fi
  sleep 0.5
done
status=0
wait "$pid" || status=$?
end=$(date +%s.%N)
if [ "$status" -ne 0 ]; then
  echo "FAIL the soak run ended with status $status:"
  tail -60 "$work/stderr"
  exit 1
fi

runs=$(grep -c $'\trun\t' "$work/trace" || true)
# Warm-up is the first fifth of the game time; after it the trend of resident memory (least
# squares, per hour of game time) must stay under 2% of the warm size, and no sample may pass
# the warm size by more than 10%.
awk -v frames="$frames" -v t0="$start" -v t1="$end" -v runs="$runs" -v hours="$hours" '
  { f[NR] = $2; r[NR] = $3 / 1024 }
  END {
    if (NR < 10) { print "FAIL too few memory samples (" NR ")"; exit 1 }
    first = r[1]; warmAt = 0
    for (i = 1; i <= NR; i++) if (f[i] >= frames / 5) { warmAt = i; break }
    if (warmAt == 0) { print "FAIL no sample after the warm-up"; exit 1 }
    warm = r[warmAt]; peak = 0; n = 0; sx = sy = sxx = sxy = 0
    for (i = warmAt; i <= NR; i++) {
      x = f[i] / 216000; y = r[i]; n++; sx += x; sy += y; sxx += x * x; sxy += x * y
      if (y > peak) peak = y
    }
    slope = (n * sxx - sx * sx) > 0 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0
    printf "soak: %.2f h of game time, %d runs, in %.0f s of real time (%.1fx real time)\n", \
      hours, runs, t1 - t0, hours * 3600 / (t1 - t0)
    printf "resident memory: %.1f MB at the first sample, %.1f MB after warm-up, %.1f MB at the end, peak %.1f MB; trend %+.2f MB per game hour\n", \
      first, warm, r[NR], peak, slope
    if (slope > 0.02 * warm || peak > 1.10 * warm) { print "FAIL resident memory keeps growing after warm-up"; exit 1 }
  }' "$work/rss"
grep -o '"totals": {[^}]*' "$work/report.json" | sed 's/^/report: /'

echo "kill test, long form: $kills kills"
cd "$here"
LOGLARK_KILLS="$kills" LOGLARK_SOURCE_DIR="$here" "$build/tests/test_stress" --gtest_filter='KillTest.*'
