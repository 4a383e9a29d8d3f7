# Weather loop for windy days: strong, gusty wind — two bands of noise swelling
# at different slow rates and swept by a slow phaser — with a thin whistle
# that rises in the strongest gusts. 12 seconds, seamless: every slow change
# repeats a whole number of times in the loop. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

LEN=12
noise_bed "$WORK/gust.wav" $LEN brownnoise band 500 400 tremolo 0.1667 70 phaser 0.8 0.74 3 0.4 0.25 -t
noise_bed "$WORK/howl.wav" $LEN pinknoise band 1100 250 tremolo 0.25 80
# The whistle: a narrow band of noise, audible only at the top of each gust.
noise_bed "$WORK/whistle.wav" $LEN whitenoise band 2400 60 band 2400 60 tremolo 0.1667 100 tremolo 0.3333 100
sx -M \
  "|$SOX -q -V1 $WORK/gust.wav -p remix 1v0.7 1v0.55" \
  "|$SOX -q -V1 $WORK/howl.wav -p remix 1v0.12 1v0.18" \
  "|$SOX -q -V1 $WORK/whistle.wav -p remix 1v0.5 1v0.35" \
  "$WORK/mix.wav" remix 1,3,5 2,4,6
sx "$WORK/mix.wav" "$WORK/out.wav" gain -n -1.5
finish_ambience "$WORK/out.wav"
