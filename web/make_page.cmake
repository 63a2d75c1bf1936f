# Puts the program's script into the page's shell: SCRIPT into SHELL, as PAGE.
file(READ "${SCRIPT}" script)
# A "</script" inside the script would end the page's script element.
string(REPLACE "</script" "<\\/script" script "${script}")
file(READ "${SHELL}" shell)
string(REPLACE "{{{ SCRIPT }}}" "${script}" page "${shell}")
file(WRITE "${PAGE}" "${page}")
