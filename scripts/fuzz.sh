#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang in build-fuzz/ and runs
# each for a while (seconds, default 30) from its seed corpus in
# fuzz/corpus/<target>. New inputs go to a scratch folder, not the repository;
# a failing input is saved in build-fuzz/ and fails the run.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
scripts/setup.sh test >/dev/null

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CXX=clang++ cmake -S fuzz -B build-fuzz "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)"

scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch   # the targets' own files go there too
for target in strtoint inifile ownkinds sheets export addresslist; do
  echo "== fuzz_$target, ${seconds}s"
  mkdir -p "$scratch/$target"
  status=0
  build-fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/crash-$target- "$scratch/$target" fuzz/corpus/$target \
    >"$scratch/$target.log" 2>&1 || status=$?
  grep -E '^(Done|stat::number_of_executed_units)' "$scratch/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -60 "$scratch/$target.log"
    exit "$status"
  fi
done
