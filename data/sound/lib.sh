# Shared helpers for the sound recipes in this folder. Each recipe is a POSIX
# shell script run by cook.cmake as `sh <recipe>.sh <output.ogg>` with SOX set
# to the sox binary; it sources this file, builds its sound from synthesised
# tones and noise in a scratch folder, and writes OGG Vorbis to the output.
# Needs only sox and awk, and never the network.
set -eu

: "${SOX:=sox}"
if [ $# -lt 1 ]; then
  echo "usage: sh $0 <output.ogg>" >&2
  exit 2
fi
OUT="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
RATE=44100

# -R makes the noise generators repeatable, so a rebuild cooks the same bytes.
sx() {
  "$SOX" -R -q -V1 "$@"
}

# Frequency in hertz of a MIDI note number (60 is middle C).
hz() {
  awk -v n="$1" 'BEGIN { printf "%.3f", 440 * 2 ^ ((n - 69) / 12) }'
}

# Silence of the given seconds: silence <file> <seconds>
silence() {
  sx -n -r "$RATE" -c 1 "$1" trim 0 "$2"
}

# Writes the final mix as OGG Vorbis. Effects are short, so a middling
# quality keeps them small without audible loss.
finish() {
  sx "$1" -C 5 "$OUT"
}

# Writes a weather loop as OGG Vorbis. These are noise beds played under the
# music at a low volume; the lowest full quality only trims what lies above
# 15 kHz, 70 dB down, and keeps the loops at two thirds of their size at 3.
finish_ambience() {
  sx "$1" -C 0 "$OUT"
}

# Scatters short clips over a track of exactly <len> seconds, at repeatable
# random gaps, cycling through the clips given: used for rain drops, bird
# chirps and drips. Nothing starts in the last quarter second, so no clip is
# cut at the loop point.
#   scatter <out> <len> <seed> <min gap> <max gap> <clip>...
scatter() {
  s_out=$1; s_len=$2; s_seed=$3; s_min=$4; s_max=$5
  shift 5
  s_n=$#
  s_list=""; s_t=0; s_i=0
  for s_gap in $(awk -v s="$s_seed" -v a="$s_min" -v b="$s_max" \
      'BEGIN { srand(s); for (i = 0; i < 400; i++) printf "%.3f ", a + rand() * (b - a) }'); do
    s_k=$((s_i % s_n + 1))
    eval "s_clip=\${$s_k}"
    s_d=$("$SOX" --i -D "$s_clip")
    s_t=$(awk -v t="$s_t" -v g="$s_gap" -v d="$s_d" 'BEGIN { printf "%.3f", t + g + d }')
    if awk -v t="$s_t" -v l="$s_len" 'BEGIN { exit !(t > l - 0.25) }'; then break; fi
    silence "$WORK/scatter_gap_$s_i.wav" "$s_gap"
    s_list="$s_list $WORK/scatter_gap_$s_i.wav $s_clip"
    s_i=$((s_i + 1))
  done
  silence "$WORK/scatter_end.wav" 0.01
  sx $s_list "$WORK/scatter_end.wav" "$WORK/scatter_raw.wav"
  sx "$WORK/scatter_raw.wav" "$s_out" pad 0 "$s_len" trim 0 "$s_len"
}

# A bed of filtered noise exactly <len> seconds long for a weather loop.
# A high-pass at 30 Hz takes out the slow drift below hearing that brown
# noise carries, which would otherwise eat headroom as a DC offset.
# Filtered noise wanders (brown noise most of all), so its last sample and its
# first rarely meet, and the loop would click. So a little more is made than
# needed, and the extra second that would follow the end is cross-faded into
# the start: playing on from the end then flows straight into what follows.
# One more second is made and cut from the front so the filters have settled.
# Slow swells given in the effects must repeat a whole number of times in
# <len> seconds, or the swell itself would jump at the loop point.
#   noise_bed <out> <len> <pinknoise|brownnoise|whitenoise> <sox effects>...
noise_bed() {
  n_out=$1; n_len=$2; n_kind=$3
  shift 3
  n_xf=1
  sx -n -r "$RATE" -c 1 "$WORK/bed_raw.wav" synth $((n_len + n_xf + 1)) "$n_kind" "$@" highpass 30 trim 1
  sx "$WORK/bed_raw.wav" "$WORK/bed_head.wav" trim 0 $n_xf fade q $n_xf
  sx "$WORK/bed_raw.wav" "$WORK/bed_body.wav" trim $n_xf $((n_len - n_xf))
  sx "$WORK/bed_raw.wav" "$WORK/bed_tail.wav" trim "$n_len" $n_xf fade q 0 $n_xf $n_xf
  sx -m -v 1 "$WORK/bed_head.wav" -v 1 "$WORK/bed_tail.wav" "$WORK/bed_joined.wav"
  sx "$WORK/bed_joined.wav" "$WORK/bed_body.wav" "$n_out"
}
