#!/usr/bin/env bash
# Foldwise against plain Qt, each figure a ratio measured in this one run:
# start-up to the first painted preview and peak memory (offscreen and X11
# under Xvfb), preview paint at four sizes, resize frame rate.
#   bench/run.sh [pairs]      (default 21; build first with scripts/setup.sh test)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-21}
build/bench/bench_startup "$pairs"
QT_QPA_PLATFORM=offscreen build/bench/bench_paint "$pairs" 2>/dev/null
