// The reading and balloon words as a child meets them: each letter's three balloon words are the word table's
// words of that letter and each shows its picture and says itself; every word of the sentences is spoken, and
// drawn where it can be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/art/picture_names.h"
#include "tools/art/word_table.h"
#include "tools/letters_package/balloon_packages.h"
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

struct Cut {
  int left = -1, top = -1, right = -1, bottom = -1;
  std::string stem;  // the picture cut
};
Cut CutOf(const std::string& image) {
  Cut cut;
  const std::size_t at = image.find("-cut-");
  if (at == std::string::npos) return cut;
  cut.stem = image.substr(0, at);
  std::sscanf(image.c_str() + at, "-cut-%d-%d-%d-%d.png", &cut.left, &cut.top, &cut.right, &cut.bottom);
  return cut;
}

// The board shows each balloon word whole: its pieces are cuts of the one shaped picture of the word that meet
// without a gap or an overlap: the letter's piece (the first child, where the flying letter lands) with its middle
// inside it, the rest of the word on its left and, for a word holding its letter inside (مثلث), the letters before
// it on its right. Every word of a level holds the letter its balloons carry, as the balloons write it (alef's آ).
TEST(LetterWordsTest, BalloonWordsAreOnePictureCutAroundTheirLetter) {
  for (int i = 0; i < letters_package::kWordCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const letters_package::Json letter = letters_package::BalloonLetterPackage(i);
    const std::string glyph = letter["assets"][0]["image"];
    for (int k = 0; k < letters_package::kBalloonWordsPerLetter; ++k) {
      const std::string text = k == 0 ? letters_package::ReaderWords()[index].word
                                      : letters_package::MoreLetterWords()[index].words[k - 1];
      SCOPED_TRACE(text);
      const std::vector<std::string> letters = letters_package::LettersOf(text);
      const std::size_t at = letters_package::LetterPlace(letters, letters_package::LetterOf(i));
      std::u32string codes;
      for (const std::string& one : letters) codes.push_back(letters_package::FirstCodePoint(one));
      EXPECT_EQ(art::TextPictureFile(std::u32string(1, codes[at]), "fill", art::TextInk::Rimmed), glyph)
          << "the balloons carry another letter";
      const bool first = at == 0, last = at + 1 == letters.size();

      const letters_package::Json word = letters_package::BalloonWordPackage(i, k);
      std::map<std::string, Cut> cuts;
      double pivot = 0;
      for (const auto& asset : word["assets"]) {
        if (asset["name"] == "own-letter") pivot = asset["pivot"][0];
        if (asset.contains("image")) cuts[asset["name"]] = CutOf(asset["image"]);
      }
      std::map<std::string, std::string> shown;  // child name -> its sprite
      const auto& children = word["objects"][0]["children"];
      for (const auto& child : children) shown[child["name"]] = child["components"][0]["fields"]["sprite"]["asset"];
      ASSERT_FALSE(children.empty());
      EXPECT_EQ(children[0]["name"], "OwnLetter");
      EXPECT_EQ(children.size(), 1u + (first ? 0 : 1) + (last ? 0 : 1));
      EXPECT_EQ(shown["OwnLetter"], "own-letter");
      if (!last) {
        EXPECT_EQ(shown["Rest"], "rest");
      }
      if (!first) {
        EXPECT_EQ(shown["Before"], "before");
      }

      // The pieces tile the word's own picture from left to right, the full height each.
      const std::string stem = art::TextPictureFile(codes).substr(0, art::TextPictureFile(codes).size() - 4);
      std::vector<Cut> pieces;
      for (const auto& [child, sprite] : shown) pieces.push_back(cuts[sprite]);
      std::sort(pieces.begin(), pieces.end(), [](const Cut& a, const Cut& b) { return a.left < b.left; });
      int reached = 0;
      for (const Cut& piece : pieces) {
        EXPECT_EQ(piece.stem, stem);
        EXPECT_EQ(piece.left, reached);
        EXPECT_LT(piece.left, piece.right);
        EXPECT_EQ(piece.top, 0);
        EXPECT_EQ(piece.bottom, 1000);
        reached = piece.right;
      }
      EXPECT_EQ(reached, 1000);
      const Cut& own = cuts["own-letter"];
      EXPECT_EQ(own.right == 1000, first);
      EXPECT_EQ(own.left == 0, last);
      EXPECT_GT(pivot * 1000, own.left);
      EXPECT_LT(pivot * 1000, own.right);
    }
  }
}

}  // namespace
