# Weather loop for snowy days: a hushed, muffled wind, low brown noise rising
# and falling slowly, with a faint airy whistle high above. 12 seconds that
# loop seamlessly: each slow swell repeats a whole number of times.
# Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

LEN=12
sx -n -r "$RATE" -c 1 "$WORK/low.wav" synth $((LEN + 1)) brownnoise lowpass 450 tremolo 0.1667 45 trim 1 $LEN
sx -n -r "$RATE" -c 1 "$WORK/air.wav" synth $((LEN + 1)) pinknoise band 1800 300 tremolo 0.25 60 trim 1 $LEN
sx -M \
  "|$SOX -q -V1 $WORK/low.wav -p remix 1v0.7 1v0.6" \
  "|$SOX -q -V1 $WORK/air.wav -p remix 1v0.05 1v0.09" \
  "$WORK/mix.wav" remix 1,3 2,4
sx "$WORK/mix.wav" "$WORK/out.wav" gain -n -6
sx "$WORK/out.wav" -C 3 "$OUT"
