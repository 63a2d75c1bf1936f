#!/usr/bin/env bash
# Builds the browser edition: one self-contained HTML file with the program
# compiled to WebAssembly inside it, build/web/sormelic-waves.html, and the
# engine's chain-trace for node, build/web/chain-trace.js.
# Needs Debian's emscripten (the test script installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/web
mkdir -p "$out"
# Debian's em++ finds its JavaScript tools (acorn) where Debian's node keeps them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
flags=(-std=c++20 -O2 -ffp-contract=off -fno-fast-math -Wall -Wextra -Wpedantic
       ${WAVES_WERROR:+-Werror} -Iengine -Iui -Iweb -Itools -Itools/helpers)
engine=(engine/chain_derivative.cpp engine/rkf_step.cpp engine/stage_stepper.cpp
        engine/pulse.cpp engine/chain_setup.cpp engine/frame_advance.cpp)
ui=(ui/format_value.cpp ui/graph.cpp ui/intro_window.cpp ui/lesson_tools.cpp ui/program.cpp
    ui/readouts.cpp ui/set_up_chain.cpp ui/simulation_window.cpp)
exported=_main,_waves_event,_waves_frame,_waves_closed,_waves_resized,_waves_key,_waves_clock

em++ "${flags[@]}" -DWAVES_STRICT_HANDLES "${engine[@]}" "${ui[@]}" web/web_form.cpp web/main.cpp \
  --pre-js web/waves_dom.js -sENVIRONMENT=web -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1 \
  -sEXPORTED_FUNCTIONS="$exported" -sEXIT_RUNTIME=0 -sMALLOC=emmalloc -Os -o "$out/program.js"

# The page: its own shell with the script inside (Emscripten's HTML step is
# not used), so that one file holds everything and runs from file://.
python3 - "$out/program.js" web/shell.html "$out/sormelic-waves.html" <<'PY'
import sys
script = open(sys.argv[1], encoding="utf-8").read().replace("</script", "<\\/script")
shell = open(sys.argv[2], encoding="utf-8").read()
open(sys.argv[3], "w", encoding="utf-8").write(shell.replace("{{{ SCRIPT }}}", script))
PY
rm -f "$out/program.js"

em++ "${flags[@]}" "${engine[@]}" tools/chain_trace_main.cpp tools/trace_options.cpp \
  tools/trace_run.cpp -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 \
  -sALLOW_MEMORY_GROWTH=1 -o "$out/chain-trace.js"

ls -l "$out/sormelic-waves.html" "$out/chain-trace.js"
