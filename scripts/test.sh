#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (widget tests run on Qt's
# offscreen platform, so no display is needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
