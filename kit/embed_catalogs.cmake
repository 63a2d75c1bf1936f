# Writes the C++ source that carries the translation catalogs into the
# program: each PO file's text as a string, its comments left out (all but
# the "#," flags: a fuzzy translation is not shown). Run as
#   cmake -DPO_DIR=... -DOUTPUT=... -P embed_catalogs.cmake
file(GLOB catalogs "${PO_DIR}/*.po")
list(SORT catalogs)
set(body "")
foreach(po IN LISTS catalogs)
  get_filename_component(name "${po}" NAME_WE)
  string(REPLACE "_" "-" tag "${name}")
  file(READ "${po}" text)
  string(REGEX REPLACE "(^|\n)#[^,\n][^\n]*" "" text "${text}")
  string(REGEX REPLACE "(^|\n)#(\n|$)" "\n" text "${text}")
  string(FIND "${text}" ")po\"" bad)
  if(NOT bad EQUAL -1)
    message(FATAL_ERROR "${po}: a text holds )po\", which ends the embedded string")
  endif()
  string(APPEND body "  if (tag == \"${tag}\") return R\"po(${text})po\";\n")
endforeach()
file(WRITE "${OUTPUT}.new" "// Written by the build from po/*.po: the catalogs compiled in.
#include \"texts.h\"

namespace waves::ui {

std::string_view EmbeddedCatalog([[maybe_unused]] std::string_view tag) {
${body}  return {};
}

}  // namespace waves::ui
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
