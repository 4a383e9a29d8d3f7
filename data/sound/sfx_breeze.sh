# Weather loop for cloudy days: a soft, steady breeze with leaves rustling in
# it — low noise swelling slowly, and a brighter band that flutters at quicker,
# uneven rates like leaves. 12 seconds, seamless. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

LEN=12
noise_bed "$WORK/air.wav" $LEN brownnoise band 400 300 tremolo 0.0833 40 tremolo 0.25 25
noise_bed "$WORK/leaves.wav" $LEN pinknoise highpass 2500 lowpass 8000 tremolo 5.5 60 tremolo 1.75 70 tremolo 0.1667 60
sx -M \
  "|$SOX -q -V1 $WORK/air.wav -p remix 1v0.6 1v0.55" \
  "|$SOX -q -V1 $WORK/leaves.wav -p remix 1v0.14 1v0.2" \
  "$WORK/mix.wav" remix 1,3 2,4
sx "$WORK/mix.wav" "$WORK/out.wav" gain -n -3
finish_ambience "$WORK/out.wav"
