#!/usr/bin/env bash
# Configures and builds into build/ (Release with assertions on).
# Usage: scripts/build.sh [TARGET ...]   (no target: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "$jobs" "${targets[@]}"
