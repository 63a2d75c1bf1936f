#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace waves::ui {

// A voice a platform offers: its name, its language tag ("en-US", "el",
// "pt_BR"; any case) and whether it is the platform's default.
struct VoiceOffer {
  std::string name;
  std::string language;
  bool isDefault = false;
};

struct VoiceChoice {
  int index = -1;  // into the offers; -1: there are none
  bool ofTheLanguage = false;
};

// The voice for a language, the same on every platform: one of its country
// ("pt-BR" for "pt-BR"), else any of its language ("pt-PT" for "pt-BR"),
// else the default (else the first), not of the language.
VoiceChoice ChooseVoice(const std::vector<VoiceOffer>& offers, std::string_view tag);

}  // namespace waves::ui
