# Weather loop for the stormy day: heavy rain (brighter and denser than the
# drizzle) with two long rolls of distant thunder. 16 seconds, seamless; the
# thunder rolls end well inside the loop. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

LEN=16
noise_bed "$WORK/rain.wav" $LEN pinknoise highpass 600 tremolo 0.125 15
noise_bed "$WORK/body.wav" $LEN brownnoise lowpass 1200 tremolo 0.25 20

roll() { # roll <file> <seconds> <start>: a rumble that swells and dies away
  sx -n -r "$RATE" -c 1 "$WORK/r.wav" synth "$2" brownnoise lowpass 180 lowpass 180 tremolo 1.3 40 fade q 0.4 "$2" "$(awk -v d="$2" 'BEGIN{print d*0.7}')"
  sx "$WORK/r.wav" "$1" pad "$3" 0 pad 0 "$LEN" trim 0 "$LEN"
}
roll "$WORK/t1.wav" 4.5 1.5
roll "$WORK/t2.wav" 3.5 9.5

sx -M \
  "|$SOX -q -V1 $WORK/rain.wav -p remix 1v0.45 1v0.4" \
  "|$SOX -q -V1 $WORK/body.wav -p remix 1v0.5 1v0.55" \
  "|$SOX -q -V1 $WORK/t1.wav -p remix 1v1.6 1v1.3" \
  "|$SOX -q -V1 $WORK/t2.wav -p remix 1v1.1 1v1.4" \
  "$WORK/mix.wav" remix 1,3,5,7 2,4,6,8
sx "$WORK/mix.wav" "$WORK/out.wav" gain -n -3
finish_ambience "$WORK/out.wav"
