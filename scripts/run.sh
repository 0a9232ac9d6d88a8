#!/usr/bin/env bash
# Sets up, builds and starts Foldwise.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Foldwise is a desktop program and needs a display; none is set (DISPLAY is empty)." >&2
  echo "Run it from a desktop session, or under Xvfb: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
exec build/app/foldwise
