# Weather loop for snowy days: a quiet, cold wind — low brown noise rising and
# falling slowly — with a soft, crunchy hush of filtered noise ticking under
# it and a faint airy whistle high above. 12 seconds, seamless: each slow swell
# repeats a whole number of times. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

LEN=12
noise_bed "$WORK/low.wav" $LEN brownnoise lowpass 450 tremolo 0.1667 45
noise_bed "$WORK/air.wav" $LEN pinknoise band 1800 300 tremolo 0.25 60
noise_bed "$WORK/hush.wav" $LEN whitenoise band 5000 2000 tremolo 3 70 tremolo 0.5 50
sx -M \
  "|$SOX -q -V1 $WORK/low.wav -p remix 1v0.7 1v0.6" \
  "|$SOX -q -V1 $WORK/air.wav -p remix 1v0.05 1v0.09" \
  "|$SOX -q -V1 $WORK/hush.wav -p remix 1v0.025 1v0.02" \
  "$WORK/mix.wav" remix 1,3,5 2,4,6
sx "$WORK/mix.wav" "$WORK/out.wav" gain -n -3
finish_ambience "$WORK/out.wav"
