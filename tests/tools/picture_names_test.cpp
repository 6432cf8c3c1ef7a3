// The shared name table against the recipe tables: every picture key a word or game name gives, every voice key
// a text, letter or number gives, is a key of content/art/pictures.json or voices.json (a voice with that very
// text, pointed where espeak-ng would misread it), so a generator that uses the table never names a file the build
// cannot make.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/voice_text.h"
#include "tools/art/picture_names.h"

namespace {

nlohmann::json Table(const char* name) {
  std::ifstream in(std::filesystem::path(KIDLEARN_CONTENT_DIR) / "art" / name);
  return nlohmann::json::parse(in);
}

TEST(PictureNamesTest, EveryKeyTheTableGivesHasARecipe) {
  const nlohmann::json pictures = Table("pictures.json");
  const nlohmann::json voices = Table("voices.json");
  for (const auto& [word, key] : art::WordPictures()) {
    EXPECT_TRUE(pictures.contains(std::string(key))) << word << " -> " << key;
    EXPECT_EQ(art::PictureFile(word), "art/" + std::string(key) + ".png");
  }
  for (const auto& [text, key] : art::SpokenTexts()) {
    ASSERT_TRUE(voices.contains(std::string(key))) << text << " -> " << key;
    EXPECT_EQ(test_support::Unpointed(voices[std::string(key)].value("say", "")), text) << key;
  }
  const std::u32string letters = art::PersianAlphabet();
  ASSERT_EQ(letters.size(), 32u);
  for (char32_t letter : letters) {
    EXPECT_TRUE(voices.contains(art::LetterVoiceKey(letter))) << int(letter);
    // A letter's sound is a voice of its own, not its name said again.
    const std::string sound = art::LetterSoundVoiceKey(letter);
    ASSERT_TRUE(voices.contains(sound)) << int(letter);
    EXPECT_NE(voices[sound]["say"], voices[art::LetterVoiceKey(letter)]["say"]) << sound;
  }
  for (int n = 0; n <= 100; ++n) EXPECT_TRUE(voices.contains(art::NumberVoiceKey(n))) << n;
}

TEST(PictureNamesTest, NamesOutsideTheTablesGiveNothing) {
  EXPECT_EQ(art::PictureKey("cat"), "cat");         // a key is its own name
  EXPECT_EQ(art::PictureKey("Cat"), "");            // not a key, not in the table
  EXPECT_EQ(art::PictureFile("نامعلوم"), "");
  EXPECT_EQ(art::LetterVoiceKey(U'a'), "");
  EXPECT_EQ(art::LetterSoundVoiceKey(U'a'), "");
  EXPECT_EQ(art::LetterSoundVoiceKey(U'\u0622'), "letter-sound-alef");
  EXPECT_EQ(art::NumberVoiceKey(101), "");
  EXPECT_EQ(art::VoiceFile(""), "");
  EXPECT_EQ(art::TextPictureFile(U"\u200D\u0628\u200D", "outline"), "art/text-outline-200D_0628_200D.png");
  EXPECT_EQ(art::TextPictureFile(U"\u06F3", "fill", art::TextInk::White), "art/text-fill-white-06F3.png");
}

}  // namespace
