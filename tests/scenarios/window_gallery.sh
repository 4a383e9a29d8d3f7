#!/usr/bin/env bash
# The settings panel and the house ad in a real window, clicked with xdotool
# as a person would, through the panel gallery (vellumtide --gallery).
#
# First start, on a copy of the built data whose house ad runs for ten
# minutes, so the close button is surely clicked before the end however
# slow the machine: open the settings, switch music off and see the profile
# record say so, close the panel; open the ad offer, say yes, close the video
# early and see that no reward came. Second start, on the built data and the
# same save folder: the video is watched to the end of its countdown (the
# build setting, about five seconds) and rewards exactly once.
#
# Where to click comes from the game itself: the gallery logs the window
# rectangle of every button of the page, and of every panel once it has come
# in ("gallery: setting: tran_root/btn_continue at X Y W H"). Every wait is on
# a log line or the record, never on the clock. A picture of the window is
# kept at each step.
# Usage: window_gallery.sh VELLUMTIDE OUT_DIR DATA_DIR
set -euo pipefail
exe=$1
out=$2
data=$3
rm -rf "$out"
mkdir -p "$out"
. "$(dirname "$0")/window_lib.sh"
trap cleanup_window EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
profile="$out/save/GlobalData.json"
log=""
window=""

# The built data with a long house ad: everything linked but the ad settings.
long="$out/long_ad"
mkdir -p "$long/settings"
for entry in "$data"/*; do [ "$(basename "$entry")" = settings ] || ln -s "$entry" "$long/"; done
for entry in "$data"/settings/*; do [ "$(basename "$entry")" = ads.json ] || ln -s "$entry" "$long/settings/"; done
jq '.house_ad_seconds = 600' "$data/settings/ads.json" >"$long/settings/ads.json"

fail() {
  echo "$1"
  [ -n "$log" ] && cat "$log"
  exit 1
}

shot() { import -window "$window" "$out/$1.png" || fail "no picture of the window for $1"; }

# Clicks the centre of the button the game last logged as "gallery: OWNER: PATH at X Y W H".
#   click OWNER PATH
click() {
  local rect
  rect=$(grep -F "gallery: $1: $2 at " "$log" | tail -n 1 | sed 's/.* at //')
  [ -n "$rect" ] || fail "the game logged no rectangle for $1: $2"
  read -r x y w h <<<"$rect"
  xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
}

# Starts the gallery and waits until its page is on screen.
#   open_gallery NAME EXTRA_ARGS...
open_gallery() {
  log="$out/$1.log"
  shift
  start_game "$log" "$exe" --gallery --lang en --data-dir "$out/save" "$@"
  wait_for_log "$log" "gallery: ready" || fail "the gallery did not open"
  window=$(xdotool search --name '^Vellumtide' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] || fail "the game window is not there"
}

start_xvfb "$out/xvfb.log"

# ---- first start: settings, and a video closed early
open_gallery first --data "$long"
shot 01_gallery
click page tran_list/viewport/content/btn_setting
wait_for_log "$log" "gallery: setting settled" || fail "the settings panel did not come in"
shot 02_settings
click setting tran_root/tran_settings/item_settings/0/btn
wait_for_file_text "$profile" '"music": false' || fail "switching music off was not stored"
shot 03_music_off
click setting tran_root/btn_continue
wait_for_log "$log" "gallery: setting closed" || fail "the settings panel did not close"

wait_for_log "$log" "gallery: a rewarded video is ready" || fail "no video loaded"
click page tran_list/viewport/content/btn_ad_ensure
wait_for_log "$log" "gallery: ad_ensure settled" || fail "the ad offer did not come in"
shot 04_ad_offer
click ad_ensure tran_root/btn_yes
wait_for_log "$log" "gallery: house ad settled" || fail "the house ad did not show"
shot 05_house_ad
click "house ad" btn_close
wait_for_log "$log" "gallery: house ad closed" || fail "the close button did not close the house ad"
shot 06_closed_early
[ "$(count_lines "$log" "gallery: reward")" -eq 0 ] || fail "a video closed early gave a reward"
stop_game || fail "the game did not stop"
echo "first start: music switched off and stored; the video closed early gave nothing"

# ---- second start: the video watched to its end
open_gallery second
grep -qF '"music": false' "$profile" || fail "the stored music switch did not survive the restart"
wait_for_log "$log" "gallery: a rewarded video is ready" || fail "no video loaded"
click page tran_list/viewport/content/btn_ad_ensure
wait_for_log "$log" "gallery: ad_ensure settled" || fail "the ad offer did not come in"
click ad_ensure tran_root/btn_yes
wait_for_log "$log" "gallery: house ad settled" || fail "the house ad did not show"
shot 07_house_ad_counting
wait_for_log "$log" "gallery: reward" || fail "the video watched to its end gave no reward"
shot 08_house_ad_watched
click "house ad" btn_close
wait_for_log "$log" "gallery: house ad closed" || fail "the close button did not close the house ad"
[ "$(count_lines "$log" "gallery: reward")" -eq 1 ] || fail "the video rewarded more than once"
stop_game || fail "the game did not stop"
echo "second start: the video watched to its end rewarded once"
