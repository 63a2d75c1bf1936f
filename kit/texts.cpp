/*
 * Keeps the table of languages, chooses one from a user's preferences and turns English texts into
 * it. A Texts holds a pointer to its language and a view of that language's catalog; tr finds the
 * English text's index in the template and reads the translation at the same index, so the two
 * lists must keep one order. trFormat fills placeholders after that lookup. The pseudo-language
 * passes by the catalogs and is made from the English text by Pseudo.
 */
#include "texts.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace waves::ui {
namespace {

// The program's languages, English first (the texts' own). A language is a
// line here and its catalog in po/; nothing counts them.
constexpr Language kLanguages[] = {
    {"en", "English", ".", false, true},
    {"el", "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", ",", false, true},
    {"es", "Espa\u00f1ol", ",", false, true},
    {"fr", "Fran\u00e7ais", ",", false, true},
    {"de", "Deutsch", ",", false, true},
    {"pt-BR", "Portugu\u00eas (Brasil)", ",", false, true},
    {"it", "Italiano", ",", false, true},
    {"tr", "T\u00fcrk\u00e7e", ",", false, true},
    {"ar", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629", ".", true, true},
    {"zh-CN", "\u7b80\u4f53\u4e2d\u6587", ".", false, true},
    {"en-XA", "[\u0118\u00f1\u011d\u0142\u00ee\u0161\u0125]", ".", false, false},
};

// ASCII letters only, whatever the locale; other bytes pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Takes '_' and '-' as equal, so "pt_BR" matches "pt-BR".
bool SameTag(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] == '_' ? '-' : Lower(a[i]);
    const char y = b[i] == '_' ? '-' : Lower(b[i]);
    if (x != y) return false;
  }
  return true;
}

// "zh-Hans-CN" gives "zh"; a tag without a separator is returned whole, as substr takes npos to
// mean the rest.
std::string_view FirstPart(std::string_view tag) { return tag.substr(0, tag.find_first_of("-_")); }

// The accented look-alike of an ASCII letter, as UTF-8; the letter if none.
std::string_view Accented(char c) {
  static constexpr std::array<std::string_view, 26> kLower = {
      "\u00e1", "\u0183", "\u00e7", "\u00f0", "\u00e9", "\u0192", "\u011d", "\u0125", "\u00ee",
      "\u0135", "\u0137", "\u013c", "\u0271", "\u00f1", "\u00f6", "\u00fe", "\u01eb", "\u0155",
      "\u0161", "\u0163", "\u00fb", "\u1e7d", "\u0175", "\u1e8b", "\u00fd", "\u017e"};
  static constexpr std::array<std::string_view, 26> kUpper = {
      "\u00c5", "\u0181", "\u00c7", "\u00d0", "\u00c9", "\u0191", "\u011c", "\u0124", "\u00ce",
      "\u0134", "\u0136", "\u013b", "\u1e3e", "\u00d1", "\u00d6", "\u00de", "\u01ea", "\u0154",
      "\u0160", "\u0162", "\u00db", "\u1e7c", "\u0174", "\u1e8a", "\u00dd", "\u017d"};
  if (c >= 'a' && c <= 'z') return kLower[static_cast<std::size_t>(c - 'a')];
  if (c >= 'A' && c <= 'Z') return kUpper[static_cast<std::size_t>(c - 'A')];
  // Empty tells Pseudo to copy the byte as it is.
  return {};
}

}  // namespace

std::span<const Language> Languages() { return kLanguages; }

// Finds unlisted languages too, which MatchLanguage skips; null for an unknown tag.
const Language* FindLanguage(std::string_view tag) {
  for (const Language& l : kLanguages) {
    if (SameTag(l.tag, tag)) return &l;
  }
  return nullptr;
}

