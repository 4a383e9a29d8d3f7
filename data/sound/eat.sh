# Eating from the bag: three quick, crunchy bites ("nom, nom, nom"), each a
# burst of band-passed noise over a low thump, getting a little softer.
# Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

bite() { # bite <file> <centre hz> <volume>
  sx -n -r "$RATE" -c 1 "$WORK/n.wav" synth 0.09 brownnoise fade q 0.004 0.09 0.07 sinc 300-3000 band "$2" 600
  sx -n -r "$RATE" -c 1 "$WORK/t.wav" synth 0.09 sine 180-90 fade q 0.003 0.09 0.08 vol 0.6
  sx -m "$WORK/n.wav" "$WORK/t.wav" "$WORK/m.wav"
  sx "$WORK/m.wav" "$1" vol "$3" pad 0 0.08
}
bite "$WORK/1.wav" 1400 1.0
bite "$WORK/2.wav" 1200 0.85
bite "$WORK/3.wav" 1500 0.7
sx "$WORK/1.wav" "$WORK/2.wav" "$WORK/3.wav" "$WORK/all.wav"
sx "$WORK/all.wav" "$WORK/out.wav" norm -3
finish "$WORK/out.wav"
