#!/usr/bin/env bash
# A school's build without the sound server's and speech-dispatcher's
# client libraries: CMake configures the program without its sound and speech
# modules and says so. (The program built then is the same one the package
# test starts without its sound and speech package installed.)
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source" -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWAVES_BUILD_TESTS=OFF \
  -DWAVES_BUILD_BENCH=OFF -DWAVES_NO_SOUND=ON -DWAVES_NO_SPEECH=ON > "$scratch/configure.log" ||
  { cat "$scratch/configure.log"; exit 1; }
grep -q "Sound: none" "$scratch/configure.log" || { echo "FAIL: sound not reported absent"; exit 1; }
grep -q "Speech: none" "$scratch/configure.log" || { echo "FAIL: speech not reported absent"; exit 1; }
targets=$(cmake --build "$scratch" --target help)
grep -q "sormelic-waves:" <<< "$targets" || { echo "FAIL: no program to build"; exit 1; }
if grep -q "sormelic-waves-s" <<< "$targets"; then echo "FAIL: a media module is still built"; exit 1; fi
echo "ok: configured without sound and speech"
