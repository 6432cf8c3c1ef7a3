// The reading and balloon words as a child meets them: each letter's three balloon words begin with that letter
// and each shows its picture and says itself; every word of the sentences is spoken, and drawn where it can be.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/art/picture_names.h"
#include "tools/letters_package/balloon_packages.h"
#include "tools/letters_package/reader_words.h"

namespace {

char32_t FirstLetter(const std::string& word) {
  const std::vector<std::string> letters = letters_package::LettersOf(word);
  if (letters.empty()) return 0;
  // Two-byte letters of the Arabic block; alef madda is alef's.
  const auto* b = reinterpret_cast<const unsigned char*>(letters.front().data());
  const char32_t code = letters.front().size() == 2 ? static_cast<char32_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F)) : 0;
  return code == U'\u0622' ? U'\u0627' : code;
}

TEST(LetterWordsTest, EveryLettersBalloonWordsBeginWithItAndHaveAPictureAndAVoice) {
  const std::u32string alphabet = art::PersianAlphabet();
  for (int i = 0; i < letters_package::kWordCount; ++i) {
    const char32_t letter = alphabet[static_cast<std::size_t>(i)];
    EXPECT_EQ(FirstLetter(letters_package::ReaderWords()[static_cast<std::size_t>(i)].word), letter) << i;
    for (const char* word : letters_package::MoreLetterWords()[static_cast<std::size_t>(i)].words) {
      EXPECT_EQ(FirstLetter(word), letter) << word;
      EXPECT_NE(art::PictureFile(word), "") << word;
      EXPECT_NE(art::VoiceKey(word), "") << word;
    }
  }
}

TEST(LetterWordsTest, EverySentenceWordIsSpoken) {
  for (const letters_package::ReaderWord& word : letters_package::ReaderWords()) {
    EXPECT_NE(art::VoiceKey(word.word), "") << word.word;
    for (const char* loose : word.looseWords) {
      EXPECT_NE(art::VoiceKey(loose), "") << loose;
      // "است" (is) has no picture; every other word of the sentences has one.
      if (std::string(loose) != "است") {
        EXPECT_NE(art::PictureFile(loose), "") << loose;
      }
    }
  }
}

// The board shows each balloon word whole: its two pieces are cuts of the one shaped picture of the word, meeting
// where the letter's piece begins, and the letter's piece (the first child, where the flying letter lands) is the
// right-hand part with its middle inside it. The balloons carry the letter every word of the level begins with.
TEST(LetterWordsTest, BalloonWordsAreOnePictureCutAtTheirFirstLetter) {
  for (int i = 0; i < letters_package::kWordCount; ++i) {
    const letters_package::Json letter = letters_package::BalloonLetterPackage(i);
    const std::string glyph = letter["assets"][0]["image"];
    for (int k = 0; k < letters_package::kBalloonWordsPerLetter; ++k) {
      const letters_package::Json word = letters_package::BalloonWordPackage(i, k);
      const std::string at = std::to_string(i) + "-" + std::to_string(k);
      std::map<std::string, letters_package::Json> sprites;
      for (const auto& asset : word["assets"]) sprites[asset["name"]] = asset;
      const auto& children = word["objects"][0]["children"];
      ASSERT_EQ(children.size(), 2u) << at;
      EXPECT_EQ(children[0]["name"], "OwnLetter") << at;
      EXPECT_EQ(children[0]["components"][0]["fields"]["sprite"]["asset"], "own-letter") << at;
      EXPECT_EQ(children[1]["components"][0]["fields"]["sprite"]["asset"], "rest") << at;
      const std::string own = sprites["own-letter"]["image"], rest = sprites["rest"]["image"];
      const std::string stem = own.substr(0, own.find("-cut-"));
      EXPECT_EQ(rest.substr(0, rest.find("-cut-")), stem) << at;
      // "-cut-X-0-1000-1000.png" and "-cut-0-0-X-1000.png" with the same X, strictly inside the picture.
      const int ownLeft = std::stoi(own.substr(own.find("-cut-") + 5));
      const int restRight = std::stoi(rest.substr(rest.find("-cut-0-0-") + 9));
      EXPECT_EQ(ownLeft, restRight) << at;
      EXPECT_GT(ownLeft, 0) << at;
      EXPECT_LT(ownLeft, 1000) << at;
      EXPECT_EQ(own.substr(own.size() - 16), "-0-1000-1000.png") << at << ": " << own;
      const double pivot = sprites["own-letter"]["pivot"][0];
      EXPECT_GT(pivot * 1000, ownLeft) << at;
      EXPECT_LT(pivot, 1.0) << at;
      // The picture is the word's own text, and the balloons' letter is its first letter.
      const std::string picture = stem + ".png";
      const std::string first = picture.substr(0, picture.find('_') == std::string::npos ? picture.size() - 4
                                                                                          : picture.find('_'));
      EXPECT_EQ(first + ".png", glyph) << at;
    }
  }
}

}  // namespace
