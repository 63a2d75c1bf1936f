# Writes the C++ source that carries the translation catalogs into the
# program: the template's English messages once, in its order, and for each
# language its translations in the same order ("" where it has none, and for
# a fuzzy entry: a guess is not shown). PO strings are C++ strings already:
# their escapes are C's. Run as
#   cmake -DPO_DIR=... -DOUTPUT=... -P embed_catalogs.cmake
cmake_minimum_required(VERSION 3.22)

# The entries of a PO file as variables <prefix>_count, <prefix>_id_N and
# <prefix>_str_N (each a quoted C string, continuation lines joined).
# Searched with string(FIND), not split into lists: a text may hold ';'.
function(read_po file prefix)
  file(READ "${file}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "\"\n[ \t]*\"" "" text "${text}")
  set(n 0)
  string(APPEND text "\n\n")
  while(TRUE)
    string(FIND "${text}" "\n\n" end)
    if(end EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${end} entry)
    math(EXPR next "${end} + 2")
    string(SUBSTRING "${text}" ${next} -1 text)
    string(REGEX MATCH "(^|\n)msgid (\"[^\n]*\")" id "${entry}")
    set(id "${CMAKE_MATCH_2}")
    string(REGEX MATCH "(^|\n)msgstr (\"[^\n]*\")" str "${entry}")
    set(str "${CMAKE_MATCH_2}")
    if(id STREQUAL "" OR id STREQUAL "\"\"")
      continue()
    endif()
    if(entry MATCHES "(^|\n)#,[^\n]*fuzzy")
      set(str "\"\"")
    endif()
    set(${prefix}_id_${n} "${id}" PARENT_SCOPE)
    set(${prefix}_str_${n} "${str}" PARENT_SCOPE)
    math(EXPR n "${n} + 1")
  endwhile()
  set(${prefix}_count ${n} PARENT_SCOPE)
endfunction()

read_po("${PO_DIR}/sormelic-waves.pot" pot)
set(english "")
foreach(i RANGE 1 ${pot_count})
  math(EXPR k "${i} - 1")
  string(APPEND english "    ${pot_id_${k}},\n")
  string(MD5 key "${pot_id_${k}}")
  set(index_${key} ${k})
endforeach()

file(GLOB catalogs "${PO_DIR}/*.po")
list(SORT catalogs)
set(tables "")
set(lookup "")
foreach(po IN LISTS catalogs)
  get_filename_component(name "${po}" NAME_WE)
  string(REPLACE "_" "-" tag "${name}")
  string(MAKE_C_IDENTIFIER "k_${name}" table)
  read_po("${po}" cat)
  foreach(i RANGE 1 ${pot_count})
    math(EXPR k "${i} - 1")
    set(slot_${k} "\"\"")
  endforeach()
  if(cat_count GREATER 0)
    foreach(i RANGE 1 ${cat_count})
      math(EXPR k "${i} - 1")
      string(MD5 key "${cat_id_${k}}")
      if(DEFINED index_${key})
        set(slot_${index_${key}} "${cat_str_${k}}")
      endif()
    endforeach()
  endif()
  set(body "")
  foreach(i RANGE 1 ${pot_count})
    math(EXPR k "${i} - 1")
    string(APPEND body "    ${slot_${k}},\n")
  endforeach()
  string(APPEND tables "constexpr std::string_view ${table}[] = {\n${body}};\n")
  string(APPEND lookup "  if (tag == \"${tag}\") return ${table};\n")
endforeach()

file(WRITE "${OUTPUT}.new" "// Written by the build from po/: the catalogs compiled in.
#include \"texts.h\"

namespace waves::ui {
namespace {

constexpr std::string_view kEnglish[] = {
${english}};
${tables}
}  // namespace

std::span<const std::string_view> CatalogEnglish() { return kEnglish; }

std::span<const std::string_view> Catalog([[maybe_unused]] std::string_view tag) {
${lookup}  return {};
}

}  // namespace waves::ui
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
