#!/usr/bin/env bash
# Both windows under a real window manager lie wholly inside the screen,
# frame and title bar included. Usage: frame_test.sh OPEN_WINDOWS_BINARY
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -n 120 -s "-screen 0 1366x768x24 -noreset" bash "$0" --inside "$1"
fi
program=$2
openbox > /dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  out=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
  case "$out" in *"window id"*) break ;; esac
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$program" 20 > /dev/null 2>&1 &
app=$!
trap 'kill $app $wm 2> /dev/null || true' EXIT

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')

# Prints "title left top right bottom" of the frame of every window of the program.
frames() {
  local tree id title x y w h ext l r t b
  tree=$(xwininfo -root -tree)
  while read -r id title; do
    info=$(xwininfo -id "$id")
    x=$(awk '/Absolute upper-left X:/{print $4}' <<< "$info")
    y=$(awk '/Absolute upper-left Y:/{print $4}' <<< "$info")
    w=$(awk '/Width:/{print $2}' <<< "$info")
    h=$(awk '/Height:/{print $2}' <<< "$info")
    ext=$(xprop -id "$id" _NET_FRAME_EXTENTS)
    case "$ext" in *=*) ;; *) continue ;; esac  # not framed yet
    IFS=', ' read -r l r t b <<< "${ext#*= }"
    echo "$title $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
  done < <(sed -n 's/^ *\(0x[0-9a-f]*\) "\(SORMELIC WAVES\|YOU CAN MAKE 2 MEDIA\)".*/\1 \2/p' <<< "$tree" |
             sed 's/ /_/2g')
}

# The frames settle once the window manager has framed both windows.
result=""
for _ in $(seq 100); do
  result=$(frames)
  inside=0
  while read -r title left top right bottom; do
    [ -n "$title" ] || continue
    if [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_w" ] &&
       [ "$bottom" -le "$screen_h" ]; then
      inside=$((inside + 1))
    fi
  done <<< "$result"
  [ "$inside" -eq 2 ] && break
  sleep 0.1
done
echo "screen ${screen_w}x${screen_h}; frames (left top right bottom):"
echo "$result"
count=$(grep -c . <<< "$result" || true)
if [ "$count" -ne 2 ] || [ "$inside" -ne 2 ]; then
  echo "FAIL: both windows' frames must lie inside the screen"
  exit 1
fi
echo "ok"
