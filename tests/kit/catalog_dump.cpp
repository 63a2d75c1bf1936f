// Writes what the program carries of one language as a PO file, for the
// translators' own tools to compare with the PO file it was built from: the
// build's reader of PO files is then held to gettext's.
// Usage: catalog-dump TAG
#include <cstdio>
#include <string>
#include <string_view>

#include "texts.h"

namespace {

std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace waves::ui;
  if (argc != 2 || FindLanguage(argv[1]) == nullptr) {
    std::fprintf(stderr, "usage: catalog-dump TAG (a language the program has)\n");
    return 2;
  }
  const auto english = CatalogEnglish();
  const auto translated = Catalog(FindLanguage(argv[1])->tag);
  std::printf("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n");
  for (std::size_t i = 0; i < english.size() && i < translated.size(); ++i) {
    if (translated[i].empty()) continue;
    std::printf("\nmsgid %s\nmsgstr %s\n", Quoted(english[i]).c_str(),
                Quoted(translated[i]).c_str());
  }
  return 0;
}
