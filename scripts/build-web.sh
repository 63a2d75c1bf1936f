#!/usr/bin/env bash
# Builds the browser edition from the same CMake tree under Emscripten, in
# the build folder build/web: build/web/sormelic-waves.html (one self-contained page, the program compiled
# to WebAssembly inside it) and build/web/chain-trace.js (the engine's
# chain-trace for node). Needs Debian's emscripten, uglifyjs and zopfli (the test
# script installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's em++ finds its JavaScript tools (acorn) where Debian's node keeps them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWAVES_WERROR="${WAVES_WERROR:+ON}" > /dev/null
cmake --build build/web -j2
ls -l build/web/sormelic-waves.html build/web/chain-trace.js
