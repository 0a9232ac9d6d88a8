#!/usr/bin/env bash
# Installs what Foldwise needs (Debian packages), then configures and builds
# it in build/. Safe to run again: it installs only what is missing.
#   scripts/setup.sh run    what building and running needs
#   scripts/setup.sh test   that, plus the tests and the benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}

lists=(scripts/packages/run.list)
testing=OFF
if [ "$mode" = test ]; then
  lists+=(scripts/packages/test*.list)
  testing=ON
fi

mapfile -t packages < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=$testing -DFOLDWISE_BUILD_BENCHMARKS=$testing "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