// Each preference is tried exactly and then by first part before the next one is looked at:
// "pt-PT", "fr" gives "pt-BR", although French would match exactly.
const Language& MatchLanguage(const std::vector<std::string>& preferred) {
  for (const std::string& want : preferred) {
    for (const Language& l : kLanguages) {
      if (l.listed && SameTag(l.tag, want)) return l;
    }
    for (const Language& l : kLanguages) {
      if (l.listed && SameTag(FirstPart(l.tag), FirstPart(want))) return l;
    }
  }
  return kLanguages[0];
}

Texts::Texts() : Texts(kLanguages[0]) {}

// Keeps the address of the language, which must outlive this object; the entries of the table are
// static and do.
Texts::Texts(const Language& language) : language_(&language), messages_(Catalog(language.tag)) {}

// A few hundred comparisons of short texts: a window relabelled asks for a hundred texts,
// a frame's read-outs for a handful.
std::string Texts::tr(std::string_view english) const {
  if (language_->tag == "en-XA") return Pseudo(english);
  const std::span<const std::string_view> all = CatalogEnglish();
  // Bounded by both lists, as a language without a catalog has no messages; the loop then does not
  // run and the English is returned.
  for (std::size_t i = 0; i < all.size() && i < messages_.size(); ++i) {
    // An empty translation counts as missing.
    if (all[i] == english && !messages_[i].empty()) return std::string(messages_[i]);
  }
  return std::string(english);
}

std::string Texts::trFormat(std::string_view english,
                            std::initializer_list<std::string_view> args) const {
  // Translated first, so a translation can put "%2$s" before "%1$s".
  return FillFormat(tr(english), std::span<const std::string_view>(args.begin(), args.size()));
}

std::string Texts::trFormat(std::string_view english, const std::vector<std::string>& args) const {
  return FillFormat(tr(english), args);
}

std::string Texts::number(std::string pointed) const {
  std::string out;
  for (const char c : pointed) {
    // Replaces every point, so pass a plain number: "-0.56" becomes "-0,56" in German.
    if (c == '.')
      out += language_->decimalSeparator;
    else
      out += c;
  }
  // In right-to-left text a signed number is read as left-to-right on its
  // own (a left-to-right isolate), so that "-0.56" does not show as "0.56-".
  if (language_->rightToLeft && out.find('-') != std::string::npos) {
    return "\u2066" + out + "\u2069";
  }
  return out;
}

std::string Pseudo(std::string_view english) {
  static constexpr std::string_view kFill[] = {"\u00f6\u00f1\u00e9", "\u0163\u0175\u00f6",
                                               "\u0163\u0125\u0155\u00e9\u00e9",
                                               "\u0192\u00f6\u00fb\u0155"};
  std::string out = "[";
  std::size_t letters = 0;
  for (std::size_t i = 0; i < english.size(); ++i) {
    // Zero for a '%' that starts no placeholder, which is then copied like any other character.
    const std::size_t length = english[i] == '%' ? PlaceholderLength(english, i) : 0;
    if (length > 0) {
      out += english.substr(i, length);
      letters += length;
      // The loop's own ++i steps over the last byte.
      i += length - 1;
      continue;
    }
    const std::string_view a = Accented(english[i]);
    out += a.empty() ? std::string(1, english[i]) : std::string(a);
    if ((english[i] & 0xC0) != 0x80) ++letters;  // characters, not bytes
  }
  // 40 % longer, in words a line can break between.
  std::size_t added = 2;
  // The target is 40 % of the letters, rounded up, and the brackets count as 2 of it. Ten letters
  // need 4: one fill word with its space brings added to 6. Up to five letters need no fill.
  for (std::size_t k = 0; added < (letters * 2 + 4) / 5; ++k) {
    const std::string_view word = kFill[k % std::size(kFill)];
    out += ' ';
    out += word;
    // Each fill letter is two bytes in UTF-8, so half the size is its length in characters; a fill
    // word with longer letters would break this count.
    added += 1 + (word.size() / 2);
  }
  return out + "]";
}

}  // namespace waves::ui
