# Puts the program's script into the page's shell: SCRIPT into SHELL, as PAGE.
# Every student downloads the page: the script, its names shortened by MINIFY
# (uglifyjs, all but those the page's other scripts and its tests use: Module
# (the program's exports), WavesDom and WavesWasm), and the program's
# WebAssembly are packed together with gzip by pack_wasm.js (run by NODE, with ZOPFLI),
# with a few lines that unpack and run them.
execute_process(COMMAND "${NODE}" "${PACK}" split "${SCRIPT}" "${SCRIPT}.split.js"
                        "${SCRIPT}.wasm" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PACK} could not take the WebAssembly out of ${SCRIPT}")
endif()
execute_process(COMMAND "${MINIFY}" "${SCRIPT}.split.js" --compress passes=2 --mangle --toplevel
                        --mangle reserved=[Module,WavesDom,WavesWasm]
                        -o "${SCRIPT}.min.js"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${MINIFY} could not compress ${SCRIPT}")
endif()
execute_process(COMMAND "${NODE}" "${PACK}" bundle "${SCRIPT}.min.js" "${SCRIPT}.wasm" "${ZOPFLI}"
                OUTPUT_VARIABLE script RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PACK} could not pack ${SCRIPT}")
endif()
# A "</script" inside the script would end the page's script element.
string(REPLACE "</script" "<\\/script" script "${script}")
file(READ "${SHELL}" shell)
# The shell's style without its comments and spaces: every student downloads it.
string(REGEX MATCH "<style>.*</style>" style "${shell}")
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" small "${style}")
string(REGEX REPLACE "[ \n]+" " " small "${small}")
string(REGEX REPLACE " ?([{};:,>]) ?" "\\1" small "${small}")
string(REPLACE "${style}" "${small}" shell "${shell}")
# The program's icon, drawn for a browser's tab, as the page's own address.
file(READ "${ICON}" icon)
string(REPLACE "\n" "" icon "${icon}")
string(REPLACE "#" "%23" icon "${icon}")
string(REPLACE "<" "%3C" icon "${icon}")
string(REPLACE ">" "%3E" icon "${icon}")
string(REPLACE " " "%20" icon "${icon}")
string(REPLACE "{{{ ICON }}}" "${icon}" shell "${shell}")
string(REPLACE "{{{ SCRIPT }}}" "${script}" page "${shell}")
file(WRITE "${PAGE}" "${page}")
