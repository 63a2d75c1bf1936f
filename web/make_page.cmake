# Puts the program's script into the page's shell: SCRIPT into SHELL, as PAGE.
file(READ "${SCRIPT}" script)
# A "</script" inside the script would end the page's script element.
string(REPLACE "</script" "<\\/script" script "${script}")
file(READ "${SHELL}" shell)
# The shell's style without its comments and spaces: every student downloads it.
string(REGEX MATCH "<style>.*</style>" style "${shell}")
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" small "${style}")
string(REGEX REPLACE "[ \n]+" " " small "${small}")
string(REGEX REPLACE " ?([{};:,>]) ?" "\\1" small "${small}")
string(REPLACE "${style}" "${small}" shell "${shell}")
string(REPLACE "{{{ SCRIPT }}}" "${script}" page "${shell}")
file(WRITE "${PAGE}" "${page}")
