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
deb=$(ls "$scratch"/package/*.deb)
# Read whole outputs before matching: under pipefail, "producer | grep -q"
# fails whenever grep stops reading early and the producer dies of SIGPIPE.
control=$(dpkg-deb -I "$deb")
grep -q "Depends:.*libqt6widgets6" <<< "$control" || { echo "FAIL: no dependency on Qt Widgets"; echo "$control"; exit 1; }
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
"$root/usr/bin/sormelic-waves" > "$scratch/app.log" 2>&1 &
app=$!
for _ in $(seq 1 100); do
  windows=$(xwininfo -root -tree 2>/dev/null || true)
  if grep -q '"SORMELIC WAVES"' <<< "$windows"; then
    echo "ok: the installed program shows its introduction window"
    exit 0
  fi
  kill -0 "$app" 2>/dev/null || { echo "FAIL: the program exited"; cat "$scratch/app.log"; exit 1; }
  sleep 0.1
done
echo "FAIL: no introduction window"; cat "$scratch/app.log"; exit 1
