#!/usr/bin/env bash
# Starts the game in a real window many times over and checks that every start
# loads every sound: a sound that fails to load logs an error naming its file
# under sound/. Sound loading once raced with picture decoding on the worker threads,
# and then only on a busy machine, so --busy N keeps N cores spinning while the
# starts run (the spinners are stopped at the end, by their ids).
# Usage: window_starts.sh VELLUMTIDE OUT_DIR [STARTS] [--busy N]
set -euo pipefail
exe=$1
out=$2
starts=${3:-10}
busy=0
[ "${4:-}" = "--busy" ] && busy=${5:-0}
rm -rf "$out"
mkdir -p "$out"
. "$(dirname "$0")/window_lib.sh"
spinners=()
stop_spinners() {
  local p
  for p in "${spinners[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  spinners=()
}
trap 'cleanup_window; stop_spinners' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

start_xvfb "$out/xvfb.log"
for _ in $(seq "$busy"); do
  (while :; do :; done) &
  spinners+=($!)
done

failed=0
for i in $(seq "$starts"); do
  log="$out/start_$i.log"
  start_game "$log" "$exe" --sandbox --data-dir "$out/save"
  # Sounds load before the first frame is drawn, so by this line they are in.
  wait_for_log "$log" "first frame shown" || { cat "$log"; exit 1; }
  stop_game || exit 1
  if grep -q -E '^\[error\].*/sound/' "$log"; then
    failed=$((failed + 1))
    echo "start $i lost sounds:"
    grep -E '^\[error\].*/sound/' "$log"
  fi
done
echo "$starts windowed starts, $failed of them lost sounds"
[ "$failed" -eq 0 ]
