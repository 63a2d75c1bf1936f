#!/usr/bin/env bash
# Takes the README's screenshots: the real windows on a 1280 x 1024 Xvfb
# screen, by the project's own screen test.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/screenshots -G Ninja -DCMAKE_BUILD_TYPE=Release -DWAVES_BUILD_TESTS=ON > /dev/null
cmake --build build/screenshots -j2 --target screen_smoke
mkdir -p docs
WAVES_SCREENSHOTS=$PWD/docs xvfb-run -a -s "-screen 0 1280x1024x24" \
  env QT_QPA_PLATFORM=xcb build/screenshots/tests/smoke/screen_smoke
ls docs/*.png
