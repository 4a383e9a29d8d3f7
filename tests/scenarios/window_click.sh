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

display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }

Xvfb "$display" -screen 0 800x1100x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$exe" --sandbox --data-dir "$out/save" >"$out/game.log" 2>&1 &
game=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Vellumtide' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game window did not appear"; cat "$out/game.log"; exit 1; }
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
sleep 1
xdotool windowmap "$window"
sleep 1
grep -q "game clock paused" "$out/game.log" || { echo "hiding the window did not pause the game"; exit 1; }
grep -q "game clock running" "$out/game.log" || { echo "showing the window did not resume the game"; exit 1; }
echo "hiding the window paused the game clock and showing it resumed it"
