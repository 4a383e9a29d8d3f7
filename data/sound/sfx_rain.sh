# Weather loop for drizzly days: 12 seconds of light rain pattering on pavement
# and bins — pink and brown noise in two gently breathing bands, with scattered
# drops on top (some with a tinny ring, as on a bin lid). Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

LEN=12
noise_bed "$WORK/hiss.wav" $LEN pinknoise highpass 900 lowpass 7000 tremolo 0.25 15
noise_bed "$WORK/body.wav" $LEN brownnoise lowpass 900 tremolo 0.1667 25

sx -n -r "$RATE" -c 1 "$WORK/drop_hi.wav" synth 0.035 sine 2600-1500 fade q 0.002 0.035 0.03
sx -n -r "$RATE" -c 1 "$WORK/drop_lo.wav" synth 0.05 sine 1700-900 fade q 0.002 0.05 0.045
sx -n -r "$RATE" -c 1 "$WORK/drop_tin.wav" synth 0.12 sine 3100 sine 4650 remix - fade q 0.001 0.12 0.11 vol 0.5
scatter "$WORK/drops.wav" $LEN 7 0.05 0.35 "$WORK/drop_lo.wav" "$WORK/drop_hi.wav" "$WORK/drop_hi.wav" \
  "$WORK/drop_lo.wav" "$WORK/drop_hi.wav" "$WORK/drop_tin.wav"

sx -M \
  "|$SOX -q -V1 $WORK/hiss.wav -p remix 1v0.5 1v0.42" \
  "|$SOX -q -V1 $WORK/body.wav -p remix 1v0.55 1v0.6" \
  "|$SOX -q -V1 $WORK/drops.wav -p remix 1v0.12 1v0.06 delay 0 0.02" \
  "$WORK/mix.wav" remix 1,3,5 2,4,6 trim 0 $LEN
sx "$WORK/mix.wav" "$WORK/out.wav" gain -n -1.5
finish_ambience "$WORK/out.wav"
