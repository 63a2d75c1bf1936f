// The catalogs and the rules around them: filling a
// message's placeholders, matching a user's languages, the pseudo-language,
// wrapping a text as a browser does; and every catalog compiled in complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "texts.h"
#include "widget_rules.h"

namespace waves::ui {
namespace {

TEST(Texts, FillsPlaceholdersInAnyOrder) {
  const struct {
    const char* format;
    std::vector<std::string_view> args;
    const char* filled;
    const char* placeholders;
  } cases[] = {
      {"frame %s", {"110"}, "frame 110", "1"},
      {"%s takes %s", {"c1", "2"}, "c1 takes 2", "1 2"},
      {"%2$s: %1$s", {"a", "b"}, "b: a", "1 2"},
      {"100%% of %s", {"x"}, "100% of x", "1"},
      {"a broken %%-escape in %s", {"q"}, "a broken %-escape in q", "1"},
      {"%s and %s", {"only"}, "only and ", "1 2"},
      {"%5$s", {"a"}, "", "5"},
      {"50%", {}, "50%", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FillFormat(c.format, c.args), c.filled) << c.format;
    EXPECT_EQ(PlaceholdersOf(c.format), c.placeholders) << c.format;
  }
}

TEST(Texts, MatchesTheUsersLanguages) {
  const struct {
    std::vector<std::string> preferred;
    const char* tag;
  } cases[] = {
      {{"el-GR"}, "el"},
      {{"EL"}, "el"},
      {{"pt_BR"}, "pt-BR"},
      {{"pt-PT", "en"}, "pt-BR"},
      {{"zh-Hans-CN"}, "zh-CN"},
      {{"ja", "de-AT"}, "de"},
      {{"en-GB", "el"}, "en"},
      {{"ko"}, "en"},
      {{}, "en"},
      {{"en-XA"}, "en"},  // the pseudo-language only by name, never from a system
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchLanguage(c.preferred).tag, c.tag)
        << (c.preferred.empty() ? std::string("(none)") : c.preferred[0]);
  }
  EXPECT_EQ(FindLanguage("en-xa")->tag, "en-XA");
  EXPECT_EQ(FindLanguage("pt"), nullptr);
  EXPECT_EQ(Texts(*FindLanguage("de")).number("-0.42 and 17.5"), "-0,42 and 17,5");
  EXPECT_EQ(Texts().number("-0.42"), "-0.42");
}

TEST(Texts, ThePseudoLanguageIsLongerAccentedAndKeepsPlaceholders) {
  for (const char* english : {"START", "NO INITIAL DISPLACEMENT", "frame %s",
                              "measured: A1/A0 =%s B1/A0 = %s (frames %s-%s)", "%2$s %1$s"}) {
    const std::string pseudo = Pseudo(english);
    // Characters, not bytes.
    std::size_t characters = 0;
    for (const char c : pseudo) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_GE(characters * 10, std::string_view(english).size() * 14) << pseudo;
    EXPECT_EQ(PlaceholdersOf(pseudo), PlaceholdersOf(english)) << pseudo;
    EXPECT_EQ(pseudo.find_first_of("ABCDEFGHIJKLMNOPQRTUVWXYZbcdeghijklmnopqrtuvwxyz"),
              std::string::npos)
        << "every letter accented: " << pseudo;
  }
}

TEST(WrapText, BreaksAtSpacesAndBetweenChineseCharacters) {
  // Every character 10 pixels wide (a UTF-8 character counted once).
  const auto width = [](const std::string& s) {
    double w = 0;
    for (const char c : s) w += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 10 : 0;
    return w;
  };
  const struct {
    const char* text;
    double line;
    int lines;
    double widest;
  } cases[] = {
      {"", 100, 0, 0},
      {"one two three", 130, 1, 130},
      {"one two three", 100, 2, 70},
      {"one two three", 30, 3, 50},
      {"unbreakable", 50, 1, 110},
      {"one\ntwo three", 130, 2, 90},
      {"\u7b2c 110 \u5e27\u4e2d\u6709\u635f\u574f", 50, 2, 50},
      {"\u7b2c 110 \u5e27\u4e2d\u6709\u635f\u574f", 40, 4, 40},
      {"\u5f00\u59cb\u8fd0\u884c", 20, 2, 20},
  };
  for (const auto& c : cases) {
    const WrappedText w = WrapText(c.text, c.line, width);
    EXPECT_EQ(w.lines(), c.lines) << c.text << " in " << c.line;
    EXPECT_EQ(w.widest, c.widest) << c.text << " in " << c.line;
  }
}

// Every language the program lists has its PO file, and every PO file a
// language (the files are found, not counted); what the program carries of
// each is complete, with the placeholders of its English. That the carried
// texts are the PO file's own, gettext's tools check (po_check.sh).
TEST(Catalogs, EveryLanguageIsCompleteWithItsPlaceholders) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(WAVES_SOURCE_DIR "/po")) {
    if (entry.path().extension() != ".po") continue;
    std::string tag = entry.path().stem().string();
    std::replace(tag.begin(), tag.end(), '_', '-');
    files.insert(tag);
  }
  std::set<std::string> listed;
  const std::span<const std::string_view> english = CatalogEnglish();
  ASSERT_GT(english.size(), 90u);
  for (const Language& l : Languages()) {
    if (!l.listed || l.tag == "en") continue;
    listed.insert(std::string(l.tag));
    const std::span<const std::string_view> translated = Catalog(l.tag);
    ASSERT_EQ(translated.size(), english.size()) << l.tag << " has no catalog";
    const Texts texts(l);
    for (std::size_t i = 0; i < english.size(); ++i) {
      EXPECT_FALSE(translated[i].empty()) << l.tag << " misses: " << english[i];
      EXPECT_EQ(PlaceholdersOf(translated[i]), PlaceholdersOf(english[i]))
          << l.tag << ": " << english[i];
      if (!translated[i].empty()) {
        EXPECT_EQ(texts.tr(english[i]), translated[i]);
      }
    }
  }
  EXPECT_EQ(listed, files);
}

}  // namespace
}  // namespace waves::ui
