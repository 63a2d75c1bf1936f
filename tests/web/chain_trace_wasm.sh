#!/usr/bin/env bash
# The engine compiled to WebAssembly gives the desktop's frames to the last
# bit: chain-trace under node against the native chain-trace, byte for byte.
# Usage: chain_trace_wasm.sh NATIVE_CHAIN_TRACE WASM_CHAIN_TRACE_JS
set -euo pipefail
native=$1
wasm=$2
configurations=(
  ""                                              # the design values, fixed end
  "--end free"                                    # the design values, free end
  "--c1 1 --c2 200 --amplitude -20 --end free"    # the extreme coefficients, compressed
  "--c1 200 --c2 1 --amplitude 20 --end fixed"
  "--c1 30 --c2 30 --amplitude -9 --end fixed"    # one medium, negative amplitude
  "--frequency 150 --damping 2 --end open"        # a wave: the drive's sines, the damper
)
failed=0
# Into a file, not a pipe: node writes to a full pipe with EAGAIN, and under
# load the program's output would come out cut short.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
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
