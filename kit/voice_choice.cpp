/*
 * Tries the offers in passes from strict to loose, so an exact tag late in the list beats a
 * same-language one that stands earlier. Both sides are normalized by the same helper before they
 * are compared.
 */
#include "voice_choice.h"

namespace waves::ui {
namespace {

// "pt_BR" and "PT-br" alike: lower case, '-' between the parts.
std::string Plain(std::string_view tag) {
  std::string plain;
  for (const char c : tag) {
    plain += c == '_' ? '-' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return plain;
}

std::string Language(std::string_view tag) {
  const std::string plain = Plain(tag);
  // With no '-', find gives npos and substr keeps the whole tag: "el" stays "el".
  return plain.substr(0, plain.find('-'));
}

}  // namespace

VoiceChoice ChooseVoice(const std::vector<VoiceOffer>& offers, std::string_view tag) {
  const int count = static_cast<int>(offers.size());
  const std::string wanted = Plain(tag);
  for (int i = 0; i < count; ++i) {
    if (Plain(offers[static_cast<std::size_t>(i)].language) == wanted) return {i, true};
  }
  const std::string language = Language(tag);
  for (int i = 0; i < count; ++i) {
    if (Language(offers[static_cast<std::size_t>(i)].language) == language) return {i, true};
  }
  for (int i = 0; i < count; ++i) {
    if (offers[static_cast<std::size_t>(i)].isDefault) return {i, false};
  }
  // An empty list gives -1, so check the index before using it.
  return {count > 0 ? 0 : -1, false};
}

}  // namespace waves::ui
