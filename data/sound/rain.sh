# Weather loop for rainy days: a 12-second seamless bed of steady rain (pink and
# brown noise in two bands, gently breathing) with scattered drops on top.
# Every slow change repeats a whole number of times in 12 s, so the loop point
# cannot be heard. Depends on lib.sh and awk.
. "$(dirname "$0")/lib.sh"

LEN=12
# One extra second is made and cut from the front so the filters have settled.
sx -n -r "$RATE" -c 1 "$WORK/hiss.wav" synth $((LEN + 1)) pinknoise highpass 900 lowpass 7000 tremolo 0.25 15 trim 1 $LEN
sx -n -r "$RATE" -c 1 "$WORK/body.wav" synth $((LEN + 1)) brownnoise lowpass 900 tremolo 0.1667 25 trim 1 $LEN

# Drops: short falling chirps at repeatable random moments.
sx -n -r "$RATE" -c 1 "$WORK/drop_hi.wav" synth 0.035 sine 2600-1500 fade q 0.002 0.035 0.03
sx -n -r "$RATE" -c 1 "$WORK/drop_lo.wav" synth 0.05 sine 1700-900 fade q 0.002 0.05 0.045
list=""; t=0; i=0
for gap in $(awk 'BEGIN { srand(7); for (i = 0; i < 60; i++) printf "%.3f ", 0.05 + rand() * 0.32 }'); do
  t=$(awk -v t="$t" -v g="$gap" 'BEGIN { printf "%.3f", t + g + 0.04 }')
  if awk -v t="$t" -v l=$LEN 'BEGIN { exit !(t > l - 0.2) }'; then break; fi
  silence "$WORK/gap_$i.wav" "$gap"
  if [ $((i % 3)) -eq 0 ]; then d="$WORK/drop_lo.wav"; else d="$WORK/drop_hi.wav"; fi
  list="$list $WORK/gap_$i.wav $d"
  i=$((i + 1))
done
sx $list "$WORK/drops_raw.wav"
sx "$WORK/drops_raw.wav" "$WORK/drops.wav" pad 0 $LEN trim 0 $LEN

sx -M \
  "|$SOX -q -V1 $WORK/hiss.wav -p remix 1v0.5 1v0.42" \
  "|$SOX -q -V1 $WORK/body.wav -p remix 1v0.55 1v0.6" \
  "|$SOX -q -V1 $WORK/drops.wav -p remix 1v0.12 1v0.06 delay 0 0.02" \
  "$WORK/mix.wav" remix 1,3,5 2,4,6 trim 0 $LEN
sx "$WORK/mix.wav" "$WORK/out.wav" gain -n -4
sx "$WORK/out.wav" -C 3 "$OUT"
