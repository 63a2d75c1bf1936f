#!/usr/bin/env bash
# The engine compiled to WebAssembly gives the desktop's frames to the last
# bit: chain-trace under node against the native chain-trace, byte for byte.
# Usage: chain_trace_wasm.sh NATIVE_CHAIN_TRACE WASM_CHAIN_TRACE_JS
set -euo pipefail
native=$1
wasm=$2
# A hand's path: to the right over 20 frames, held, back past rest.
hand=$(mktemp --suffix=.csv)
awk 'BEGIN { print "frame,displacement"; for (f = 0; f <= 600; ++f)
  print f "," (f < 20 ? 1.5 * f : f < 80 ? 30 : f < 95 ? 30 - 4 * (f - 80) : -30) }' > "$hand"
configurations=(
  ""                                              # the design values, fixed end
  "--end free"                                    # the design values, free end
  "--c1 1 --c2 200 --amplitude -20 --end free"    # the extreme coefficients, compressed
  "--c1 200 --c2 1 --amplitude 20 --end fixed"
  "--c1 30 --c2 30 --amplitude -9 --end fixed"    # one medium, negative amplitude
  "--frequency 150 --damping 2 --end open"        # a wave: the drive's sines, the damper
  "--hand $hand --frames 600 --c1 30"             # the hand, within its frames
)
failed=0
# Into a file, not a pipe: node writes to a full pipe with EAGAIN, and under
# load the program's output would come out cut short.
out=$(mktemp)
trap 'rm -f "$out" "$hand"' EXIT
for args in "${configurations[@]}"; do
  # shellcheck disable=SC2086
  a=$("$native" $args | sha256sum)
  # shellcheck disable=SC2086
  node "$wasm" $args > "$out"
  b=$(sha256sum < "$out")
  if [ "$a" = "$b" ]; then
    echo "same frames: ${args:-design values} (${a:0:16})"
  else
    echo "FAIL: the frames differ for ${args:-design values}"
    failed=1
  fi
done
exit $failed
