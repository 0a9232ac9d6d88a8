#!/usr/bin/env bash
# Starts Foldwise under Xvfb with a settings file of its own and saves a
# screenshot of the main window.
#   scripts/screenshot.sh OUT.png [PAPER 0-3] [ENVELOPE 0-14] [ZIP 0|1] [COMMAND]
# SCREEN (default 1024x768) sets the virtual screen; QT_SCALE_FACTOR, when
# set, reaches the program.
# COMMAND is a menu command as the menu writes it, e.g. "オプション(&O)...":
# its window is opened first (through the test hook built in build/tests),
# and the picture is of that window alone.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1"); paper=${2:-2}; envelope=${3:-2}; zip=${4:-0}; command=${5:-}
screen=${SCREEN:-1024x768}
hook=build/tests/install/libfoldwise_hook.so
[ -x build/app/foldwise ] && { [ -z "$command" ] || [ -f "$hook" ]; } || scripts/setup.sh test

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

preload=
if [ -n "$command" ]; then
  preload=$(realpath "$hook")
  export FOLDWISE_HOOK_TRIGGER=$command
fi
xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
  LD_PRELOAD=$4 "$1/foldwise" & pid=$!
  sleep 3
  if [ -n "$3" ]; then
    # The window the command opened: shown, and not the main window.
    geometry=$(xwininfo -root -children | sed -n "s/^ *\(0x[0-9a-f]*\) \"\([^\"]*\)\".*/\1 \2/p" |
      while read -r id name; do
        [ "$name" = Foldwise ] && continue
        info=$(xwininfo -id "$id")
        grep -q IsViewable <<<"$info" || continue
        awk "/Absolute upper-left X/ { x = \$NF } /Absolute upper-left Y/ { y = \$NF }
             /^ *Width/ { w = \$NF } /^ *Height/ { h = \$NF }
             END { if (w > 1 && h > 1) printf \"%dx%d+%d+%d\\n\", w, h, x, y }" <<<"$info"
      done | tail -n 1)
    import -window root -crop "$geometry" +repage "$2"
  else
    import -window root "$2"
  fi
  kill $pid' _ "$work" "$out" "$command" "$preload"
echo "Saved $out"
