#!/usr/bin/env bash
# Starts the game from a build folder. Without a display it says so and runs the headless demo.
set -euo pipefail
build=${1:-build}
shift || true
exe="$build/app/loglark"
if [ ! -x "$exe" ]; then
  echo "no game at $exe: run 'make play' to build it" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo (600 frames)."
  exec "$exe" --headless --frames 600 "$@"
fi
exec "$exe" "$@"
