// One rule for a language's voice, whatever the platform lists.
#include <gtest/gtest.h>

#include "voice_choice.h"

namespace waves::ui {
namespace {

TEST(ChooseVoice, ItsCountryThenItsLanguageThenTheDefault) {
  const std::vector<VoiceOffer> offers = {
      {"english", "en-GB", false}, {"american", "en_US", false},   {"portugal", "pt-PT", false},
      {"brazil", "PT-br", false},  {"greek", "el", true},          {"arabic", "ar", false},
  };
  const struct {
    const char* tag;
    int index;
    bool ofTheLanguage;
  } cases[] = {
      {"en-US", 1, true},  // its country, whatever the case or separator
      {"pt-BR", 3, true},  {"pt", 2, true},   // any of the language: the first listed
      {"en", 0, true},     {"el", 4, true},   {"ar", 5, true},
      {"de", 4, false},  // none of the language: the default
      {"zh-CN", 4, false},
  };
  for (const auto& c : cases) {
    const VoiceChoice v = ChooseVoice(offers, c.tag);
    EXPECT_EQ(v.index, c.index) << c.tag;
    EXPECT_EQ(v.ofTheLanguage, c.ofTheLanguage) << c.tag;
  }
  // No default: the first; none at all: none.
  EXPECT_EQ(ChooseVoice({{"a", "fr", false}, {"b", "it", false}}, "de").index, 0);
  EXPECT_EQ(ChooseVoice({}, "en").index, -1);
}

}  // namespace
}  // namespace waves::ui
