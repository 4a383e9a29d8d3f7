# Money changing hands: the classic two-note coin chime (B5 then E6) on a
# bright triangle tone, the second note ringing out. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

sx -n -r "$RATE" -c 1 "$WORK/a.wav" synth 0.075 triangle "$(hz 83)" sine "$(hz 95)" remix - fade q 0.002 0.075 0.01
sx -n -r "$RATE" -c 1 "$WORK/b.wav" synth 0.45 triangle "$(hz 88)" sine "$(hz 100)" remix - fade q 0.002 0.45 0.42
sx "$WORK/a.wav" "$WORK/b.wav" "$WORK/ab.wav"
sx "$WORK/ab.wav" "$WORK/out.wav" pad 0 0.1 reverb 20 50 30 norm -3
finish "$WORK/out.wav"
