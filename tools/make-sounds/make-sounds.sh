#!/bin/sh
# Regenerates App's four interface sounds (app/assets/sounds/*.wav) with sox.
# The generated files are committed, so building needs no sox; run this only to change a sound.
# Output is repeatable: no dither, fixed random seed. 22.05 kHz, 16-bit mono PCM keeps each
# file at a few kilobytes.
set -eu

command -v sox >/dev/null || { echo "make-sounds: sox is not installed" >&2; exit 1; }

out="$(cd "$(dirname "$0")/../../app/assets/sounds" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

format="-r 22050 -b 16 -c 1 -e signed-integer"

# note NAME SECONDS FREQUENCY GAIN_DB: one plucked tone that rises fast and fades out.
note() {
  # shellcheck disable=SC2086
  sox -R -D -n $format "$work/$1.wav" synth "$2" pluck "$3" \
    fade l 0.004 "$2" "$(echo "$2 * 0.7" | bc -l)" gain "$4"
}

# join OUTPUT PARTS...: plays the parts one after the other, with a short tail of silence.
join() {
  target="$1"
  shift
  files=""
  for part in "$@"; do files="$files $work/$part.wav"; done
  # shellcheck disable=SC2086
  sox -R -D $files $format "$out/$target.wav" pad 0 0.02
}

# tap: one short, soft, high click.
note tap1 0.05 1760 -9
join tap tap1

# create: two rising notes (E6, A6).
note create1 0.07 1318.5 -8
note create2 0.13 1760 -8
join create create1 create2

# complete: a bright major arpeggio (C6, E6, G6).
note complete1 0.06 1046.5 -8
note complete2 0.06 1318.5 -8
note complete3 0.16 1568 -8
join complete complete1 complete2 complete3

# delete: two falling, lower notes (G5, D5).
note delete1 0.07 784 -7
note delete2 0.15 587.3 -7
join delete delete1 delete2

ls -l "$out"
