/*
 * Reads the text of a PO file into a catalog in one pass, line by line. ReadPo gathers one entry
 * at a time; since nothing in the format marks an entry's end, the entry is handed to Keep when a
 * comment or keyword after its msgstr shows that the next has begun, or when the text ends. Keep
 * then decides whether it becomes a message, header fields or nothing. The first broken line ends
 * the reading, and no partial catalog is returned.
 */
#include "po_catalog.h"

#include <vector>

namespace waves::ui {
namespace {

// One quoted string of a PO line, its escapes undone; nothing if broken.
std::optional<std::string> Unquote(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '"') return std::nullopt;  // a quote inside must be escaped
    if (c == '\\') {
      // A backslash just before the closing quote would escape that quote and leave the string
      // open: in "a\" i is 2 and the size 4, so it is refused.
      if (i + 2 >= s.size()) return std::nullopt;
      switch (s[++i]) {
        case 'n':
          c = '\n';
          break;
        case 't':
          c = '\t';
          break;
        case '"':
          c = '"';
          break;
        case '\\':
          c = '\\';
          break;
        default:
          return std::nullopt;
      }
    }
    out += c;
  }
  return out;
}

struct Entry {
  std::string context, id, translation;
  bool fuzzy = false;
  bool hasId = false, hasTranslation = false;
};

void Keep(const Entry& e, PoCatalog& catalog) {
  if (!e.hasId || e.fuzzy || e.translation.empty()) return;
  if (e.id.empty()) {
    // The header: "Name: value\n" lines.
    std::string_view rest = e.translation;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      // Only the first colon splits the line, so a value may hold colons itself; a line without
      // one is passed over.
      if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        catalog.header[std::string(line.substr(0, colon))] = std::string(value);
      }
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    return;
  }
  // The byte 4 between context and id keeps equal English texts in different contexts apart, so a
  // lookup with a context must build the same key. A later entry with the same key replaces the
  // earlier one.
  catalog.messages[e.context.empty() ? e.id : e.context + '\x04' + e.id] = e.translation;
}

}  // namespace

std::optional<PoCatalog> ReadPo(std::string_view text, PoError* error) {
  PoCatalog catalog;
  Entry entry;
  std::string* open = nullptr;  // the string continuation lines add to
  int number = 0;
  auto fail = [&](const char* what) -> std::optional<PoCatalog> {
    if (error) *error = {number, what};
    return std::nullopt;
  };
  auto finish = [&] {
    Keep(entry, catalog);
    entry = Entry{};
    open = nullptr;
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line == "\r") {
      // A blank line ends the continuation but not the entry: a quoted line after it is an error,
      // while a msgstr may still follow its msgid.
      open = nullptr;
      continue;
    }
    if (line.front() == '#') {
      // Finishing comes before the fuzzy check, because a comment after a msgstr belongs to the
      // next entry; the other order would mark the wrong one.
      if (entry.hasTranslation) finish();
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos)
        entry.fuzzy = true;
      open = nullptr;
      continue;
    }
    if (line.front() == '"') {
      if (!open) return fail("a string continues no msgid or msgstr");
      const auto s = Unquote(line);
      if (!s) return fail("a broken string");
      *open += *s;
      continue;
    }
    const std::size_t space = line.find(' ');
    const std::string_view keyword = line.substr(0, space);
    const auto s = space == std::string_view::npos ? std::nullopt : Unquote(line.substr(space + 1));
    if (!s) return fail("a keyword without a proper string");
    if (keyword == "msgctxt") {
      if (entry.hasTranslation) finish();
      entry.context = *s;
      open = &entry.context;
    } else if (keyword == "msgid") {
      if (entry.hasTranslation) finish();
      if (entry.hasId) return fail("msgid twice in one entry");
      entry.hasId = true;
      entry.id = *s;
      open = &entry.id;
    } else if (keyword == "msgstr") {
      if (!entry.hasId || entry.hasTranslation) return fail("msgstr without its msgid");
      entry.hasTranslation = true;
      entry.translation = *s;
      open = &entry.translation;
    } else {
      return fail("an unknown keyword (plural forms are not used)");
    }
  }
  if (entry.hasId && !entry.hasTranslation) return fail("the last msgid has no msgstr");
  // No line follows the last entry to finish it.
  finish();
  return catalog;
}

}  // namespace waves::ui
