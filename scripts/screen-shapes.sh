#!/usr/bin/env bash
# Renders the main screen (three floors built) and two windows at the phone,
# a tall phone with a simulated notch and a tablet, into OUTDIR as 540-wide
# PNGs (ImageMagick scales and quantises them; CONVERT names its convert).
# Usage: scripts/screen-shapes.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screens}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shapes=("540x960:phone:" "1080x2400:tall:--safe-area 132,48" "1536x2048:tablet:")
windows=(SettingWindow OfflineWindow)
for entry in "${shapes[@]}"; do
  IFS=: read -r size name insets <<<"$entry"
  # shellcheck disable=SC2086  # the insets are two words or none
  scripts/factory-shot.sh "$tmp/main_$name.png" 900 --size "$size" $insets >/dev/null
  for w in "${windows[@]}"; do
    # shellcheck disable=SC2086
    env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      build/stackyard --view "ui/Win_$w" --screenshot "$tmp/${w}_$name.png" --frames 60 --dt 0.016 \
      --size "$size" $insets >/dev/null
  done
done
for f in "$tmp"/*.png; do
  "${CONVERT:-convert}" "$f" -resize 540x -colors 192 "$out/$(basename "$f")"
done
ls "$out"
