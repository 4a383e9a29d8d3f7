# A mushroom healing the player: a soft rising sparkle (C6 E6 G6 C7) of bell
# tones under a shimmer of reverb, with a warm sine bed. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

i=0
for n in 84 88 91 96; do
  sx -n -r "$RATE" -c 1 "$WORK/b$i.wav" synth 0.5 sine "$(hz $n)" sine "$(hz $((n + 12)))" remix - fade q 0.003 0.5 0.47 pad "$(awk -v i=$i 'BEGIN{print i*0.09}')" 0
  i=$((i + 1))
done
sx -n -r "$RATE" -c 1 "$WORK/bed.wav" synth 0.8 sine "$(hz 72)" sine "$(hz 79)" remix - fade q 0.15 0.8 0.5 vol 0.4
sx -m "$WORK/b0.wav" "$WORK/b1.wav" "$WORK/b2.wav" "$WORK/b3.wav" "$WORK/bed.wav" "$WORK/m.wav"
sx "$WORK/m.wav" "$WORK/out.wav" pad 0 0.3 reverb 50 50 70 norm -2
finish "$WORK/out.wav"
