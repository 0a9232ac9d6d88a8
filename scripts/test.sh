#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (widget tests run on Qt's
# offscreen platform, so no display is needed), then the further checks in
# scripts/test.d/, each a script of its own, in name order.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
for step in scripts/test.d/*.sh; do
  [ -e "$step" ] || continue
  echo "== $step"
  "$step"
done
