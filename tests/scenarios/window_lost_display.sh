#!/usr/bin/env bash
# Stops the X server under a running game window and checks that the game
# notices and leaves by itself, instead of spinning a core for ever, and that
# nothing it started is left behind.
# Usage: window_lost_display.sh VELLUMTIDE OUT_DIR
set -euo pipefail
exe=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
. "$(dirname "$0")/window_lib.sh"
trap cleanup_window EXIT
export SDL_AUDIODRIVER=dummy

start_xvfb "$out/xvfb.log"
start_game "$out/game.log" "$exe" --sandbox --data-dir "$out/save"
wait_for_log "$out/game.log" "first frame shown" || { cat "$out/game.log"; exit 1; }

# The display server dies without warning, as when a session ends.
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

if ! wait_for_exit "$VT_WINDOW_LIMIT"; then
  echo "the game is still running ${VT_WINDOW_LIMIT} s after its display went away"
  cat "$out/game.log"
  exit 1
fi
grep -q "connection to the display was lost" "$out/game.log" || {
  echo "the game ended without saying why"
  cat "$out/game.log"
  exit 1
}
echo "the game left by itself once its display was gone"
