#!/usr/bin/env bash
# Renders the main screen (three floors built) and three windows over it (settings
# and shop opened with --open, the offline earnings after a two-hour absence) at
# the phone, a tall phone with a simulated notch and gesture bar, and a tablet,
# into OUTDIR as 540-wide PNGs.
# The simulated insets are tinted red so a look shows what they cover.
# ImageMagick scales and quantises the pictures (CONVERT names its convert).
# Usage: scripts/screen-shapes.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screens}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# size:name:top inset:bottom inset
shapes=("540x960:phone:0:0" "1080x2400:tall:132:48" "1536x2048:tablet:0:0")
windows=(SettingWindow OfflineWindow ShopWindow)
for entry in "${shapes[@]}"; do
  IFS=: read -r size name top bottom <<<"$entry"
  insets=(--safe-area "$top,$bottom")
  scripts/factory-shot.sh "$tmp/main_$name.png" 900 --size "$size" "${insets[@]}" >/dev/null
  for w in "${windows[@]}"; do
    if [[ $w == OfflineWindow ]]; then
      # The offline earnings window as a player meets it: back after two hours away.
      AWAY=7200 scripts/factory-shot.sh "$tmp/${w}_$name.png" 300 --size "$size" "${insets[@]}" >/dev/null
    else
      scripts/factory-shot.sh "$tmp/${w}_$name.png" 300 --size "$size" "${insets[@]}" --open "$w" >/dev/null
    fi
  done
  width=${size%x*}
  height=${size#*x}
  tint=()
  ((top > 0)) && tint+=(-draw "rectangle 0,0,$((width - 1)),$((top - 1))")
  ((bottom > 0)) && tint+=(-draw "rectangle 0,$((height - bottom)),$((width - 1)),$((height - 1))")
  for f in "$tmp"/*_"$name".png; do
    "${CONVERT:-convert}" "$f" -fill "rgba(255,0,0,0.3)" "${tint[@]}" \
      -resize 540x -colors 192 "$out/$(basename "$f")"
  done
done
ls "$out"
