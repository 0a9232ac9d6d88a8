#!/usr/bin/env bash
# Renders the application icon's PNG sizes from data/icons/foldwise.svg
# (needs rsvg-convert, Debian package librsvg2-bin). The PNGs are kept in the
# repository, so building never needs this.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 48 128 256; do
  rsvg-convert -w "$size" -h "$size" data/icons/foldwise.svg -o "data/icons/foldwise-$size.png"
done
rsvg-convert -w 32 -h 32 data/icons/foldwise.svg -o ui/icons/foldwise.png
