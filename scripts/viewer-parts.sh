#!/usr/bin/env bash
# Sheet of styled UI parts and models as the game draws them: renders each through
# `stackyard --view ... --screenshot` offscreen and crops them into one labelled grid.
# Usage: scripts/viewer-parts.sh [OUT.png] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/parts-and-models.png}")"
build="$(realpath "${2:-$root/build}")"
bin="${STACKYARD_BIN:-$build/stackyard}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

parts=(ui/Prefab/ButtonBlue ui/Prefab/ButtonGreen ui/Prefab/ButtonOrange ui/Prefab/ButtonGrey
       ui/Prefab/IconButton ui/Prefab/ProgressBar ui/Prefab/Counter ui/Prefab/Panel)
models=(Prefab/Modles/Model_1 Prefab/Modles/Model_11 Prefab/Modles/Model_21 Prefab/Modles/Model_10
        Prefab/Product/Product_1 Prefab/Product/Product_10 Prefab/Coin/Coin Prefab/Bonus/Bonus_2
        Prefab/Floor/Floor_1 Prefab/Floor/Floor_7 Prefab/Floor/Floor_13 Prefab/Factory/Factory_Cow
        Prefab/Portal/Portal_100 Prefab/Bonus/Bonus_3 Prefab/Coin/Money Prefab/Bonus/Bonus_1)
i=0
for t in "${parts[@]}" "${models[@]}"; do
  env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy STACKYARD_ASSETS="$build/assets" \
    "$bin" --view "$t" --frames 3 --screenshot "$work/$i.png" --data-dir "$work/data" --log-level error
  i=$((i + 1))
done

python3 - "${#parts[@]}" "${parts[@]}" "${models[@]}" >"$work/sheet.svg" <<'PY'
import sys
nparts, names = int(sys.argv[1]), sys.argv[2:]
cols, cw, chh, label = 8, 200, 200, 24
rows = (len(names) + cols - 1) // cols
print(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
      f'width="{cols * cw}" height="{rows * (chh + label)}">')
print(f'<rect width="100%" height="100%" fill="#FFFFFF"/>')
for i, n in enumerate(names):
    x, y = (i % cols) * cw, (i // cols) * (chh + label)
    # UI parts sit small in the middle of the canvas: crop tighter than models.
    vb = "90 300 360 360" if i < nparts else "20 220 500 500"
    if n.endswith("Panel"):
        vb = "0 120 540 720"
    print(f'<svg x="{x + 4}" y="{y + 4}" width="{cw - 8}" height="{chh - 8}" viewBox="{vb}">'
          f'<image width="540" height="960" xlink:href="{i}.png"/></svg>')
    print(f'<text x="{x + cw / 2}" y="{y + chh + 14}" font-family="DejaVu Sans" font-size="12" '
          f'text-anchor="middle" fill="#353535">{n.split("/")[-1]}</text>')
print('</svg>')
PY
rsvg-convert -o "$out" "$work/sheet.svg"
echo "parts and models sheet: $out"
