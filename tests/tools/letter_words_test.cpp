// The reading and balloon words as a child meets them: each letter's three balloon words are the word table's
// words of that letter and each shows its picture and says itself; every word of the sentences is spoken, and
// drawn where it can be.
#include <gtest/gtest.h>

#include <string>

#include "tools/art/word_table.h"
#include "tools/letters_package/reader_words.h"

namespace {

TEST(LetterWordsTest, EveryLettersBalloonWordsAreItsTableWordsWithAPictureAndAVoice) {
  const art::WordTable& table = art::Words();
  for (int i = 0; i < letters_package::kWordCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    ASSERT_LT(at, table.letters.size());
    EXPECT_EQ(letters_package::LetterOf(i), table.letters[at].letter) << i;
    const std::string words[3] = {letters_package::ReaderWords()[at].word, letters_package::MoreLetterWords()[at].words[0],
                                  letters_package::MoreLetterWords()[at].words[1]};
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(words[k], table.letters[at].words[k].text) << i;
      EXPECT_NE(art::WordPictureFile(words[k]), "") << words[k];
      EXPECT_NE(art::WordVoiceFile(words[k]), "") << words[k];
    }
  }
}

TEST(LetterWordsTest, EverySentenceWordIsSpoken) {
  for (const letters_package::ReaderWord& word : letters_package::ReaderWords()) {
    EXPECT_NE(art::WordVoiceFile(word.word), "") << word.word;
    for (const std::string& loose : word.looseWords) {
      EXPECT_NE(art::WordVoiceFile(loose), "") << loose;
      // "است" (is) has no picture; every other word of the sentences has one.
      if (loose != "است") {
        EXPECT_NE(art::WordPictureFile(loose), "") << loose;
      }
    }
  }
}

}  // namespace
