#!/usr/bin/env bash
# Installs what building and running the program needs, on Debian 12 or
# Ubuntu; with --for-tests also what the tests, the browser edition and the
# measurements need. Only what is missing, with sudo when not root.
set -euo pipefail
packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxkbcommon-dev fonts-liberation
)
if [ "${1:-}" = "--for-tests" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils openbox
    dpkg-dev file desktop-file-utils appstream
    emscripten nodejs chromium chromium-driver python3-selenium
  )
fi
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
