#!/usr/bin/env bash
# Starts the game from a build folder. Without a display it says so and lets the bot play one run
# headless, printing its report.
set -euo pipefail
build=${1:-build}
shift || true
exe="$build/app/loglark"
if [ ! -x "$exe" ]; then
  echo "no game at $exe: run 'make play' to build it" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the bot plays one run headless instead (--autoplay=1 --report)."
  exec "$exe" --headless --autoplay=1 --report "$@"
fi
exec "$exe" "$@"
