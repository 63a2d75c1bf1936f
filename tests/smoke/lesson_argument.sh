#!/usr/bin/env bash
# The program started from a terminal or a shortcut with a lesson: the lesson
# string or a whole page address opens the simulation window at once; two
# arguments are refused with the usage. Usage: lesson_argument.sh PROGRAM
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  # -noreset: the server stays up between the programs this test starts one
  # after another, instead of starting afresh as the last one leaves.
  exec xvfb-run -a -n 140 -s "-screen 0 1366x768x24 -noreset" bash "$0" --inside "$1"
fi
program=$2
failures=0

# The titles of the program's windows that are on the screen (xwininfo writes
# them in its locale's characters: a Greek title needs UTF-8, also where the
# test runs without a locale).
shown_titles() {
  LC_ALL=C.UTF-8 xwininfo -root -tree | sed -n 's/^ *0x[0-9a-f]* "\([^"]*\)": ("sormelic-waves".*/\1/p' |
    sort -u | tr '\n' '/'
}

opens_simulation() {
  local lesson=$1 titles="" want=${2:-YOU CAN MAKE 2 MEDIA} language=${3:-C}
  LANGUAGE="" LC_ALL="" LANG="$language" QT_QPA_PLATFORM=xcb "$program" "$lesson" > /dev/null 2>&1 &
  local app=$!
  for _ in $(seq 100); do
    titles=$(shown_titles)
    case "$titles" in *"$want"*) break ;; esac
    sleep 0.1
  done
  kill "$app" 2> /dev/null || true
  wait "$app" 2> /dev/null || true
  case "$titles" in
    *"$want"*) echo "ok   '$lesson' ($language) opens: $titles" ;;
    *) echo "FAIL '$lesson' ($language) shows: $titles"; failures=$((failures + 1)) ;;
  esac
}

opens_simulation 'c2=0.10&end=free&frame=110'
opens_simulation 'file:///media/usb/sormelic-waves.html#c1=0.30&graph=on'
# The desktop's language, and a lesson's over it.
opens_simulation 'c2=0.10' 'ΜΠΟΡΕΙΤΕ ΝΑ ΦΤΙΑΞΕΤΕ 2 ΜΕΣΑ' el_GR.UTF-8
opens_simulation 'c2=0.10&lang=fr' 'VOUS POUVEZ CRÉER 2 MILIEUX' el_GR.UTF-8

# A bad lesson opens the designed start (its message in the introduction):
# the introduction alone, no simulation window.
QT_QPA_PLATFORM=xcb "$program" 'c2=9' > /dev/null 2>&1 &
app=$!
titles=""
for _ in $(seq 100); do
  titles=$(shown_titles)
  case "$titles" in *"SORMELIC WAVES"*) break ;; esac
  sleep 0.1
done
sleep 1
titles=$(shown_titles)
kill "$app" 2> /dev/null || true
wait "$app" 2> /dev/null || true
if [ "$titles" = "SORMELIC WAVES/" ]; then
  echo "ok   'c2=9' opens the introduction alone"
else
  echo "FAIL 'c2=9' shows: $titles"
  failures=$((failures + 1))
fi

# --help: the usage on the standard output, nothing else.
set +e
help=$(QT_QPA_PLATFORM=xcb timeout 20 "$program" --help 2> /dev/null)
code=$?
set -e
if [ "$code" -eq 0 ] && grep -q "^usage: sormelic-waves \[LESSON\]" <<< "$help"; then
  echo "ok   --help: the usage, exit 0"
else
  echo "FAIL --help: exit $code, '$help'"
  failures=$((failures + 1))
fi

# Two arguments from a terminal: exit 2 with the usage there, no window.
set +e
usage=$(QT_QPA_PLATFORM=xcb timeout 20 script -qec "'$program' 'c2=0.10' 'end=free'" /dev/null)
code=$?
set -e
if [ "$code" -eq 2 ] && grep -q "^usage: sormelic-waves \[LESSON\]" <<< "$usage"; then
  echo "ok   two arguments in a terminal: exit 2 with the usage"
else
  echo "FAIL two arguments in a terminal: exit $code, '$usage'"
  failures=$((failures + 1))
fi

# From a launcher nobody reads the standard error: the message in a window
# too, and the program ends when it is closed.
QT_QPA_PLATFORM=xcb LANG=C "$program" 'c2=0.10' 'end=free' > /dev/null 2> /tmp/waves-usage.$$ &
app=$!
shown=""
for _ in $(seq 100); do
  shown=$(xdotool search --onlyvisible --name '^Sormelic Waves$' 2> /dev/null | head -1 || true)
  [ -n "$shown" ] && break
  sleep 0.1
done
[ -n "$shown" ] && xdotool windowfocus --sync "$shown" key Return
set +e
for _ in $(seq 100); do kill -0 "$app" 2> /dev/null || break; sleep 0.1; done
kill "$app" 2> /dev/null
wait "$app"
code=$?
set -e
if [ -n "$shown" ] && [ "$code" -eq 2 ] && grep -q "^usage:" /tmp/waves-usage.$$; then
  echo "ok   two arguments from a launcher: a window says so, exit 2"
else
  echo "FAIL two arguments from a launcher: window '$shown', exit $code"
  failures=$((failures + 1))
fi
rm -f /tmp/waves-usage.$$
exit $((failures > 0))
