#!/usr/bin/env bash
# A scenario script (one of the *.txt here) played in a real window on a
# private X server instead of headless: the same taps, waits, expectations,
# screenshots and lint, with the window's own renderer and its asynchronous
# loads (a script makes them complete on the next frame, as headless). The
# script's "# args:" and "# save:" lines set the run up as they do headless.
# Usage: window_script.sh VELLUMTIDE OUT_DIR SCENARIO.txt [GAME_ARGS...]
set -euo pipefail
exe=$1
out=$2
scenario=$3
shift 3
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/save" "$out/shots"
args=()
first=$(head -n 1 "$scenario")
if [[ "$first" == "# args: "* ]]; then read -r -a args <<<"${first#\# args: }"; fi
save=$(grep -m 1 -E '^# save: [A-Za-z0-9_]+$' "$scenario" | sed 's/^# save: //' || true)
[ -z "$save" ] || cp "$here/saves/$save"/* "$out/save/"
. "$here/window_lib.sh"
trap cleanup_window EXIT
export SDL_AUDIODRIVER=dummy

# A screen that holds the phone-sized windows the scripts ask for.
start_xvfb "$out/xvfb.log" 1080x1920x24
limit=$((VT_WINDOW_LIMIT * 5))
status=0
timeout --kill-after=10 "$limit" "$exe" "${args[@]}" --data-dir "$out/save" --shots "$out/shots" \
  --script "$scenario" "$@" >"$out/game.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  [ "$status" -eq 124 ] && echo "the script did not end within $limit s"
  echo "the script failed in the window (exit $status):"; grep "^\[error\]" "$out/game.log" || tail -n 20 "$out/game.log"
  exit 1
fi
grep -m 1 "window backend" "$out/game.log" || true
echo "$(basename "$scenario") played in a real window; pictures in $out/shots"
