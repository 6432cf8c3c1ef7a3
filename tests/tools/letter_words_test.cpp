// The reading and balloon words as a child meets them: each letter's three balloon words begin with that letter
// and each shows its picture and says itself; every word of the sentences is spoken, and drawn where it can be.
#include <gtest/gtest.h>

#include <string>

#include "tools/art/picture_names.h"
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

}  // namespace
