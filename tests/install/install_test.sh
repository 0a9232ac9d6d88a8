#!/usr/bin/env bash
# Foldwise as a user gets it from `cmake --install`: installed into a staging
# root (DESTDIR), checked file by file, its desktop entry and AppStream data
# validated, then run as an ordinary user (not root) who cannot write the
# install folder: the settings must land in ~/.config/foldwise/ with no error
# box, and help must open the installed manual. A copy in a folder the user
# can write still keeps its settings beside itself.
#   install_test.sh BUILD_DIR HOOK_MODULE
set -euo pipefail
build=$1
hook_module=$2
id=io.github.foldwise.Foldwise

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
cleanup() { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
chmod 755 "$work"
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

# --- the tree ---------------------------------------------------------------
expected=(
  usr/bin/foldwise
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  "usr/share/icons/hicolor/48x48/apps/$id.png"
  "usr/share/icons/hicolor/128x128/apps/$id.png"
  "usr/share/icons/hicolor/256x256/apps/$id.png"
  usr/share/doc/foldwise/LICENSE
  usr/share/doc/foldwise/copyright
  usr/share/doc/foldwise/README.md
  usr/share/doc/foldwise/manual/index.html
)
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "not installed: $file"
done
[ -x "$root/usr/bin/foldwise" ] || fail "the program is not executable"
# Nothing else, apart from the manual's own files.
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | sort |
  grep -vxF -f <(printf '%s\n' "${expected[@]}") | grep -v '^usr/share/doc/foldwise/manual/' || true)
[ -z "$unexpected" ] || fail "installed but not expected: $unexpected"

# Each PNG icon has the size its folder names (width and height from the header).
for size in 48 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$width $height" = "$size $size" ] || fail "$png is ${width}x${height}"
done
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$root/usr/share/metainfo/$id.metainfo.xml" || fail "AppStream data names another desktop entry"

# Every picture the manual shows is installed with it.
manual=$root/usr/share/doc/foldwise/manual
while read -r image; do
  [ -f "$manual/$image" ] || fail "the manual shows $image, which is not installed"
done < <(grep -o 'src="[^"]*"' "$manual/index.html" | sed 's/^src="//; s/"$//')

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }

# --- runs as an ordinary user -------------------------------------------------
# As root, run as nobody (the install folder is root's, as under /usr); as
# anybody else, take the write bit off the install folder.
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  give() { chown -R nobody: "$@"; }
else
  as_user=()
  give() { :; }
  chmod a-w "$root/usr/bin"
fi
cp "$hook_module" "$work/hook.so"
chmod 644 "$work/hook.so"

home=$work/home
mkdir -p "$home"
give "$home"

# run LOG PROGRAM [VAR=VALUE...]: one run that closes itself once it is up.
run() {
  local log=$1 program=$2
  shift 2
  : >"$log"
  give "$log"
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LC_ALL=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen LD_PRELOAD="$work/hook.so" \
    FOLDWISE_HOOK_LOG="$log" FOLDWISE_HOOK_CLOSE_MS=1500 "$@" \
    timeout 60 "$program" >"$log.out" 2>&1 || { cat "$log.out"; fail "$program ended with an error"; }
  if grep -q '^message: ' "$log"; then
    fail "a message box was shown: $(grep '^message: ' "$log")"
  fi
}

ini=$home/.config/foldwise/Foldwise.ini
run "$work/installed.log" "$root/usr/bin/foldwise"
[ -f "$ini" ] || fail "no settings in ~/.config/foldwise after an exit"
grep -qx 'No=1.21' "$ini" || fail "the settings file lacks the version: $(cat "$ini")"
grep -qx 'Paper=2' "$ini" || fail "the settings file lacks the paper: $(cat "$ini")"
[ "$(stat -c %a "$home/.config/foldwise")" = 700 ] || fail "~/.config/foldwise is not private"
[ ! -e "$root/usr/bin/Foldwise.ini" ] || fail "settings were written beside the installed program"

# $XDG_CONFIG_HOME names the user's configuration folder; help shows the
# installed manual in the program's own help window, no browser started (the
# hook would record it).
run "$work/help.log" "$root/usr/bin/foldwise" XDG_CONFIG_HOME="$home/xdg" \
  FOLDWISE_HOOK_TRIGGER='ヘルプ(&H)'
[ -f "$home/xdg/foldwise/Foldwise.ini" ] || fail "\$XDG_CONFIG_HOME was not followed"
grep -qxF "window: Foldwise ヘルプ" "$work/help.log" ||
  fail "help did not open the help window: $(cat "$work/help.log")"
! grep -q "^open: " "$work/help.log" || fail "help started a browser: $(cat "$work/help.log")"

# The printer setup opens (no error box).
run "$work/print.log" "$root/usr/bin/foldwise" FOLDWISE_HOOK_TRIGGER='プリンタの設定(&S)...'
grep -qx 'window: プリンタの設定' "$work/print.log" ||
  fail "the printer setup did not open: $(cat "$work/print.log")"

# The portable rule still wins where the user can write beside the program.
mkdir "$work/portable"
cp "$root/usr/bin/foldwise" "$work/portable/"
give "$work/portable"
rm -f "$ini"
run "$work/portable.log" "$work/portable/foldwise"
[ -f "$work/portable/Foldwise.ini" ] || fail "a portable copy did not keep its settings beside itself"
[ ! -e "$ini" ] || fail "a portable copy wrote to ~/.config/foldwise"

# The program copied alone into a fresh folder prints: the printer setup
# chooses a PDF file, the print dialog prints one copy on A4.
mkdir "$work/alone"
cp "$root/usr/bin/foldwise" "$work/alone/"
give "$work/alone"
pdf=$work/alone/net.pdf
run "$work/alone.log" "$work/alone/foldwise" CUPS_SERVER="$work/no-cups.sock" \
  FOLDWISE_HOOK_CLOSE_MS=10000 FOLDWISE_HOOK_TRIGGER='プリンタの設定(&S)...|印刷(&P)...' \
  FOLDWISE_HOOK_FILL="プリンタの設定;プリンタ(&N)：=PDFファイルに保存;ファイル名(&F)：=$pdf;OK|印刷;&OK"
[ -f "$pdf" ] || fail "the copy alone did not print: $(cat "$work/alone.log" "$work/alone.log.out")"
pdfinfo "$pdf" >"$work/pdfinfo"
grep -qx 'Pages: *1' "$work/pdfinfo" || fail "not one page: $(cat "$work/pdfinfo")"
# A4 is 595.276 x 841.89 pt.
read -r width height < <(sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p' "$work/pdfinfo")
awk -v w="$width" -v h="$height" 'BEGIN { exit !(w > 594.8 && w < 595.8 && h > 841.4 && h < 842.4) }' ||
  fail "the page is $width x $height pt, not A4"
[ "$(pdftocairo -svg "$pdf" - | grep -c '<path')" -gt 0 ] || fail "the printed page is empty"

echo "install tree, desktop entry, AppStream data and user runs: passed"
