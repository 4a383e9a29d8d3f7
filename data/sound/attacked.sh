# The hand getting hurt (a mouse bite or broken glass): a sharp snap of noise
# and a low, dropping "bonk" with a little grit. Depends on lib.sh.
. "$(dirname "$0")/lib.sh"

sx -n -r "$RATE" -c 1 "$WORK/snap.wav" synth 0.05 whitenoise fade q 0.001 0.05 0.045 highpass 1500
sx -n -r "$RATE" -c 1 "$WORK/bonk.wav" synth 0.32 square 260-70 fade q 0.002 0.32 0.28 lowpass 1200 overdrive 6
sx -n -r "$RATE" -c 1 "$WORK/body.wav" synth 0.32 sine 190-60 fade q 0.002 0.32 0.3
sx -m "$WORK/snap.wav" "$WORK/bonk.wav" "$WORK/body.wav" "$WORK/m.wav"
sx "$WORK/m.wav" "$WORK/out.wav" pad 0 0.05 norm -2
finish "$WORK/out.wav"
