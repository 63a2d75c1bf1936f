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
out=$("$trace" --help) && [ -n "$out" ] || { echo "FAIL: --help"; fail=1; }
first=$("$trace" --frames 1 | sed -n 2p)
[ "$first" = "0,0,13.571428619578581,0" ] || { echo "FAIL: first line '$first'"; fail=1; }
lines=$("$trace" --frames 10 --end free --c1 200 --c2 1 --amplitude -20 | wc -l)
[ "$lines" -eq $((1 + 11 * 61)) ] || { echo "FAIL: $lines lines"; fail=1; }
rm -f /tmp/chain-trace-err.$$
exit $fail
