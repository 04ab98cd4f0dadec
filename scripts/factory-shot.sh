#!/usr/bin/env bash
# Renders the factory screen offscreen on a fresh save whose first factory has
# floors 1-3 built (levels 6, 3 and 1), after 900 frames of play. With AWAY=SECONDS the
# player comes back from that long an absence (the offline earnings window opens).
# Usage: [AWAY=SECONDS] scripts/factory-shot.sh [OUT.png] [FRAMES] [GAME OPTIONS...]
#   e.g. scripts/factory-shot.sh tall.png 900 --size 1080x2400 --safe-area 132,48
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-shot.png}
frames=${2:-900}
shift $(($# < 2 ? $# : 2))
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A first run makes the save; then the three floors are written into it.
env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  build/stackyard --headless --frames 2 --data-dir "$data" >/dev/null
sqlite3 "$data/save.db" "INSERT OR REPLACE INTO kv(key, value) VALUES
  ('FLOOR_LEVEL_1_1', 6), ('FLOOR_LEVEL_2_1', 3), ('FLOOR_LEVEL_3_1', 1);"
if [[ -n ${AWAY:-} ]]; then
  sqlite3 "$data/save.db" "INSERT OR REPLACE INTO kv(key, value) VALUES ('OfflineDate', $(($(date +%s) - AWAY)));"
fi
env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  build/stackyard --screenshot "$out" --frames "$frames" --dt 0.016 --data-dir "$data" "$@" >/dev/null
echo "$out"
