#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace waves::ui {

// The messages of one language, as translators keep them: a PO file, read
// strictly (msgid, msgstr and msgctxt lines, their continuation strings,
// comments; the escapes \" \\ \n \t). The header entry (empty msgid) and
// fuzzy entries are skipped, as msgfmt skips them; an empty translation
// counts as none.
struct PoCatalog {
  std::map<std::string, std::string> messages;  // English -> translation
  std::map<std::string, std::string> header;    // "Language" -> "el", ...
};

// The catalog, or the line and what is wrong with it.
struct PoError {
  int line = 0;
  std::string what;
};
std::optional<PoCatalog> ReadPo(std::string_view text, PoError* error = nullptr);

}  // namespace waves::ui
