# Shared helpers for the real-window checks in this folder (sourced, not run):
# a private X server, the game started in it, waiting on the game's log, and
# stopping everything that was started, game first, X server last.
# Needs Xvfb and xdotool. Every wait here is bounded by a generous limit, so a
# loaded machine only makes a check slower, never failing on load alone.

# Seconds a step may take on a very loaded machine before a check gives up.
: "${VT_WINDOW_LIMIT:=120}"

xvfb_pid=""
game_pid=""

# Starts Xvfb on a display number it picks itself (-displayfd), so checks
# running side by side never share a server, and exports DISPLAY. The screen
# is 800 x 1100 unless SCREEN (WxHxDEPTH) says otherwise.
#   start_xvfb LOG [SCREEN]
start_xvfb() {
  local number_file="$1.display" waited=0 screen="${2:-800x1100x24}"
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number_file" >"$1" 2>&1 &
  xvfb_pid=$!
  until [ -n "$(cat "$number_file" 2>/dev/null)" ] && DISPLAY=":$(cat "$number_file")" xdotool getdisplaygeometry >/dev/null 2>&1; do
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start"; cat "$1"; return 1; }
    [ "$waited" -lt $((VT_WINDOW_LIMIT * 10)) ] || { echo "Xvfb did not answer"; return 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=":$(cat "$number_file")"
}

# Starts the game in the window; its output goes to LOG.
#   start_game LOG ARGS...
start_game() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  game_pid=$!
}

# Waits until LOG holds a line matching PATTERN; fails when the game ended
# first or the limit passed.
#   wait_for_log LOG PATTERN
wait_for_log() {
  local waited=0
  until grep -q -- "$2" "$1" 2>/dev/null; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      echo "the game ended before logging \"$2\""
      return 1
    fi
    [ "$waited" -lt $((VT_WINDOW_LIMIT * 10)) ] || { echo "no \"$2\" in the log after ${VT_WINDOW_LIMIT} s"; return 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
}

# How many lines of LOG match PATTERN (0 when there is no LOG yet).
#   count_lines LOG PATTERN
count_lines() {
  local n
  n=$(grep -c -- "$2" "$1" 2>/dev/null || true)
  echo "${n:-0}"
}

# Waits until LOG holds at least COUNT lines matching PATTERN (for a line the
# game logs more than once); fails like wait_for_log.
#   wait_for_lines LOG PATTERN COUNT
wait_for_lines() {
  local waited=0
  until [ "$(count_lines "$1" "$2")" -ge "$3" ]; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      echo "the game ended before logging \"$2\" $3 time(s)"
      return 1
    fi
    [ "$waited" -lt $((VT_WINDOW_LIMIT * 10)) ] || { echo "\"$2\" is not logged $3 time(s) after ${VT_WINDOW_LIMIT} s"; return 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
}

# Waits until FILE holds TEXT (a record the game writes); fails after the limit.
#   wait_for_file_text FILE TEXT
wait_for_file_text() {
  local waited=0
  until grep -qF -- "$2" "$1" 2>/dev/null; do
    [ "$waited" -lt $((VT_WINDOW_LIMIT * 10)) ] || { echo "$1 does not hold '$2' after ${VT_WINDOW_LIMIT} s"; return 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
}

# Waits for the game to end by itself; answers 1 when it is still running
# after SECONDS (it is left running).
#   wait_for_exit SECONDS
wait_for_exit() {
  local waited=0
  while kill -0 "$game_pid" 2>/dev/null; do
    [ "$waited" -lt $(($1 * 10)) ] || return 1
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# Asks the game to stop (SIGTERM requests a quit) and waits for it; if it does
# not stop within the limit it is killed, and the check fails.
stop_game() {
  [ -n "$game_pid" ] || return 0
  kill -TERM "$game_pid" 2>/dev/null || true
  if ! wait_for_exit "$VT_WINDOW_LIMIT"; then
    echo "the game did not stop after SIGTERM; killing it"
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    return 1
  fi
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# For `trap cleanup_window EXIT`: the game first, so it never outlives its display.
cleanup_window() {
  stop_game || true
  stop_xvfb
}
