#!/usr/bin/env bash
# Starts Foldwise under Xvfb with a settings file of its own and saves a
# screenshot of the main window.
#   scripts/screenshot.sh OUT.png [PAPER 0-3] [ENVELOPE 0-14] [ZIP 0|1]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1"); paper=${2:-2}; envelope=${3:-2}; zip=${4:-0}
[ -x build/app/foldwise ] || scripts/setup.sh test

# The settings file lives beside the executable, so the program runs from a
# folder of its own and the user's settings are never touched.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/app/foldwise "$work/"
cat > "$work/Foldwise.ini" <<INI
[Version]
No=1.21
[MainWindow]
Width=640
Height=460
Top=0
Left=0
[Setting]
Env=$envelope
Paper=$paper
Zip=$zip
INI

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1/foldwise" & pid=$!
  sleep 3
  import -window root -crop 1024x768+0+0 "$2"
  kill $pid' _ "$work" "$out"
echo "Saved $out"
