#!/usr/bin/env bash
# chain-trace from the outside: exit status, and nothing on stdout on an error.
set -u
trace=$1
fail=0
check_bad() {
  local out err status
  out=$("$trace" "$@" 2>/tmp/chain-trace-err.$$); status=$?
  err=$(cat /tmp/chain-trace-err.$$)
  if [ "$status" -ne 2 ] || [ -n "$out" ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || [ -z "$err" ]; then
    echo "FAIL: chain-trace $* -> status $status, stdout '${out:0:60}', stderr '$err'"; fail=1
  fi
}
check_bad --c1 0
check_bad --c2 abc
check_bad --amplitude 5junk
check_bad --end sideways
check_bad --frames
check_bad --colour red
# A hand's path from a file: particle 59 where the file has it, from its place
# at rest; a file that cannot be opened, or a row that is wrong, is an error.
hand=/tmp/chain-trace-hand.$$.csv
printf 'frame,displacement\n0,0\n1,0.5\n2,1\n' > "$hand"
rows=$("$trace" --hand "$hand" --frames 3 | grep '^[0-3],59,' | tr '\n' ' ')
[ "$rows" = "0,59,814.28571717471425,0 1,59,814.78571717471425,0.5 2,59,815.28571717471425,0.5 3,59,815.28571717471425,0 " ] ||
  { echo "FAIL: --hand gave '$rows'"; fail=1; }
check_bad --hand /nonexistent/hand.csv
check_bad --hand "$hand" --frequency 150
printf 'frame,displacement\n0,0\n2,1\n' > "$hand"
check_bad --hand "$hand"
rm -f "$hand"
out=$("$trace" --help) && [ -n "$out" ] || { echo "FAIL: --help"; fail=1; }
first=$("$trace" --frames 1 | sed -n 2p)
[ "$first" = "0,0,13.571428619578581,0" ] || { echo "FAIL: first line '$first'"; fail=1; }
lines=$("$trace" --frames 10 --end free --c1 200 --c2 1 --amplitude -20 | wc -l)
[ "$lines" -eq $((1 + 11 * 61)) ] || { echo "FAIL: $lines lines"; fail=1; }
# The measurement: five lines, exit 0; a number only where one was measured.
measured=$("$trace" --measure); status=$?
expected="predicted A1/A0 -0.420 B1/A0 0.580
measured A1/A0 -0.420 B1/A0 0.580 (frames 115-215)
measured stretch reflected 0.524 transmitted 1.267; continuum 0.420 1.420
measured speed c1 0.219 c2 0.554 particles per frame; predicted 0.224 0.548
energy medium 1 0.742 medium 2 0.258 (frame 215); continuum 0.823 0.177; total kept to 6.0e-06 of itself over 3500 frames"
[ "$status" -eq 0 ] && [ "$measured" = "$expected" ] || { echo "FAIL: --measure gave '$measured'"; fail=1; }
long=$("$trace" --measure --c1 200 --c2 1 --end free)
case "$long" in
  *"measured: not measurable ("*")"*"measured speed: not measurable ("*"energy: not measurable ("*) ;;
  *) echo "FAIL: --measure --c1 200 --c2 1 gave '$long'"; fail=1 ;;
esac
"$trace" --energy --measure >/dev/null 2>&1 && { echo "FAIL: --energy with --measure accepted"; fail=1; }
# A wave's measurement: each medium's wavelength beside the chain's theory and
# the continuum's, the left medium above its cutoff, the resonances, and a
# lesson's source, frequency, damping and open end taken as the options say;
# an open end's share sent back.
wave=$("$trace" --frequency 500 --damping 10 --frames 1500 --measure)
case "$wave" in
  "wave 5.00 Hz, the same in both media"*"medium 1: highest 4.27 Hz; cannot carry 5.00 Hz"*"medium 2: highest 10.46 Hz; wavelength "*" measured, 6.304 chain, 6.573 continuum"*"resonances (particle 59 held): 0.1858 0.3854 0.5565"*"energy over frames 0-1500: drive gave "*) ;;
  *) echo "FAIL: --frequency 500 --measure gave '$wave'"; fail=1 ;;
esac
[ "$("$trace" --lesson 'source=wave&frequency=5&damping=0.010&end=open&frame=1500' --measure | sed 1,3d | head -1)" = \
  "open end: nothing of 5.00 Hz reaches it; no resonances listed" ] ||
  { echo "FAIL: a wave lesson's open end"; fail=1; }
[ "$("$trace" --lesson 'source=wave&frequency=2&damping=0.002&frame=300')" = "$("$trace" --frequency 200 --damping 2 --frames 300)" ] ||
  { echo "FAIL: a wave lesson is not the wave's options"; fail=1; }
[ "$("$trace" --c1 30 --c2 30 --end open --frequency 200 --frames 10 --measure | sed -n 4p)" = \
  "open end: sends back 0.096 of the amplitude at 2.00 Hz; no resonances listed" ] ||
  { echo "FAIL: the open end's share at 2 Hz"; fail=1; }
"$trace" --frequency 3001 >/dev/null 2>&1 && { echo "FAIL: --frequency 3001 accepted"; fail=1; }
rm -f /tmp/chain-trace-err.$$
exit $fail
