# The tap sound of buttons and buildings: a soft, rounded "pop", a quick upward
# sine chirp with a tiny second blip an octave up. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

sx -n -r "$RATE" -c 1 "$WORK/a.wav" synth 0.07 sine 420-980 fade q 0.004 0.07 0.05
sx -n -r "$RATE" -c 1 "$WORK/b.wav" synth 0.05 sine 1500 fade q 0.002 0.05 0.045 vol 0.35
sx "$WORK/a.wav" "$WORK/b.wav" "$WORK/pop.wav" splice -q 0.065,0.01
sx "$WORK/pop.wav" "$WORK/out.wav" lowpass 5000 pad 0 0.03 norm -4
finish "$WORK/out.wav"
