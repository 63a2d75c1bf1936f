#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root, validates what it
# installs for the desktop, and starts the installed program on an X server:
# its introduction window must appear.
set -euo pipefail
build=$1
web_build=${2:-}  # the browser edition's build folder, when the build was given one
scratch=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null || true; kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/package" > "$scratch/cpack.log") || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/package/sormelic-waves_*.deb)
media=$(ls "$scratch"/package/sormelic-waves-sound-speech_*.deb 2> /dev/null || true)
# Read whole outputs before matching: under pipefail, "producer | grep -q"
# fails whenever grep stops reading early and the producer dies of SIGPIPE.
control=$(dpkg-deb -I "$deb")
grep -q "Depends:.*libqt6widgets6" <<< "$control" || { echo "FAIL: no dependency on Qt Widgets"; echo "$control"; exit 1; }
# Sound and speech are recommended, not required: the program's package
# does not depend on what they need.
if grep -Eq "Depends:.*(libpulse|libspeechd)" <<< "$control"; then
  echo "FAIL: the program's package requires sound or speech"; echo "$control"; exit 1
fi
if [ -n "$media" ]; then
  grep -q "Recommends:.*sormelic-waves-sound-speech" <<< "$control" ||
    { echo "FAIL: the program does not recommend its sound and speech"; echo "$control"; exit 1; }
  media_control=$(dpkg-deb -I "$media")
  grep -q "Recommends:.*speech-dispatcher-espeak-ng" <<< "$media_control" ||
    { echo "FAIL: no voices recommended"; echo "$media_control"; exit 1; }
fi
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root
id=org.sormelicwaves.SormelicWaves
for f in usr/bin/sormelic-waves usr/bin/chain-trace usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/icons/hicolor/48x48/apps/$id.png usr/share/icons/hicolor/256x256/apps/$id.png; do
  [ -s "$root/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
if [ -n "$web_build" ]; then
  cmp -s "$web_build/sormelic-waves.html" "$root/usr/share/sormelic-waves/sormelic-waves.html" ||
    { echo "FAIL: the browser edition is not in the package"; exit 1; }
fi
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" > "$scratch/as.log" ||
  { cat "$scratch/as.log"; exit 1; }

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r xvfbpid <&3; xvfb=${xvfbpid#pid }
read -r display <&3
export DISPLAY=:$display

# Starts the installed program with a lesson, waits for the window titled
# $2, and leaves the program running as $app.
start() {
  "$root/usr/bin/sormelic-waves" "$1" > "$scratch/app.log" 2>&1 &
  app=$!
  for _ in $(seq 1 100); do
    windows=$(xwininfo -root -tree 2>/dev/null || true)
    grep -q "\"$2\"" <<< "$windows" && return 0
    kill -0 "$app" 2>/dev/null || { echo "FAIL: the program exited ($1)"; cat "$scratch/app.log"; exit 1; }
    sleep 0.1
  done
  echo "FAIL: no window \"$2\" ($1)"; cat "$scratch/app.log"; exit 1
}
stop() { kill "$app"; wait "$app" 2>/dev/null || true; }
loaded() { grep -c "libsormelic-waves-$1\.so" "/proc/$app/maps" || true; }

start "" "SORMELIC WAVES"
echo "ok: the installed program shows its introduction window"
stop
# Without the sound and speech package: SOUND and SPEAK on from the start,
# and the program runs on.
start "sound=on&speak=on&frame=1" "YOU CAN MAKE 2 MEDIA"
sleep 1
kill -0 "$app" || { echo "FAIL: no sound or speech installed ended the program"; exit 1; }
stop
echo "ok: without its sound and speech the program runs"
if [ -n "$media" ]; then
  dpkg-deb -x "$media" "$root"
  start "frame=1" "YOU CAN MAKE 2 MEDIA"
  [ "$(loaded sound)" -eq 0 ] && [ "$(loaded speech)" -eq 0 ] ||
    { echo "FAIL: sound or speech loaded before they were asked for"; exit 1; }
  stop
  start "sound=on&speak=on&frame=1" "YOU CAN MAKE 2 MEDIA"
  sleep 1
  [ "$(loaded sound)" -gt 0 ] && [ "$(loaded speech)" -gt 0 ] ||
    { echo "FAIL: SOUND and SPEAK did not load their modules"; cat "/proc/$app/maps" | grep -i sormelic; exit 1; }
  stop
  echo "ok: sound and speech are loaded when first asked for, not before"
fi
exit 0
