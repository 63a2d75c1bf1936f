#!/usr/bin/env bash
# Measures the program on a 1920 x 1080 Xvfb screen, side by side with an
# empty Qt Widgets window and with a naive full-window repaint:
#   start-up, the pace of the animation, CPU of program + X server, memory.
# usage: bench/measure.sh BUILD_DIR [--quick]
set -euo pipefail
build=${1:?usage: measure.sh BUILD_DIR [--quick]}
quick=${2:-}
probe=$build/bench/animation-probe
empty=$build/bench/empty-window
runs=10; cpu_seconds=20; pace_seconds=60; histories=4
if [ "$quick" = "--quick" ]; then runs=2; cpu_seconds=2; pace_seconds=2; histories=2; fi

exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r xvfb_pid <&3; xvfb_pid=${xvfb_pid#pid }
read -r display <&3
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
export DISPLAY=:$display QT_QPA_PLATFORM=xcb

figure() { sed -n "s/^$1 //p"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
xvfb_cpu() { awk '{print ($14+$15)/100}' "/proc/$xvfb_pid/stat"; }
ms_since() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b-a)/1e6}'; }

echo "== start-up ($runs alternating runs each)"
: > /tmp/waves-empty.$$; : > /tmp/waves-program.$$; : > /tmp/waves-next.$$
for ((i = 0; i < runs; i++)); do
  t0=$(date +%s%N); out=$("$empty"); ms_since "$t0" "$(figure exposed_realtime_ns <<<"$out")" >> /tmp/waves-empty.$$; echo >> /tmp/waves-empty.$$
  t0=$(date +%s%N); out=$("$probe" --startup)
  ms_since "$t0" "$(figure exposed_realtime_ns <<<"$out")" >> /tmp/waves-program.$$; echo >> /tmp/waves-program.$$
  figure next_to_painted_ms <<<"$out" >> /tmp/waves-next.$$
done
e=$(median < /tmp/waves-empty.$$); p=$(median < /tmp/waves-program.$$); n=$(median < /tmp/waves-next.$$)
echo "empty window to exposed, median ms: $e"
echo "program to introduction exposed, median ms: $p (ratio $(awk -v p="$p" -v e="$e" 'BEGIN {printf "%.2f", p/e}'), target <= 1.3)"
echo "NEXT to simulation window painted, median ms: $n (target <= 50)"
rm -f /tmp/waves-empty.$$ /tmp/waves-program.$$ /tmp/waves-next.$$

for mode in --run --run-naive; do
  echo "== animation, $mode, ${cpu_seconds}s"
  x0=$(xvfb_cpu); out=$("$probe" "$mode" "$cpu_seconds"); x1=$(xvfb_cpu)
  echo "$out"
  awk -v p="$(figure program_cpu_seconds <<<"$out")" -v x="$(awk -v a="$x0" -v b="$x1" 'BEGIN {print b-a}')" \
      -v s="$(figure seconds <<<"$out")" \
      'BEGIN {printf "cpu_program_plus_x_server_percent_of_one_core %.2f (program %.2f s, X server %.2f s; target <= 3)\n", 100*(p+x)/s, p, x}'
done

echo "== animation with two probes (their read-out and time graph), ${cpu_seconds}s"
x0=$(xvfb_cpu); out=$(WAVES_PROBE_PROBES=17,30 "$probe" --run "$cpu_seconds"); x1=$(xvfb_cpu)
echo "$out" | grep -E "ticks_per_second|longest|painted|program_cpu"
awk -v p="$(figure program_cpu_seconds <<<"$out")" -v x="$(awk -v a="$x0" -v b="$x1" 'BEGIN {print b-a}')" \
    -v s="$(figure seconds <<<"$out")" \
    'BEGIN {printf "cpu_with_probes_program_plus_x_server_percent_of_one_core %.2f (program %.2f s, X server %.2f s; beside the run without probes above)\n", 100*(p+x)/s, p, x}'

echo "== animation with SPEAK and SOUND on (events said, a tone a tick), ${cpu_seconds}s"
x0=$(xvfb_cpu); out=$(WAVES_PROBE_ALOUD=1 "$probe" --run "$cpu_seconds"); x1=$(xvfb_cpu)
echo "$out" | grep -E "ticks_per_second|longest|painted|program_cpu"
awk -v p="$(figure program_cpu_seconds <<<"$out")" -v x="$(awk -v a="$x0" -v b="$x1" 'BEGIN {print b-a}')" \
    -v s="$(figure seconds <<<"$out")" \
    'BEGIN {printf "cpu_aloud_program_plus_x_server_percent_of_one_core %.2f (program %.2f s, X server %.2f s; beside the run with both off above)\n", 100*(p+x)/s, p, x}'

rounds=5; round_seconds=10
[ "$quick" = "--quick" ] && { rounds=1; round_seconds=2; }
echo "== CPU beside a 60 Hz window moving one bar, $rounds rounds of ${round_seconds}s each"
: > /tmp/waves-ratio.$$
for ((i = 0; i < rounds; i++)); do
  x0=$(xvfb_cpu); out=$("$probe" --run "$round_seconds"); x1=$(xvfb_cpu)
  prog=$(awk -v p="$(figure program_cpu_seconds <<<"$out")" -v a="$x0" -v b="$x1" 'BEGIN {print p+b-a}')
  x0=$(xvfb_cpu); out=$("$empty" --one-bar "$round_seconds"); x1=$(xvfb_cpu)
  bar=$(awk -v p="$(figure program_cpu_seconds <<<"$out")" -v a="$x0" -v b="$x1" 'BEGIN {print p+b-a}')
  echo "round $((i + 1)): program + X server $prog s, one bar + X server $bar s"
  awk -v p="$prog" -v b="$bar" 'BEGIN {printf "%.3f\n", (b > 0 ? p/b : 0)}' >> /tmp/waves-ratio.$$
done
echo "cpu_ratio_to_one_bar_median $(median < /tmp/waves-ratio.$$) (target <= 2)"
rm -f /tmp/waves-ratio.$$

echo "== pace over ${pace_seconds}s"
"$probe" --run "$pace_seconds" | grep -E "ticks|intervals|longest|painted|clock"

echo "== memory through $histories histories"
"$probe" --soak "$histories"
echo "empty window peak_resident_kb $("$empty" | figure peak_resident_kb)"
