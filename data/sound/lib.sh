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
