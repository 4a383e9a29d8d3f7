#!/usr/bin/env bash
# Starts the game itself (not the sandbox) in a real window, as scripts/play
# does, and checks that it shows its first frame and runs its loading to the
# last step: the first launch with an empty save folder, then a second start
# on the folder the first one left. A picture of the window is kept.
# Usage: window_game.sh VELLUMTIDE OUT_DIR
set -euo pipefail
exe=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
. "$(dirname "$0")/window_lib.sh"
trap cleanup_window EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

start_xvfb "$out/xvfb.log"
for start in first second; do
  log="$out/$start.log"
  start_game "$log" "$exe" --data-dir "$out/save"
  wait_for_log "$log" "first frame shown" || { cat "$log"; exit 1; }
  wait_for_log "$log" "loading: last step" || { cat "$log"; exit 1; }
  if [ -x /usr/bin/import ]; then
    window=$(xdotool search --name '^Vellumtide' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && /usr/bin/import -window "$window" "$out/$start.png" || true
  fi
  stop_game || exit 1
done
grep -q "StraitToGameCor step 15/15" "$out/first.log" || { echo "the first start did not take the first-launch path"; exit 1; }
echo "the game opened in a window and finished its loading, twice"
