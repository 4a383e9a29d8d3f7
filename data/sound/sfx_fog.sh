# Weather loop for the foggy day: a muffled, hushed ambience — very low, soft
# noise that barely moves — with slow, distant drips echoing now and then.
# 16 seconds, seamless. Depends on lib.sh and awk.
. "$(dirname "$0")/lib.sh"

LEN=16
noise_bed "$WORK/hush.wav" $LEN brownnoise lowpass 300 lowpass 300 tremolo 0.0625 30
sx -n -r "$RATE" -c 1 "$WORK/d1.wav" synth 0.06 sine 1400-700 fade q 0.002 0.06 0.055
sx -n -r "$RATE" -c 1 "$WORK/d2.wav" synth 0.05 sine 1100-600 fade q 0.002 0.05 0.045
scatter "$WORK/drips.wav" $LEN 5 1.4 3.6 "$WORK/d1.wav" "$WORK/d2.wav"
sx -M \
  "|$SOX -q -V1 $WORK/hush.wav -p remix 1v0.8 1v0.75" \
  "|$SOX -q -V1 $WORK/drips.wav -p remix 1v0.12 1v0.2" \
  "$WORK/mix.wav" remix 1,3 2,4
# Distance comes from the echoing tail; played twice and the second pass kept
# so the last drip's echo wraps round to the start of the loop.
sx "$WORK/mix.wav" "$WORK/mix.wav" "$WORK/twice.wav"
sx "$WORK/twice.wav" "$WORK/wet.wav" reverb 80 60 100 100 40 trim $LEN $LEN
sx "$WORK/wet.wav" "$WORK/out.wav" gain -n -3
finish_ambience "$WORK/out.wav"
