#!/usr/bin/env bash
# Contact sheet drawn by the game itself: lays every sprite of the build out on sheet pages
# (templates written into the build's assets only), renders each page offscreen with
# `stackyard --view`, and joins the pages side by side into one PNG.
# Usage: scripts/viewer-sheet.sh [OUT.png] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/contact-sheet-game.png}")"
build="$(realpath "${2:-$root/build}")"
bin="${STACKYARD_BIN:-$build/stackyard}"
assets="$build/assets"
work="$(mktemp -d)"
trap 'rm -rf "$work" "$assets/ui/SheetPage"_*.json' EXIT

python3 - "$assets" "$root/assets/Atlas/UI" <<'PY'
import json, os, re, sys
assets, sources = sys.argv[1], sys.argv[2]
key = lambda n: [int(t) if t.isdigit() else t.lower() for t in re.split(r'(\d+)', n)]
names = sorted((f[:-4] for f in os.listdir(sources) if f.endswith('.svg')), key=key)
cols, rows = 5, 8
cw, ch = 1080 // cols, 1920 // rows
per = cols * rows
for page in range(0, (len(names) + per - 1) // per):
    cells = []
    for i, name in enumerate(names[page * per:(page + 1) * per]):
        x = (i % cols) * cw - 540 + cw // 2
        y = 960 - (i // cols) * ch - ch // 2
        cells.append({"name": name, "anchoredPosition": [x, y], "size": [cw - 8, ch - 8],
                      "components": [{"type": "Image", "shape": "RoundedRect", "radius": 16, "color": "#E9EEF2",
                                      "raycastTarget": False}],
                      "children": [
                          {"name": "sprite", "anchoredPosition": [0, 14], "size": [cw - 40, ch - 64],
                           "components": [{"type": "Image", "sprite": name, "preserveAspect": True,
                                           "raycastTarget": False}]},
                          {"name": "label", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                           "size": [-8, 40], "anchoredPosition": [0, 4],
                           "components": [{"type": "Text", "text": name, "fontSize": 22, "color": "#353535",
                                           "alignment": "MiddleCenter", "bestFit": True, "minSize": 12,
                                           "maxSize": 22}]}]})
    sheet = {"comment": "generated contact sheet page", "rect": True, "size": [1080, 1920],
             "components": [{"type": "Image", "color": "#FFFFFF"}], "children": cells}
    with open(os.path.join(assets, "ui", f"SheetPage_{page + 1}.json"), "w") as f:
        json.dump(sheet, f)
PY

pages=()
for tmpl in "$assets"/ui/SheetPage_*.json; do
  name="$(basename "$tmpl" .json)"
  env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy STACKYARD_ASSETS="$assets" \
    "$bin" --view "ui/$name" --screenshot "$work/$name.png" --data-dir "$work/data" --log-level error
  pages+=("$name.png")
done

python3 - "$work" "${pages[@]}" >"$work/sheet.svg" <<'PY'
import sys
work, pages = sys.argv[1], sorted(sys.argv[2:], key=lambda p: int(p.split('_')[1].split('.')[0]))
w, h, gap = 540, 960, 8
print(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
      f'width="{len(pages) * (w + gap) - gap}" height="{h}">')
for i, p in enumerate(pages):
    print(f'<image x="{i * (w + gap)}" y="0" width="{w}" height="{h}" xlink:href="{p}"/>')
print('</svg>')
PY
rsvg-convert -o "$out" "$work/sheet.svg"
echo "game-rendered contact sheet: $out (${#pages[@]} pages)"
