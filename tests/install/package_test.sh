#!/usr/bin/env bash
# The Debian package from `cpack -G DEB`: its control data (name, version,
# the libraries from dpkg-shlibdeps, the font and Qt's translations) and its
# contents (everything under /usr, the program stripped).
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
id=io.github.foldwise.Foldwise

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/foldwise_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single foldwise_*.deb: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = foldwise ] || fail "package name $(field Package)"
[ "$(field Version)" = 1.21 ] || fail "version $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for needed in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 libstdc++6 libc6 \
              fonts-noto-cjk qt6-translations-l10n; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -I "$deb" >"$work/info"
grep -q '^ Description: prints the net of a Japanese paper envelope' "$work/info" ||
  fail "no description: $(cat "$work/info")"

dpkg-deb -c "$deb" >"$work/listing"
awk '{ print $6 }' "$work/listing" | sed 's|^\./||; s|/$||' | sort >"$work/contents"
for file in usr/bin/foldwise "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
            "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/48x48/apps/$id.png" \
            "usr/share/icons/hicolor/128x128/apps/$id.png" "usr/share/icons/hicolor/256x256/apps/$id.png" \
            usr/share/doc/foldwise/copyright usr/share/doc/foldwise/manual/index.html; do
  grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done
outside=$(grep -v -e '^usr' -e '^$' "$work/contents" || true)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"

# One program and its data: no library of its own.
libraries=$(grep -E '^usr/lib' "$work/contents" || true)
[ -z "$libraries" ] || fail "the package holds libraries: $libraries"

dpkg-deb -x "$deb" "$work/tree"
readelf -S "$work/tree/usr/bin/foldwise" >"$work/sections"
grep -q '\.text' "$work/sections" || fail "readelf shows no sections"
if grep -q '\.debug_info' "$work/sections"; then
  fail "the packaged program is not stripped"
fi

echo "Debian package $(basename "$deb"): passed"
