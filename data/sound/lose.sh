# The game-over sting: a gentle, comic "wah wah wah waaah" — four falling
# notes, the last one wobbling down — soft rather than harsh. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

note() { # note <file> <midi> <seconds>
  sx -n -r "$RATE" -c 1 "$1" synth "$3" sawtooth "$(hz $2)" triangle "$(hz $2)" remix - lowpass 1400 fade q 0.03 "$3" 0.08
}
note "$WORK/1.wav" 67 0.32
note "$WORK/2.wav" 66 0.32
note "$WORK/3.wav" 65 0.32
sx -n -r "$RATE" -c 1 "$WORK/4.wav" synth 1.1 sawtooth "$(hz 64)" triangle "$(hz 64)" remix - lowpass 1400 tremolo 5.5 35 bend 0.3,-80,0.7 fade q 0.03 1.1 0.5
sx "$WORK/1.wav" "$WORK/2.wav" "$WORK/3.wav" "$WORK/4.wav" "$WORK/all.wav"
sx "$WORK/all.wav" "$WORK/out.wav" pad 0 0.2 reverb 25 50 40 norm -4
finish "$WORK/out.wav"
