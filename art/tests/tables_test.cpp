// The word tables are complete and consistent with the manifest, the shipped character list and the
// game's run-time texts.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <glib.h>

#include "tests/test_paths.h"
#include "tools/manifest.h"
#include "tools/word_table.h"

namespace {

// These tests load the word tables from the art folder and hold them against the other sources
// that must agree with them: the language list, the shipped character list, the picture manifest
// and the game's translation source. Each test that needs the real tables loads a fresh copy
// through one helper, so no state passes between tests. The last test writes small faulty tables
// into a temporary folder and expects the loader to refuse them.
art::WordTables load() {
  art::WordTables t;
  std::string error;
  EXPECT_TRUE(art::loadWordTables(art::testing::artDir() + "/words", t, error)) << error;
  return t;
}

// Steps by whole UTF-8 characters and collects code points, so repeats collapse and order is lost.
// The text must be valid UTF-8, because the stepping trusts each lead byte for the length.
std::set<gunichar> characters(const std::string& utf8) {
  std::set<gunichar> out;
  for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) out.insert(g_utf8_get_char(p));
  return out;
}

TEST(WordTables, EveryTextHasExactlyTheSeventeenLanguages) {
  const auto t = load();
  ASSERT_FALSE(t.texts.empty());
  const std::set<std::string> wanted(art::languages().begin(), art::languages().end());
  // A set drops repeated codes, so a code listed twice would leave fewer than 17 here even if the
  // list itself had 17 entries.
  EXPECT_EQ(wanted.size(), 17u);
  for (const auto& [name, byLanguage] : t.texts) {
    std::set<std::string> have;
    for (const auto& [lang, text] : byLanguage) {
      have.insert(lang);
      EXPECT_TRUE(g_utf8_validate(text.c_str(), -1, nullptr)) << name << " " << lang;
    }
    // Comparing whole sets catches a language too many as well as one that is missing.
    EXPECT_EQ(have, wanted) << name;
  }
}

TEST(WordTables, UntranslatedWordsAreTheSameEverywhereAndTranslatedOnesVary) {
  const auto t = load();
  for (const auto& picture : t.pictures)
    for (const auto& field : picture.fields) {
      const auto& byLanguage = t.texts.at(field.text);
      std::set<std::string> distinct;
      for (const auto& [lang, text] : byLanguage) distinct.insert(text);
      // Related languages may share a word, so not every text has to differ. With 17 languages and
      // a floor of 12, six languages could share one text and still pass: one shared text plus
      // eleven others.
      if (field.translated) EXPECT_GE(distinct.size(), 12u) << field.text << " looks untranslated";
      else EXPECT_EQ(distinct.size(), 1u) << field.text << " must read the same in every language";
    }
}

TEST(WordTables, RuntimeCharacterListCoversEveryWord) {
  std::ifstream in(art::testing::artDir() + "/fonts/runtime-chars.txt");
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  const auto shipped = characters(ss.str());
  for (const auto& [name, byLanguage] : load().texts)
    for (const auto& [lang, text] : byLanguage)
      for (gunichar c : characters(text)) EXPECT_TRUE(shipped.count(c)) << name << " " << lang << " U+" << std::hex << c;
}

TEST(WordTables, ManifestAndWordTablesNameTheSamePictures) {
  std::vector<art::ManifestEntry> entries;
  std::string error;
  ASSERT_TRUE(art::loadManifest(art::testing::artDir() + "/manifest.tsv", entries, error)) << error;
  const auto t = load();
  std::set<std::string> fromManifest, fromTables;
  for (const auto& e : entries)
    if (e.source.rfind("words:", 0) == 0) {
      // The prefix "words:" is six characters long, so "words:sign" yields "sign".
      const std::string base = e.source.substr(6);
      fromManifest.insert(base);
      const auto* picture = t.find(base);
      // This must be an assertion that ends the test, since the next lines read through the
      // pointer.
      ASSERT_NE(picture, nullptr) << base;
      EXPECT_EQ(e.width, picture->width) << base;
      EXPECT_EQ(e.height, picture->height) << base;
    }
  // The loop above only finds manifest entries that the tables lack. Comparing the two sets also
  // finds table pictures that the manifest never names.
  for (const auto& p : t.pictures) fromTables.insert(p.base);
  EXPECT_EQ(fromManifest, fromTables);
}

