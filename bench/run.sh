#!/usr/bin/env bash
# Foldwise against plain Qt, each figure a ratio measured in this one run:
# start-up to the first painted preview and peak memory (offscreen and X11
# under Xvfb), durable saves of the settings file per handler, preview paint
# at four sizes, resize frame rate, the address's text shaped and painted, the
# preview and one printed copy with an address against without, 1,000
# addressed envelopes into one PDF against a plain QPdfWriter program.
#   bench/run.sh [pairs]      (build first with scripts/setup.sh test)
# Without `pairs` each benchmark takes its own default: a single start-up
# varies by 10 % on a shared machine, so its median needs about a hundred.
set -euo pipefail
cd "$(dirname "$0")/.."
build/bench/bench_startup ${1:+"$1"}
QT_QPA_PLATFORM=offscreen build/bench/bench_saves 2>/dev/null
QT_QPA_PLATFORM=offscreen build/bench/bench_paint ${1:+"$1"} 2>/dev/null
QT_QPA_PLATFORM=offscreen build/bench/bench_text 2>/dev/null
QT_QPA_PLATFORM=offscreen build/bench/bench_address ${1:+"$1"} 2>/dev/null
build/bench/bench_listpdf 1000 ${1:+"$1"} 2>/dev/null
