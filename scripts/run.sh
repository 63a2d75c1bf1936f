#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DWAVES_BUILD_TESTS=OFF
cmake --build build/release -j2 --target sormelic-waves
exec build/release/app/sormelic-waves
