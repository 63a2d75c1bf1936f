#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a plain
# build with warnings as errors, and under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# Where the time goes, phase by phase.
phase() {
  echo "== $1: $((SECONDS - since)) s" >&2
  since=$SECONDS
}
since=$SECONDS
bash scripts/install-deps.sh --for-tests
phase "installing"

# The browser edition first: the plain build's tests include its own.
WAVES_WERROR=1 bash scripts/build-web.sh
phase "building the browser edition"

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Release -DWAVES_WERROR=ON \
  -DWAVES_BUILD_BENCH=ON -DWAVES_WEB_BUILD="$PWD/build/web"
cmake --build build/ci -j2
phase "building the plain tree"
(cd build/ci && ctest -j2 --output-on-failure)
phase "testing the plain tree"

# Optimised a little and with line tables only: a sanitizer's report names
# the file and line, and the build takes about half as long as with -O2 -g.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVES_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DWAVES_SANITIZE=ON -DWAVES_BUILD_BENCH=OFF
cmake --build build/sanitize -j2
phase "building under the sanitizers"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build/sanitize && ctest -j2 --output-on-failure)
phase "testing under the sanitizers"
