# The background music: a calm, looping 76.8-second tune in C major at 100 beats
# a minute — a soft pad, a plucked arpeggio, a round bass, a brushed shaker and a
# simple melody over the chords C Am F G | C Am Dm G | F G Em Am | F G C C,
# played twice: the second verse has its own melody and turns the arpeggio
# round, so the loop does not wear thin. Every note is synthesised by sox;
# depends on lib.sh and awk.
#
# Index: 1. the score  2. instruments  3. voices  4. mixing into a seamless loop
. "$(dirname "$0")/lib.sh"

# ---- 1. The score -----------------------------------------------------------
# Time is counted in eighth notes of 0.3 s; a bar holds eight, the tune sixteen
# bars. Chords are given as three MIDI notes of the pad voicing; the bass plays
# the root two octaves under the chord's name note.
EIGHTH=0.3
BARS=32
VERSE="55,60,64:36 57,60,64:45 57,60,65:41 55,59,62:43
55,60,64:36 57,60,64:45 57,62,65:38 55,59,62:43
57,60,65:41 55,59,62:43 55,59,64:40 57,60,64:45
57,60,65:41 55,59,62:43 55,60,64:36 55,60,64:36"
CHORDS="$VERSE
$VERSE"
# Melody as note:eighths, r for a rest; each line is one bar of eight eighths.
# The first verse sings; the second answers higher and slower, and comes home
# to C for the loop.
MELODY="76:2 79:2 81:2 79:2
76:3 74:1 72:4
72:2 74:2 76:2 81:2
79:6 r:2
76:2 79:2 84:2 83:2
81:4 76:4
77:2 76:2 74:2 72:2
74:6 r:2
72:2 77:2 81:3 79:1
79:2 74:2 79:4
76:2 79:2 83:2 79:2
81:6 r:2
81:2 79:2 77:2 76:2
74:3 76:1 79:4
76:4 74:2 72:2
72:6 r:2
84:4 79:4
81:2 79:2 76:4
77:2 76:2 74:2 72:2
74:8
72:2 76:2 79:2 84:2
83:4 81:4
77:4 81:2 77:2
79:8
81:3 79:1 77:2 76:2
74:2 76:2 79:4
83:4 79:2 76:2
81:8
77:2 81:2 84:2 81:2
79:4 74:4
76:2 74:2 72:4
72:8"

secs() { # seconds of a number of eighths
  awk -v n="$1" -v e="$EIGHTH" 'BEGIN { printf "%.4f", n * e }'
}

# ---- 2. Instruments ---------------------------------------------------------
# Each writes one mono note file, exactly as long as asked, faded to silence at
# its end so that notes placed back to back never click. Notes are cached by
# their parameters because the tune repeats them often.
rest() { # rest <file> <eighths>
  [ -f "$1" ] || silence "$1" "$(secs "$2")"
}
lead() { # lead <file> <midi> <eighths>: plucked string doubled by a soft sine
  [ -f "$1" ] && return 0
  d=$(secs "$3")
  sx -n -r "$RATE" -c 1 "$1" synth "$d" pluck "$(hz "$2")" sine "$(hz "$2")" remix 1v0.8,2v0.25 \
    lowpass 4500 fade q 0.005 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.6}')"
}
arp() { # arp <file> <midi> <eighths>: a lighter, brighter pluck
  [ -f "$1" ] && return 0
  d=$(secs "$3")
  sx -n -r "$RATE" -c 1 "$1" synth "$d" pluck "$(hz "$2")" lowpass 5000 fade q 0.003 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.9}')"
}
bass() { # bass <file> <midi> <eighths>: a round sine with a quick decay
  [ -f "$1" ] && return 0
  d=$(secs "$3")
  sx -n -r "$RATE" -c 1 "$1" synth "$d" sine "$(hz "$2")" sine "$(hz $(($2 + 12)))" remix 1v0.9,2v0.2 \
    fade q 0.01 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.85}')"
}
pad() { # pad <file> <a,b,c> <eighths>: three sines swelling in and out
  [ -f "$1" ] && return 0
  d=$(secs "$3")
  set -- "$1" $(echo "$2" | tr ',' ' ')
  sx -n -r "$RATE" -c 1 "$1" synth "$d" sine "$(hz "$2")" sine "$(hz "$3")" sine "$(hz "$4")" \
    sine "$(hz $(($2 - 12)))" remix - tremolo 0.4167 12 lowpass 2000 fade h 0.5 "$d" 0.9
}
shaker() { # shaker <file>: one quarter note with a brushed hit at its start
  [ -f "$1" ] && return 0
  sx -n -r "$RATE" -c 1 "$WORK/sh_hit.wav" synth 0.07 whitenoise highpass 5000 fade q 0.01 0.07 0.055
  sx "$WORK/sh_hit.wav" "$1" pad 0 "$(awk -v e="$EIGHTH" 'BEGIN{print 2*e-0.07}')"
}

