#!/usr/bin/env bash
# Builds the lesson reader's fuzz target with clang's libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs it for a bounded
# time from the corpus kept in the tree (new finds go to a scratch folder, so
# the tree is never written). A crash leaves its input in the build folder.
# Usage: fuzz_lesson.sh SOURCE_DIR BUILD_DIR SECONDS
set -euo pipefail
src=$1
out=$2
seconds=$3
if ! command -v clang++ > /dev/null; then
  echo "FAIL clang++ not found: bash scripts/install-deps.sh --for-tests installs it"
  exit 1
fi
mkdir -p "$out"
clang++ -std=c++20 -O1 -g -ffp-contract=off -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$src/lesson" -I"$src/engine" -I"$src/kit" \
  "$src/lesson/lesson.cpp" "$src/kit/placeholders.cpp" "$src/tests/fuzz/fuzz_lesson.cpp" \
  -o "$out/fuzz_lesson"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$out/fuzz_lesson" -max_total_time="$seconds" -max_len=700 -timeout=5 \
  -dict="$src/tests/fuzz/lesson.dict" -artifact_prefix="$out/" -print_final_stats=1 \
  "$scratch" "$src/tests/fuzz/lesson_corpus"
