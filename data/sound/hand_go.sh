# The hand shooting into the bin: a short airy whoosh, pink noise swelling and
# fading through a falling band, with a faint falling whistle under it.
# Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

sx -n -r "$RATE" -c 1 "$WORK/n.wav" synth 0.38 pinknoise fade q 0.12 0.38 0.24 highpass 500 lowpass 3500
sx -n -r "$RATE" -c 1 "$WORK/w.wav" synth 0.38 sine 900-450 fade q 0.1 0.38 0.25 vol 0.12
sx -m "$WORK/n.wav" "$WORK/w.wav" "$WORK/m.wav"
sx "$WORK/m.wav" "$WORK/out.wav" norm -4
finish "$WORK/out.wav"