# ---- 3. Voices ----------------------------------------------------------------
# A voice is one long file made by joining its notes end to end.
melody_voice() {
  list=""
  for tok in $(echo "$MELODY"); do
    n=${tok%%:*}; len=${tok##*:}
    if [ "$n" = r ]; then f="$WORK/rest_$len.wav"; rest "$f" "$len"
    else f="$WORK/lead_${n}_$len.wav"; lead "$f" "$n" "$len"; fi
    list="$list $f"
  done
  sx $list "$WORK/v_melody.wav"
}
# The arpeggio rings for two eighths per note, so it is played by two voices an
# eighth apart in time, each holding every other note. The second verse plays
# the figure the other way round.
arp_voices() {
  a=""; b="$WORK/rest_1.wav"; rest "$b" 1; i=0
  for chord in $CHORDS; do
    tones=${chord%%:*}
    set -- $(echo "$tones" | tr ',' ' ')
    if [ $i -lt $((BARS * 4)) ]; then
      figure="$(($1 + 12)) $(($2 + 12)) $(($3 + 12)) $(($2 + 12)) $(($1 + 24)) $(($3 + 12)) $(($2 + 12)) $(($3 + 12))"
    else
      figure="$(($1 + 24)) $(($3 + 12)) $(($2 + 12)) $(($3 + 12)) $(($1 + 12)) $(($2 + 12)) $(($3 + 12)) $(($2 + 12))"
    fi
    for n in $figure; do
      if [ $((i % 2)) -eq 0 ]; then
        f="$WORK/arp_${n}_2.wav"; arp "$f" "$n" 2; a="$a $f"
      elif [ $i -eq $((BARS * 8 - 1)) ]; then
        f="$WORK/arp_${n}_1.wav"; arp "$f" "$n" 1; b="$b $f"
      else
        f="$WORK/arp_${n}_2.wav"; arp "$f" "$n" 2; b="$b $f"
      fi
      i=$((i + 1))
    done
  done
  sx $a "$WORK/v_arp_a.wav"
  sx $b "$WORK/v_arp_b.wav"
}
bass_and_pad_voices() {
  bl=""; pl=""
  for chord in $CHORDS; do
    tones=${chord%%:*}; root=${chord##*:}
    f="$WORK/bass_${root}.wav"; bass "$f" "$root" 4
    g="$WORK/bass_$((root + 7)).wav"; bass "$g" $((root + 7)) 4
    bl="$bl $f $g"
    p="$WORK/pad_$(echo "$tones" | tr ',' '_').wav"; pad "$p" "$tones" 8
    pl="$pl $p"
  done
  sx $bl "$WORK/v_bass.wav"
  sx $pl "$WORK/v_pad.wav"
}
# The shaker keeps off the first four bars, so the loop opens quietly.
shaker_voice() {
  s="$WORK/shaker.wav"; shaker "$s"
  q="$WORK/rest_2.wav"; rest "$q" 2
  list=""; bar=0
  while [ $bar -lt $BARS ]; do
    if [ $bar -lt 4 ]; then list="$list $q $q $q $q"; else list="$list $q $s $q $s"; fi
    bar=$((bar + 1))
  done
  sx $list "$WORK/v_shaker.wav"
}

# ---- 4. Mixing into a seamless loop -------------------------------------------
# The reverb tail of the last bar must sound over the first bar when the track
# loops. So the mix is played twice through the reverb and the second pass is
# kept: its start already carries the tail of the pass before it.
melody_voice
arp_voices
bass_and_pad_voices
shaker_voice

LOOP=$(secs $((BARS * 8)))
sx -M \
  "|$SOX -q -V1 $WORK/v_melody.wav -p remix 1v0.55 1v0.55" \
  "|$SOX -q -V1 $WORK/v_arp_a.wav -p remix 1v0.26 1v0.12" \
  "|$SOX -q -V1 $WORK/v_arp_b.wav -p remix 1v0.12 1v0.26" \
  "|$SOX -q -V1 $WORK/v_bass.wav -p remix 1v0.42 1v0.42" \
  "|$SOX -q -V1 $WORK/v_pad.wav -p remix 1v0.22 1v0.16 delay 0 0.015" \
  "|$SOX -q -V1 $WORK/v_shaker.wav -p remix 1v0.05 1v0.09" \
  "$WORK/stereo.wav" remix 1,3,5,7,9,11 2,4,6,8,10,12
sx "$WORK/stereo.wav" "$WORK/stereo.wav" "$WORK/twice.wav"
sx "$WORK/twice.wav" "$WORK/wet.wav" reverb 35 50 75 100 15 trim "$LOOP" "$LOOP"
sx "$WORK/wet.wav" "$WORK/out.wav" gain -n -3
# Quality 2 keeps every note and the levels as at 4 (only the shaker's air
# above 16 kHz goes) at three quarters of the bytes: the tune is the largest
# file the game ships.
sx "$WORK/out.wav" -C 2 "$OUT"
