#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs them; any report fails the run.
#   scripts/sanitize.sh        the Qt-free libraries' tests: model, settings, platform core
#   scripts/sanitize.sh --all  the whole suite (Qt's own allocations are not
#                              checked for leaks there)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test >/dev/null

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DBUILD_TESTING=ON -DFOLDWISE_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "${1:-}" = --all ]; then
  cmake --build build-asan -j"$(nproc)"
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
else
  tests=(tests/model/model_tests tests/settings/settings_tests tests/platform/platform_core_tests)
  cmake --build build-asan -j"$(nproc)" --target "${tests[@]##*/}"
  for t in "${tests[@]}"; do
    echo "== $t (ASan+UBSan)"
    ASAN_OPTIONS=detect_leaks=1 build-asan/"$t" --gtest_brief=1
  done
fi
