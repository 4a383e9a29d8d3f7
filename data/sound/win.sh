# Surviving the week: a bright rising fanfare (C5 E5 G5) landing on a held
# C major chord, plucked and bell-like, in a small hall. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

note() { # note <file> <midi> <seconds> <delay>
  sx -n -r "$RATE" -c 1 "$1" synth "$3" pluck "$(hz $2)" triangle "$(hz $2)" remix - fade q 0.003 "$3" "$(awk -v d="$3" 'BEGIN{print d*0.8}')" pad "$4" 0
}
note "$WORK/1.wav" 72 0.3 0
note "$WORK/2.wav" 76 0.3 0.14
note "$WORK/3.wav" 79 0.3 0.28
note "$WORK/4.wav" 84 1.4 0.46
note "$WORK/5.wav" 76 1.4 0.46
note "$WORK/6.wav" 79 1.4 0.46
note "$WORK/7.wav" 60 1.4 0.46
sx -m "$WORK/1.wav" "$WORK/2.wav" "$WORK/3.wav" "$WORK/4.wav" "$WORK/5.wav" "$WORK/6.wav" "$WORK/7.wav" "$WORK/m.wav"
sx "$WORK/m.wav" "$WORK/out.wav" lowpass 6000 pad 0 0.3 reverb 40 50 60 norm -3
finish "$WORK/out.wav"
