#!/usr/bin/env bash
# The first launch in a real window on a private X server: the guided run is
# played through with xdotool clicks as a new player would, each step waited
# for in the game's log ("pointer shown on …"), with a screenshot of each
# step; then a second start lands in the lobby. The click points come from a
# headless probe at the same window size (the driver logs each tap's pixel),
# so the check follows the layout instead of hard-coding it.
# Usage: window_tutorial.sh VELLUMTIDE OUT_DIR SAVES_DIR
set -euo pipefail
exe=$1
out=$2
saves=$3
rm -rf "$out"
mkdir -p "$out/probe" "$out/probe_bag" "$out/save"
. "$(dirname "$0")/window_lib.sh"
trap cleanup_window EXIT
export SDL_AUDIODRIVER=dummy
size=540x960

cat >"$out/probe.txt" <<'SCRIPT'
wait 4
tap MapView/trashBin
frames 3
wait 30
tap-if **/UIPanelSummaryTotalGet/tran_root/btn_close
wait 4
tap MapView/recycling_station
wait 1
tap **/UIPanelRecycling/tran_root/btn_back
wait 4
tap MapView/library
wait 1
tap **/btn_detail
wait 1
tap **/UIPanelLibrary/tran_root/btn_back
wait 4
tap MapView/chair
wait 1
tap **/UIPanelChair/tran_root/btn_close
wait 4
tap MapView/board
wait 1
tap **/UIPanelBoard/tran_root/btn_close
frames 30
quit
SCRIPT
"$exe" --headless --lang en --window "$size" --data-dir "$out/probe" --script "$out/probe.txt" >"$out/probe.log" 2>&1 ||
  { cat "$out/probe.log"; exit 1; }
# A found bag's choice may come after the throw: where its "keep" button is.
cp "$saves/lobby_saved_run/"* "$out/probe_bag/"
cat >"$out/probe_bag.txt" <<'SCRIPT'
wait 1.5
tap **/btn_summary
wait 0.8
tap **/UIPanelSummary/tran_root/btn_get
quit
SCRIPT
"$exe" --headless --gallery --lang en --window "$size" --data-dir "$out/probe_bag" --script "$out/probe_bag.txt" \
  >"$out/probe_bag.log" 2>&1 || { cat "$out/probe_bag.log"; exit 1; }
at() { grep -h "script: tap $1 at " "$out/probe.log" "$out/probe_bag.log" | head -n 1 | sed 's/.* at //'; }

start_xvfb "$out/xvfb.log"
start_game "$out/game.log" "$exe" --lang en --window "$size" --data-dir "$out/save"
wait_for_log "$out/game.log" "first frame shown" || { cat "$out/game.log"; exit 1; }
window=$(xdotool search --name '^Vellumtide' 2>/dev/null | head -n 1 || true)
[ -n "$window" ] || { echo "the game window is not there"; cat "$out/game.log"; exit 1; }

# click PATH: a click where the probe tapped PATH.
click() {
  local point
  point=$(at "$1")
  [ -n "$point" ] || { echo "the probe never tapped $1"; cat "$out/probe.log"; exit 1; }
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $point click 1
}
shot() { import -window "$window" "$out/$1.png"; }
need() { wait_for_log "$out/game.log" "$1" || { tail -40 "$out/game.log"; exit 1; }; }

need "pointer shown on trashBin"
shot 1_trash_bin
click 'MapView/trashBin'
need "pointer shown on tutor_pos"
sleep 0.3
shot 2_hand
xdotool mousemove --window "$window" 270 540 click 1
need "step ends: TrashGameHand"
need "EndGame: time is up"
# One throw may bring a found bag: keep each good it offers.
until grep -q "SummaryCor: the totals" "$out/game.log"; do
  bags=$(count_lines "$out/game.log" "SummaryCor: found bag")
  kept=$(count_lines "$out/game.log" "kept the good")
  if [ "$bags" -gt "$kept" ]; then
    sleep 1
    click '\*\*/UIPanelSummary/tran_root/btn_get'
    sleep 1
  fi
  sleep 0.2
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during the summary"; tail -40 "$out/game.log"; exit 1; }
done
sleep 1
shot 3_totals
click '\*\*/UIPanelSummaryTotalGet/tran_root/btn_close'
need "pointer shown on recycling_station"
shot 4_recycling_station
click 'MapView/recycling_station'
need "ShowUI UIPanelRecycling"
sleep 1
click '\*\*/UIPanelRecycling/tran_root/btn_back'
need "pointer shown on library"
shot 5_library
click 'MapView/library'
need "pointer shown on btn_detail"
sleep 0.3
shot 6_attributes
click '\*\*/btn_detail'
need "step ends: ExpandAttr"
sleep 1
click '\*\*/UIPanelLibrary/tran_root/btn_back'
need "pointer shown on chair"
shot 7_chair
click 'MapView/chair'
need "ShowUI UIPanelChair"
sleep 1
click '\*\*/UIPanelChair/tran_root/btn_close'
need "pointer shown on board"
shot 8_board
click 'MapView/board'
need "ShowUI UIPanelBoard"
sleep 1
click '\*\*/UIPanelBoard/tran_root/btn_close'
need "the tutorial is complete"
sleep 0.5
shot 9_complete
grep -q '"tutorial_complete": true' "$out/save/GlobalData.json" || { echo "the profile does not say the tutorial is done"; exit 1; }
echo "the tutorial was played through by clicks and the profile records it"
stop_game || exit 1

# The second start: the lobby, not another tutorial.
start_game "$out/game2.log" "$exe" --lang en --window "$size" --data-dir "$out/save"
wait_for_log "$out/game2.log" "state: Lobby" || { cat "$out/game2.log"; exit 1; }
sleep 1
window=$(xdotool search --name '^Vellumtide' 2>/dev/null | head -n 1 || true)
[ -n "$window" ] && import -window "$window" "$out/10_lobby.png"
! grep -q "tutorial: Init" "$out/game2.log" || { echo "the second start ran the tutorial again"; exit 1; }
echo "the second start lands in the lobby"
stop_game || exit 1
