#!/usr/bin/env bash
# A trash-bin visit in a real window at real speed, clicked with xdotool as a
# person would: "continue" in the lobby, the trash bin on the map, throws of
# the hand, then at time-up the summary (a found bag's good kept, if there is
# one, and the totals collected) and back to the map. Pictures of the window
# in the bin and at the summary are kept in the output folder.
# Usage: window_trash.sh VELLUMTIDE OUT_DIR [GAME_ARGS...]  (say, --renderer gpu)
set -euo pipefail
exe=$1
out=$2
shift 2
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/save"
cp "$here"/saves/trash_big_hand/* "$out/save/"
. "$here/window_lib.sh"
trap cleanup_window EXIT
export SDL_AUDIODRIVER=dummy

start_xvfb "$out/xvfb.log"
start_game "$out/game.log" "$exe" --lang en --data-dir "$out/save" "$@"
wait_for_log "$out/game.log" "first frame shown" || { cat "$out/game.log"; exit 1; }
# Asked for the GPU, the game must not have fallen back to software.
if [[ " $* " == *" --renderer gpu "* ]] && grep -q "renderer software" "$out/game.log"; then
  echo "asked for the GPU renderer, the game drew in software"; grep "platform:" "$out/game.log"; exit 1
fi
window=$(xdotool search --name '^Vellumtide' 2>/dev/null | head -n 1 || true)
[ -n "$window" ] || { echo "the game window is not there"; cat "$out/game.log"; exit 1; }

# Places in the 540 x 960 window: the lobby's "continue", the trash bin on the
# map as the run opens, the middle of the bin, and the summary's buttons.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
wait_for_log "$out/game.log" "EnterMenuCor" || { cat "$out/game.log"; exit 1; }
sleep 2
click 270 779
wait_for_log "$out/game.log" "state: In run" || { cat "$out/game.log"; exit 1; }
# The day's banner may still cover the map: click again until the bin opens.
for attempt in $(seq 1 30); do
  grep -q "Show: a visit starts" "$out/game.log" && break
  sleep 1
  click 409 560
done
wait_for_log "$out/game.log" "Show: a visit starts" || { echo "the clicks did not enter the bin"; exit 1; }
for throw in 1 2 3 4 5 6; do
  sleep 1.5
  click 270 540
done
[ -x /usr/bin/import ] && /usr/bin/import -window "$window" "$out/bin.png" || true
wait_for_log "$out/game.log" "EndGame: time is up" || exit 1
# Keep a found bag's good if one shows, then collect the totals, until the
# map is back (each panel takes its taps once it has popped in).
for attempt in $(seq 1 20); do
  grep -q "SummaryCor: back to the map" "$out/game.log" && break
  sleep 1
  [ "$attempt" -eq 1 ] && [ -x /usr/bin/import ] && /usr/bin/import -window "$window" "$out/summary.png" || true
  click 378 732
  sleep 1
  click 270 673
done
wait_for_log "$out/game.log" "SummaryCor: back to the map" || exit 1
wait_for_file_text "$out/save/SaveData.json" '"time_hour": 14' || exit 1
echo "a visit from the map to the summary and back, clicked in a real window"
stop_game || exit 1
