// The catalogs and the rules around them: reading a PO file, filling a
// message's placeholders, matching a user's languages, the pseudo-language,
// wrapping a text as a browser does; and every catalog compiled in complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "po_catalog.h"
#include "texts.h"
#include "widget_rules.h"

namespace waves::ui {
namespace {

TEST(ReadPo, TakesEntriesStrictly) {
  const auto po = ReadPo(
      "# a comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: el\\n\"\n"
      "\n"
      "#, c-format\n"
      "msgid \"a \\\"b\\\" %s\"\n"
      "msgstr \"\u03b1 \"\n"
      "\"\\\\ %s\\n\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"guessed\"\n"
      "msgstr \"maybe\"\n"
      "\n"
      "msgid \"untranslated\"\n"
      "msgstr \"\"\n"
      "msgctxt \"tool\"\n"
      "msgid \"END\"\n"
      "msgstr \"FIN\"\n");
  ASSERT_TRUE(po.has_value());
  EXPECT_EQ(po->header.at("Language"), "el");
  EXPECT_EQ(po->messages.size(), 2u) << "the fuzzy and the empty translation are no translation";
  EXPECT_EQ(po->messages.at("a \"b\" %s"), "\u03b1 \\ %s\n");
  EXPECT_EQ(po->messages.at("tool\x04"
                            "END"),
            "FIN");

  const struct {
    const char* text;
    int line;
  } bad[] = {
      {"msgid \"a\"\nmsgstr \"b\nc\"\n", 2},           // a quote not closed
      {"msgid \"a\"\n\"more\"\nmsgstr \"x\" y\n", 3},  // text after the string
      {"\"alone\"\n", 1},
      {"msgstr \"b\"\n", 1},
      {"msgid \"a\"\nmsgid \"b\"\n", 2},
      {"msgid \"a\"\nmsgid_plural \"as\"\n", 2},
      {"msgid \"a\\q\"\nmsgstr \"b\"\n", 1},
      {"msgid \"a\"\n", 1},
  };
  for (const auto& b : bad) {
    PoError error;
    EXPECT_FALSE(ReadPo(b.text, &error).has_value()) << b.text;
    EXPECT_EQ(error.line, b.line) << b.text << ": " << error.what;
  }
}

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

// Every catalog: its PO file, read strictly, has every message of the
// template and no other, none empty, with the placeholders of its English;
// its header names its language; and the program carries exactly it.
TEST(Catalogs, EveryLanguageIsCompleteWithItsPlaceholders) {
  const auto read = [](const std::string& name) {
    std::ifstream in(WAVES_SOURCE_DIR "/po/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  // The template's messages: every msgid of it, translations empty.
  std::string pot = read("sormelic-waves.pot");
  for (std::size_t at = 0; (at = pot.find("msgstr \"\"\n", at)) != std::string::npos;) {
    pot.replace(at, 10, "msgstr \"-\"\n");
  }
  const auto english = ReadPo(pot);
  ASSERT_TRUE(english.has_value());
  ASSERT_GT(english->messages.size(), 90u);
  const std::span<const std::string_view> carried = CatalogEnglish();
  ASSERT_EQ(carried.size(), english->messages.size());
  int checked = 0;
  for (const Language& l : Languages()) {
    if (!l.listed || l.tag == "en") continue;
    ++checked;
    std::string file(l.tag);
    std::replace(file.begin(), file.end(), '-', '_');
    PoError error;
    const auto po = ReadPo(read(file + ".po"), &error);
    ASSERT_TRUE(po.has_value()) << l.tag << " line " << error.line << ": " << error.what;
    std::string tag = po->header.count("Language") ? po->header.at("Language") : "";
    std::replace(tag.begin(), tag.end(), '_', '-');
    EXPECT_EQ(tag, l.tag);
    for (const auto& [id, unused] : english->messages) {
      const auto found = po->messages.find(id);
      if (found == po->messages.end()) {
        ADD_FAILURE() << l.tag << " misses: " << id;
        continue;
      }
      EXPECT_EQ(PlaceholdersOf(found->second), PlaceholdersOf(id)) << l.tag << ": " << id;
    }
    for (const auto& [id, unused] : po->messages) {
      EXPECT_TRUE(english->messages.count(id)) << l.tag << " has a message no text uses: " << id;
    }
    // What the program carries: the same translation for every message.
    const std::span<const std::string_view> translated = Catalog(l.tag);
    ASSERT_EQ(translated.size(), carried.size()) << l.tag;
    const Texts texts(l);
    for (std::size_t i = 0; i < carried.size(); ++i) {
      const auto found = po->messages.find(std::string(carried[i]));
      ASSERT_NE(found, po->messages.end()) << carried[i];
      EXPECT_EQ(translated[i], found->second) << l.tag << ": " << carried[i];
      EXPECT_EQ(texts.tr(carried[i]), found->second);
    }
  }
  EXPECT_EQ(checked, 9);
}

}  // namespace
}  // namespace waves::ui
