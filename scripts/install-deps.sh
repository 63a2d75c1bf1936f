#!/usr/bin/env bash
# Installs what building and running the program needs, on Debian 12 or
# Ubuntu; with --for-tests also what the tests, the browser edition and the
# measurements need. Only what is missing, with sudo when not root.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxkbcommon-dev fonts-liberation
  fonts-dejavu-core fonts-wqy-microhei qt6-translations-l10n
  # SOUND and SPEAK (each may be left out: the program then says it has none)
  libpulse-dev pkg-config libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng
)
if [ "${1:-}" = "--for-tests" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils openbox xdotool locales
    dpkg-dev file desktop-file-utils appstream
    emscripten uglifyjs zopfli nodejs default-jre-headless chromium chromium-driver python3-selenium
    firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
    gettext libreoffice-calc-nogui clang libclang-rt-dev sox pulseaudio
  )
fi
npm_tests() {
  # puppeteer-core (drives Debian's Firefox ESR), axe-core and the Nu HTML
  # checker (runs on Debian's Java), at the versions of the lock file; no
  # install script runs, so nothing downloads a browser or a Java.
  [ "${1:-}" = "--for-tests" ] || return 0
  [ -d tests/web/node_modules/puppeteer-core ] && [ -d tests/web/node_modules/axe-core ] &&
    [ -f tests/web/node_modules/vnu-jar/build/dist/vnu.jar ] && return 0
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts)
}
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Two comma-locale systems, for the tests that hold the data's numbers to
# points whatever the system writes.
comma_locales() {
  [ "${1:-}" = "--for-tests" ] || return 0
  local l
  for l in de_DE el_GR; do
    locale -a 2> /dev/null | grep -qix "$l.utf8" || "${sudo[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
  done
}
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
# Debian's npm, unless the machine's node already brings its own.
if [ "${1:-}" = "--for-tests" ] && ! command -v npm > /dev/null; then missing+=(npm); fi
if [ ${#missing[@]} -eq 0 ]; then
  npm_tests "${1:-}"
  comma_locales "${1:-}"
  exit 0
fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
npm_tests "${1:-}"
comma_locales "${1:-}"
