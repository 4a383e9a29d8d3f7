#!/usr/bin/env bash
# A run continued after the process was killed between two actions: a first
# headless game (kill/CASE_before.txt) plays from the save folder SAVE up to
# its kill point and idles there; once it has logged the shot 01_kill_point
# it gets SIGKILL. A second game (kill/CASE_after.txt) starts on the same
# folder and must continue from the last write.
# Usage: kill_mid_run.sh VELLUMTIDE OUT_DIR SAVE CASE
set -euo pipefail
exe=$1
out=$2
save=$3
case=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out/save"
cp "$here/saves/$save/"* "$out/save/"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
: "${VT_KILL_LIMIT:=120}"

game_pid=""
stop_left_game() {
  [ -n "$game_pid" ] || return 0
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}
trap stop_left_game EXIT

log="$out/before.log"
"$exe" --headless --seed 1 --lang en --data-dir "$out/save" --shots "$out" --script "$here/kill/${case}_before.txt" >"$log" 2>&1 &
game_pid=$!
waited=0
until grep -q "script: shot .*01_kill_point" "$log" 2>/dev/null; do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "the first game ended before its kill point:"
    cat "$log"
    exit 1
  fi
  [ "$waited" -lt $((VT_KILL_LIMIT * 10)) ] || { echo "no kill point in the log after ${VT_KILL_LIMIT} s"; exit 1; }
  sleep 0.1
  waited=$((waited + 1))
done
kill -KILL "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 137 ] || { echo "the first game was not killed (exit $status)"; cat "$log"; exit 1; }

"$exe" --headless --seed 1 --lang en --data-dir "$out/save" --shots "$out" --script "$here/kill/${case}_after.txt" >"$out/after.log" 2>&1 ||
  { echo "the game started after the kill failed:"; cat "$out/after.log"; exit 1; }
echo "${case}: killed between two actions, the run went on from its last write"