// The game's own run-time texts, read from its translation table's source: English key -> language -> text.
std::map<std::string, std::map<std::string, std::string>> runtimeTexts() {
  std::ifstream in(art::testing::artDir() + "/../i18n/translations.cpp");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string source = ss.str();
  std::map<std::string, std::map<std::string, std::string>> out;
  // Entries read {"Key",\n {{"en", "Key"}, {"fr", "..."}, ...}}}; no text holds a double quote.
  std::string key;
  size_t at = 0;
  // Each opening brace followed by a quote starts a key or a language pair, told apart by what
  // follows the closing quote. After {"Key" comes a comma and a line break, so it becomes the
  // current key; after {"en" comes , " and so the text is stored under that key.
  while ((at = source.find("{\"", at)) != std::string::npos) {
    const size_t end = source.find('"', at + 2);
    if (end == std::string::npos) break;
    const std::string first = source.substr(at + 2, end - at - 2);
    size_t next = end + 1;
    if (source.compare(next, 3, ", \"") == 0) {
      const size_t close = source.find('"', next + 3);
      if (close == std::string::npos) break;
      if (!key.empty()) out[key][first] = source.substr(next + 3, close - next - 3);
      next = close + 1;
    } else {
      key = first;
    }
    // The search resumes behind the last quote read, so it cannot start again inside a text.
    at = next;
  }
  return out;
}

// The parents screen's rating button is a word picture; the rating dialog's button is a run-time text.
// Both ask the same thing, so they say it the same way in every language.
TEST(WordTables, RatingButtonSaysWhatTheRatingDialogSays) {
  const auto runtime = runtimeTexts();
  // An unreadable file gives an empty map, and this stops the test before at() would throw.
  ASSERT_TRUE(runtime.count("Rate This App")) << "the translation table was not found or not understood";
  const auto& dialog = runtime.at("Rate This App");
  const art::WordTables words = load();
  const auto& picture = words.texts.at("rate");
  for (const std::string& lang : art::languages()) {
    ASSERT_TRUE(dialog.count(lang)) << lang;
    ASSERT_TRUE(picture.count(lang)) << lang;
    std::string a = dialog.at(lang), b = picture.at(lang);
    // Only the capitals differ: a title's capitals on the dialog's button, a sentence's on the picture.
    for (std::string* s : {&a, &b})
      for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(a, b) << lang << ": the dialog says \"" << dialog.at(lang) << "\", the picture \"" << picture.at(lang) << "\"";
  }
}

TEST(WordTables, MissingOrBrokenTablesAreReported) {
  art::WordTables t;
  std::string error;
  EXPECT_FALSE(art::loadWordTables("/nonexistent", t, error));
  EXPECT_FALSE(error.empty());

  const std::string dir = ::testing::TempDir() + "/wavelorn-broken-words";
  std::filesystem::create_directories(dir + "/text");
  std::ofstream(dir + "/pictures.tsv") << "sign\t100\t20\t-\n";
  struct Case {
    const char* what;
    const char* fields;
  };
  const Case cases[] = {
      {"a field of an unknown picture", "other\tt\t0\t0\t10\t10\t1\t10\t5\t#ffffff\t#ffffff\t#000000\t1\t0\tyes\n"},
      {"a bad colour", "sign\tt\t0\t0\t10\t10\t1\t10\t5\twhite\t#ffffff\t#000000\t1\t0\tyes\n"},
      {"too few columns", "sign\tt\t0\t0\t10\n"},
      {"a text table that is missing", "sign\tnothere\t0\t0\t10\t10\t1\t10\t5\t#ffffff\t#ffffff\t#000000\t1\t0\tyes\n"},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of the statement, so the rows are on disk before the
    // loader reads them. Opening it again empties the file, which leaves one case's row at a time.
    std::ofstream(dir + "/fields.tsv") << c.fields;
    std::ofstream(dir + "/text/t.tsv") << "en\tSign\n";
    EXPECT_FALSE(art::loadWordTables(dir, t, error)) << c.what;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
