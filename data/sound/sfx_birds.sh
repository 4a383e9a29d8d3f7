# Weather loop for sunny days: a calm morning — small birds chirping here and
# there (quick rising and falling whistles in short phrases) over a faint, low
# hum of the town waking up. 16 seconds, seamless. Depends on lib.sh and awk.
. "$(dirname "$0")/lib.sh"

LEN=16
noise_bed "$WORK/hum.wav" $LEN brownnoise lowpass 250 tremolo 0.125 20

chirp() { # chirp <file> <from hz> <to hz> <seconds>
  sx -n -r "$RATE" -c 1 "$1" synth "$4" sine "$2-$3" fade q 0.008 "$4" 0.03
}
chirp "$WORK/c1.wav" 3200 4300 0.07
chirp "$WORK/c2.wav" 4200 3000 0.09
chirp "$WORK/c3.wav" 2800 3600 0.05
chirp "$WORK/c4.wav" 3800 4600 0.06
# Phrases: a bird rarely chirps only once.
silence "$WORK/g.wav" 0.05
sx "$WORK/c1.wav" "$WORK/g.wav" "$WORK/c1.wav" "$WORK/g.wav" "$WORK/c2.wav" "$WORK/p1.wav"
sx "$WORK/c3.wav" "$WORK/g.wav" "$WORK/c3.wav" "$WORK/g.wav" "$WORK/c3.wav" "$WORK/p2.wav"
sx "$WORK/c4.wav" "$WORK/g.wav" "$WORK/c2.wav" "$WORK/p3.wav"
sx "$WORK/c2.wav" "$WORK/p4.wav"
scatter "$WORK/bird_a.wav" $LEN 3 0.6 2.2 "$WORK/p1.wav" "$WORK/p4.wav" "$WORK/p3.wav"
scatter "$WORK/bird_b.wav" $LEN 11 1.2 3.0 "$WORK/p2.wav" "$WORK/p3.wav"

sx -M \
  "|$SOX -q -V1 $WORK/hum.wav -p remix 1v0.5 1v0.5" \
  "|$SOX -q -V1 $WORK/bird_a.wav -p remix 1v0.16 1v0.07" \
  "|$SOX -q -V1 $WORK/bird_b.wav -p remix 1v0.05 1v0.13" \
  "$WORK/mix.wav" remix 1,3,5 2,4,6
# The birds get a little space around them, but the tail must not spill past
# the loop, so the reverb runs on two copies and the second is kept.
sx "$WORK/mix.wav" "$WORK/mix.wav" "$WORK/twice.wav"
sx "$WORK/twice.wav" "$WORK/wet.wav" reverb 30 50 60 trim $LEN $LEN
sx "$WORK/wet.wav" "$WORK/out.wav" gain -n -3
finish_ambience "$WORK/out.wav"
