#!/usr/bin/env bash
# A run in a real window on a private X server, played with xdotool as a
# person would: continue the saved run from the lobby, drag the town to the
# right and back, tap the bench and sleep six hours; the run record then
# shows the hours slept. The taps land where the headless driver finds the
# same buttons at the same window size (its "tap … at X Y" lines), so the
# check follows the layout instead of hard-coding it.
# Usage: window_town.sh VELLUMTIDE OUT_DIR SAVES_DIR
set -euo pipefail
exe=$1
out=$2
saves=$3
rm -rf "$out"
mkdir -p "$out/probe" "$out/save"
. "$(dirname "$0")/window_lib.sh"
trap cleanup_window EXIT
export SDL_AUDIODRIVER=dummy
size=540x960

cp "$saves/town_day_0/"* "$out/probe/"
cp "$saves/town_day_0/"* "$out/save/"
cat >"$out/probe.txt" <<'SCRIPT'
wait 3
tap **/btn_contine
wait 5
tap MapView/chair
wait 1
tap **/btn_sleep
wait 1
quit
SCRIPT
"$exe" --headless --lang en --window "$size" --data-dir "$out/probe" --script "$out/probe.txt" >"$out/probe.log" 2>&1 ||
  { cat "$out/probe.log"; exit 1; }
at() { grep "script: tap $1 at " "$out/probe.log" | head -n 1 | sed 's/.* at //'; }
continue_at=$(at '\*\*/btn_contine')
chair_at=$(at 'MapView/chair')
sleep_at=$(at '\*\*/btn_sleep')
echo "continue at $continue_at, bench at $chair_at, sleep at $sleep_at"
[ -n "$continue_at" ] && [ -n "$chair_at" ] && [ -n "$sleep_at" ] || { cat "$out/probe.log"; exit 1; }

start_xvfb "$out/xvfb.log"
start_game "$out/game.log" "$exe" --lang en --window "$size" --data-dir "$out/save"
wait_for_log "$out/game.log" "state: Lobby" || { cat "$out/game.log"; exit 1; }
window=$(xdotool search --name '^Vellumtide' 2>/dev/null | head -n 1 || true)
[ -n "$window" ] || { echo "the game window is not there"; cat "$out/game.log"; exit 1; }
sleep 1
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $continue_at click 1
wait_for_log "$out/game.log" "state: In run" || { cat "$out/game.log"; exit 1; }
wait_for_log "$out/game.log" "the day banner leaves" || { cat "$out/game.log"; exit 1; }
sleep 1
import -window "$window" "$out/town.png"

# A finger's drag to the right and back: the view follows and returns.
xdotool mousemove --window "$window" 200 480 mousedown 1
for x in 220 240 260 280 300; do xdotool mousemove --window "$window" "$x" 480; sleep 0.05; done
xdotool mouseup 1
import -window "$window" "$out/dragged.png"
xdotool mousemove --window "$window" 300 480 mousedown 1
for x in 280 260 240 220 200; do xdotool mousemove --window "$window" "$x" 480; sleep 0.05; done
xdotool mouseup 1
sleep 0.5

# shellcheck disable=SC2086
xdotool mousemove --window "$window" $chair_at click 1
wait_for_log "$out/game.log" "building chair: ShowUI UIPanelChair" || { cat "$out/game.log"; exit 1; }
sleep 1
import -window "$window" "$out/bench.png"
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $sleep_at click 1
wait_for_log "$out/game.log" "UIPanelChair: slept 6 hours" || { cat "$out/game.log"; exit 1; }
sleep 1
import -window "$window" "$out/after_sleep.png"
grep -q '"time_hour": 16' "$out/save/SaveData.json" || { echo "the run record does not show the six hours"; grep time_hour "$out/save/SaveData.json"; exit 1; }
echo "the bench's six hours are in the run record"

stop_game || exit 1
echo "the game stopped on SIGTERM"
