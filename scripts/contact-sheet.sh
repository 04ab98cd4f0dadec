#!/usr/bin/env bash
# Renders every sprite source in assets/Atlas/UI into one labelled PNG grid, to review the
# set side by side on a checkerboard (so white parts and soft shadows show).
# Usage: scripts/contact-sheet.sh [OUT.png] [CELL_PX] [NAME_GLOB]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/contact-sheet.png}")"
cell="${2:-128}"
glob="${3:-*}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

names=()
for svg in $(ls "$root"/assets/Atlas/UI/$glob.svg | sort -V); do
  name="$(basename "$svg" .svg)"
  # Sprite names may hold characters such as "!", so the grid refers to numbered files.
  rsvg-convert -w "$cell" -h "$cell" --keep-aspect-ratio -o "$work/${#names[@]}.png" "$svg"
  names+=("$name")
done

python3 - "$work" "$cell" "${names[@]}" >"$work/sheet.svg" <<'PY'
import sys
from xml.sax.saxutils import escape
work, cell, names = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
cols = 8
pad, label = 44, 22
w = cols * (cell + pad) + pad
rows = (len(names) + cols - 1) // cols
h = rows * (cell + pad + label) + pad
print(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}">')
print('<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
      '<rect width="16" height="16" fill="#E9EEF2"/><rect width="8" height="8" fill="#D5DDE3"/>'
      '<rect x="8" y="8" width="8" height="8" fill="#D5DDE3"/></pattern></defs>')
print(f'<rect width="{w}" height="{h}" fill="#FFFFFF"/>')
for i, n in enumerate(names):
    x = pad + (i % cols) * (cell + pad)
    y = pad + (i // cols) * (cell + pad + label)
    print(f'<rect x="{x}" y="{y}" width="{cell}" height="{cell}" fill="url(#chk)"/>')
    print(f'<image x="{x}" y="{y}" width="{cell}" height="{cell}" xlink:href="{i}.png"/>')
    print(f'<text x="{x + cell / 2}" y="{y + cell + 16}" font-family="DejaVu Sans" font-size="12" '
          f'text-anchor="middle" fill="#353535">{escape(n)}</text>')
print('</svg>')
PY
rsvg-convert -o "$out" "$work/sheet.svg"
echo "contact sheet: $out (${#names[@]} sprites)"
