#!/usr/bin/env bash
# Opens the sandbox in a real window on a private X server, clicks the primary
# button with xdotool as a person would, and checks that the status line above
# the buttons changed. Then hides and shows the window (what minimising does
# without a window manager) and checks that the game clock paused and resumed.
# Screenshots of the window before and after are kept in the output folder.
# Usage: window_click.sh VELLUMTIDE OUT_DIR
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
# The window is worth looking at only once its first frame is on screen.
wait_for_log "$out/game.log" "first frame shown" || { cat "$out/game.log"; exit 1; }
window=$(xdotool search --name '^Vellumtide' 2>/dev/null | head -n 1 || true)
[ -n "$window" ] || { echo "the game window is not there"; cat "$out/game.log"; exit 1; }
sleep 1

import -window "$window" "$out/before.png"
# The primary button sits at (70, 107) of the 540 x 960 window.
xdotool mousemove --window "$window" 70 107 click 1
sleep 1
import -window "$window" "$out/after.png"

# The status line is the strip under the title.
status="300x30+120+48"
convert "$out/before.png" -crop "$status" +repage "$out/before_status.png"
convert "$out/after.png" -crop "$status" +repage "$out/after_status.png"
changed=$(compare -metric AE "$out/before_status.png" "$out/after_status.png" null: 2>&1 || true)
echo "status line pixels changed by the click: $changed"
[ "${changed%%.*}" -gt 50 ] || { echo "the click did not reach the button"; exit 1; }

xdotool windowunmap "$window"
wait_for_log "$out/game.log" "game clock paused" || { echo "hiding the window did not pause the game"; exit 1; }
xdotool windowmap "$window"
wait_for_log "$out/game.log" "game clock running" || { echo "showing the window did not resume the game"; exit 1; }
echo "hiding the window paused the game clock and showing it resumed it"

stop_game || exit 1
echo "the game stopped on SIGTERM"
