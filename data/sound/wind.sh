# Weather loop for windy and foggy days: gusts of wind, two bands of noise
# swelling at different slow rates and swept by a slow phaser, so it moves
# without ever repeating obviously. 12 seconds, seamless: every slow change
# repeats a whole number of times in the loop. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

LEN=12
sx -n -r "$RATE" -c 1 "$WORK/gust.wav" synth $((LEN + 1)) brownnoise band 500 400 tremolo 0.1667 70 phaser 0.8 0.74 3 0.4 0.25 -t trim 1 $LEN
sx -n -r "$RATE" -c 1 "$WORK/howl.wav" synth $((LEN + 1)) pinknoise band 1100 250 tremolo 0.25 80 trim 1 $LEN
sx -M \
  "|$SOX -q -V1 $WORK/gust.wav -p remix 1v0.7 1v0.55" \
  "|$SOX -q -V1 $WORK/howl.wav -p remix 1v0.1 1v0.16" \
  "$WORK/mix.wav" remix 1,3 2,4
sx "$WORK/mix.wav" "$WORK/out.wav" gain -n -5
sx "$WORK/out.wav" -C 3 "$OUT"
