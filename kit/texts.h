#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "placeholders.h"

namespace waves::ui {

// A language the program speaks. `tag` as a browser and a lesson string give
// it (BCP 47: "el", "pt-BR"); `ownName` as its speakers write it, for the
// list a student picks from.
struct Language {
  std::string_view tag;
  std::string_view ownName;
  std::string_view decimalSeparator;  // "," in most of Europe
  bool rightToLeft = false;
  bool listed = true;  // the pseudo-language is for testing translations only
};

// English first (the texts' source and the default), then every language a
// catalog is compiled in for, then the pseudo-language "en-XA": every text
// accented and 40 % longer, placeholders kept, to show a text that would not
// fit or one the catalogs miss.
std::span<const Language> Languages();
const Language* FindLanguage(std::string_view tag);  // exact, case aside

// The language to speak for a user's preferences, most preferred first, as
// a browser or a desktop gives them ("el-GR", "pt_BR", "zh-Hans-CN"): the
// first that a listed language matches exactly or by its first part
// ("pt-PT" takes "pt-BR", "zh-TW" takes "zh-CN"); English if none does.
const Language& MatchLanguage(const std::vector<std::string>& preferred);

// One language's texts. A message is looked up by its English text, as the
// catalogs key it; a message no catalog has is shown in English.
class Texts {
 public:
  // English.
  Texts();
  explicit Texts(const Language& language);

  const Language& language() const { return *language_; }
  // The message in this language.
  std::string tr(std::string_view english) const;
  // The message with its placeholders filled: "%s" takes the next argument,
  // "%2$s" the second, "%%" is a percent sign.
  std::string trFormat(std::string_view english,
                       std::initializer_list<std::string_view> args) const;
  std::string trFormat(std::string_view english, const std::vector<std::string>& args) const;
  // A number as the read-outs write it, with this language's decimal separator;
  // a signed one kept left to right inside right-to-left text.
  std::string number(std::string pointed) const;

 private:
  const Language* language_;
  std::span<const std::string_view> messages_;  // the catalog's, in the template's order
};

// The pseudo-language's text for an English one.
std::string Pseudo(std::string_view english);

// Marks a text for the catalogs where it is not looked up at once (a table
// of captions): the text itself.
constexpr const char* Msg(const char* english) { return english; }

// The catalogs compiled in: the template's English messages, and a
// language's translations of them in the same order ("" for none; nothing
// for English and a tag without a catalog).
std::span<const std::string_view> CatalogEnglish();
std::span<const std::string_view> Catalog(std::string_view tag);

}  // namespace waves::ui
