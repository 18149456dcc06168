#!/usr/bin/env bash
# Frames a second of the bot's run drawn offscreen, and the processor time it costs, for one or
# two builds side by side on the same cores (software GL on four of them by default):
#
#   bench/frame_rate.sh PROGRAM [PROGRAM-B] [-- extra game options]
#
# FRAMES (1200), SIZES ("1280x720 1950x900"), CORES (11-14), ROUNDS (2) and AA (unset: the
# game's own choice; 0, 2 or 4) set the runs. Each round runs A then B at each size. A row is:
# program, size, fps (frames / wall seconds, start-up included), CPU seconds per wall second,
# peak resident MB.
set -euo pipefail
a=${1:?usage: bench/frame_rate.sh PROGRAM [PROGRAM-B] [-- options]}
shift
b=
if [ $# -gt 0 ] && [ "$1" != "--" ]; then b=$1; shift; fi
[ "${1:-}" = "--" ] && shift
frames=${FRAMES:-1200}
sizes=${SIZES:-"1280x720 1950x900"}
cores=${CORES:-11-14}
rounds=${ROUNDS:-2}
threads=$(( $(echo "$cores" | awk -F- '{print ($2 == "" ? 1 : $2 - $1 + 1)}') ))
aa=()
[ -n "${AA:-}" ] && aa=(--anti-aliasing "$AA")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
one() {
  local prog=$1 size=$2
  shift 2
  local dir="$tmp/data.$RANDOM"
  mkdir -p "$dir"
  SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=$threads /usr/bin/time -f '%e %U %S %M' -o "$tmp/time" \
    taskset -c "$cores" "$prog" --autoplay=1 --seed 1 --frames "$frames" --size "$size" --data-dir "$dir" \
    "${aa[@]}" "$@" >/dev/null 2>&1 || true
  read -r wall user sys rss <"$tmp/time"
  awk -v p="$prog" -v s="$size" -v f="$frames" -v w="$wall" -v u="$user" -v y="$sys" -v m="$rss" \
    'BEGIN { printf "%-40s %-9s %6.1f fps  %5.2f cpu-s/s  %6.1f MB\n", p, s, f / w, (u + y) / w, m / 1024 }'
}
for ((r = 1; r <= rounds; ++r)); do
  for size in $sizes; do
    one "$a" "$size" "$@"
    [ -n "$b" ] && one "$b" "$size" "$@"
  done
done
