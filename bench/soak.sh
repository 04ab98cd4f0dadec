#!/usr/bin/env bash
# The soak: the bot plays a day of game time by taps, losing the focus for 30 s
# every 4 minutes and killed with SIGKILL at an arbitrary frame about every 3
# hours (restarted over the same save). It fails unless every amount stays finite
# and never negative, resident memory shows no steady growth, the save's WAL
# journal stays under its limit, every periodic save holds what the game had and
# every restart brings back what the save held, and the game logs no error.
# About half an hour of wall time (the checks cost about a quarter of it). Not part of
# ./test. For many kills instead of a long day: bench/soak.sh --hours 1 --kill-every 0.004
# (about 240 kills; a few land inside a save's commit).
# Usage: [SOAK_OUT=DIR] bench/soak.sh [autoplay options, which win: --hours 2 --seed 7]
# The report (samples.csv, memory.csv, log.tsv, plot.svg) goes to DIR, build/soak-report by default.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${SOAK_OUT:-build/soak-report}
if [[ ! -x build/tools/autoplay ]]; then
  JOBS=${JOBS:-6} scripts/build.sh tool_autoplay assets
fi
exec env SDL_AUDIODRIVER=dummy build/tools/autoplay --out "$out" --soak --hours 24 --restart-every 24 \
  --kill-every 3 --focus-every 4 --strict "$@"
