// The word table as a child meets it: every letter has its words, each holds its letter, shows a picture of its
// own that a child names with that word and says itself; no sentence's hint picture is named with another word of
// the table; the sentences are simple; the cards of the hand-made letter games show and say a word of
// their letter. And a table that is not of the table's form is refused with its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/latin_marks.h"
#include "support/voice_text.h"
#include "tools/art/picture_names.h"
#include "tools/art/word_table.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

std::u32string Decode(const std::string& text) { return testsupport::DecodeUtf8(text); }

// The letters of a text as the child reads them: the pointing (harakat, shadda, sukun, the small alef) and the
// zero-width non-joiner left out.
std::u32string Letters(const std::string& text) {
  std::u32string letters;
  for (char32_t c : Decode(test_support::Unpointed(text))) {
    if (c != 0x200C) letters += c;
  }
  return letters;
}

std::vector<const art::Word*> AllWords(const art::WordTable& table) {
  std::vector<const art::Word*> words;
  for (const art::LetterWords& letter : table.letters) {
    for (const art::Word& word : letter.words) words.push_back(&word);
  }
  for (const art::Word& word : table.sentenceWords) words.push_back(&word);
  return words;
}

TEST(WordTableTest, EveryLetterHasThreeWordsThatHoldIt) {
  const art::WordTable& table = art::Words();
  const std::u32string alphabet = art::PersianAlphabet();
  ASSERT_EQ(table.letters.size(), alphabet.size());
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    const art::LetterWords& letter = table.letters[i];
    EXPECT_EQ(letter.letter, alphabet[i]) << i;
    EXPECT_EQ(letter.words.size(), 3u) << i;
    for (const art::Word& word : letter.words) {
      // Alef madda is alef's; a letter with few words of its own may hold its other forms inside the word.
      std::u32string letters = Letters(word.text);
      for (char32_t& c : letters) c = c == U'\u0622' ? U'\u0627' : c;
      EXPECT_NE(letters.find(letter.letter), std::u32string::npos) << word.text;
    }
    // The reading word is spelled letter by letter: letters of the alphabet only, no pointing or non-joiner.
    std::u32string reading = Decode(letter.words.front().text);
    for (char32_t& c : reading) c = c == U'\u0622' ? U'\u0627' : c;
    EXPECT_EQ(reading.find_first_not_of(alphabet), std::u32string::npos) << letter.words.front().text;
  }
}

TEST(WordTableTest, EveryWordShowsAPictureOfItsOwnAndSaysItself) {
  const nlohmann::json pictures = ReadJson(fs::path(KIDLEARN_CONTENT_DIR) / "art" / "pictures.json");
  const nlohmann::json voices = ReadJson(fs::path(KIDLEARN_CONTENT_DIR) / "art" / "voices.json");
  std::map<std::string, std::string> pictureOf, recipeOf;
  std::set<std::string> texts, keys;
  for (const art::Word* word : AllWords(art::Words())) {
    SCOPED_TRACE(word->text);
    EXPECT_TRUE(texts.insert(word->text).second) << "the word stands twice";
    EXPECT_TRUE(keys.insert(word->key).second) << "its key " << word->key << " is another word's";
    // Its voice is the table's alone, and its letters are the word's.
    EXPECT_FALSE(voices.contains(art::WordVoiceKey(*word))) << "voices.json says it too";
    EXPECT_EQ(Letters(word->say), Letters(word->text)) << "says " << word->say;
    if (word->picture.empty()) {
      EXPECT_EQ(word->text, "است") << "every word but \"is\" is drawn";
      continue;
    }
    ASSERT_TRUE(pictures.contains(word->picture)) << word->picture;
    const auto [named, first] = pictureOf.emplace(word->picture, word->text);
    EXPECT_TRUE(first) << "its picture " << word->picture << " is also " << named->second << "'s";
    const auto [drawn, once] = recipeOf.emplace(pictures[word->picture].dump(), word->text);
    EXPECT_TRUE(once) << "its picture draws the same as " << drawn->second << "'s";
    // A child who reads Persian sees no Latin letter or digit in a word's picture.
    for (char32_t c : Decode(pictures[word->picture].value("emoji", ""))) {
      EXPECT_FALSE(testsupport::IsLatinMark(c))
          << word->picture << " shows a Latin letter or digit (U+" << std::hex << static_cast<unsigned>(c) << ")";
    }
  }
}

// What a child of four to six says each word's picture is, as the table was reviewed (docs/assets.md, "The word
// table reviewed"): a picture by what it draws, its emoji or its SVG file, so a picture changed is reviewed again.
const std::map<std::string, std::string> kNamedAs = {
    {"💧", "آب"}, {"🍍", "آناناس"}, {"🪞", "آینه"}, {"👨‍🍼", "بابا"}, {"🐯", "ببر"}, {"🎈", "بادکنک"},
    {"🧀", "پنیر"}, {"🐦", "پرنده"}, {"🦋", "پروانه"}, {"⚽", "توپ"}, {"🛏️", "تخت"}, {"☎️", "تلفن"},
    {"🔺", "مثلث"}, {"⏱️", "ثانیه‌شمار"}, {"drawings/dirty-shirt.svg", "لباس کثیف"}, {"🐥", "جوجه"},
    {"🦉", "جغد"}, {"🧦", "جوراب"}, {"drawings/tea-glass.svg", "چای"}, {"☂️", "چتر"},
    {"drawings/desk-lamp.svg", "چراغ"}, {"🐌", "حلزون"}, {"🛁", "حمام"}, {"🫧", "حباب"}, {"🐻", "خرس"},
    {"🐰", "خرگوش"}, {"☀️", "خورشید"}, {"✋", "دست"}, {"🌳", "درخت"}, {"🦷", "دندان"}, {"🌽", "ذرت"},
    {"🔍", "ذره‌بین"}, {"📄", "کاغذ"}, {"🦊", "روباه"}, {"🤖", "ربات"}, {"🌈", "رنگین‌کمان"}, {"🐝", "زنبور"},
    {"🦒", "زرافه"}, {"🔔", "زنگ"}, {"drawings/jelly.svg", "ژله"}, {"drawings/cardigan.svg", "ژاکت"},
    {"🤸", "ژیمناستیک"}, {"🍎", "سیب"}, {"🐶", "سگ"}, {"⭐", "ستاره"}, {"🦁", "شیر"}, {"🐫", "شتر"},
    {"🕯️", "شمع"}, {"🧼", "صابون"}, {"🪑", "صندلی"}, {"🐚", "صدف"}, {"drawings/outer-space.svg", "فضا"},
    {"drawings/tape-recorder.svg", "ضبط"}, {"🤒", "مریض"}, {"🦜", "طوطی"}, {"🦚", "طاووس"}, {"🥁", "طبل"},
    {"drawings/dishes.svg", "ظرف‌ها"}, {"drawings/landscape.svg", "منظره"}, {"drawings/sink.svg", "ظرف‌شویی"},
    {"🪆", "عروسک"}, {"👓", "عینک"}, {"🍯", "عسل"}, {"🍲", "غذا"}, {"🌇", "غروب"}, {"🐔", "مرغ"}, {"🐘", "فیل"},
    {"drawings/oil-lantern.svg", "فانوس"}, {"👼", "فرشته"}, {"⛵", "قایق"}, {"🚂", "قطار"}, {"❤️", "قلب"},
    {"📘", "کتاب"}, {"👟", "کفش"}, {"🔑", "کلید"}, {"🐱", "گربه"}, {"🌸", "گل"}, {"🐮", "گاو"}, {"👕", "لباس"},
    {"🍋", "لیمو"}, {"🐢", "لاک‌پشت"}, {"🌙", "ماه"}, {"🍌", "موز"}, {"🐟", "ماهی"}, {"🍞", "نان"},
    {"🐳", "نهنگ"}, {"👶", "نوزاد"}, {"🛻", "وانت"}, {"🎻", "ویولن"}, {"🃏", "ورق"}, {"🍑", "هلو"},
    {"✈️", "هواپیما"}, {"🥕", "هویج"}, {"🧊", "یخ"}, {"drawings/fridge.svg", "یخچال"}, {"🪀", "یویو"},
    // The sentence words' hints: a thing that has the quality, named with a word the table does not hold.
    {"🌬️", "باد"}, {"🤗", "بغل"}, {"😋", "به‌به"}, {"shapes/circle.svg", "دایره"}, {"🔴", "قرمز"},
    {"🟡", "زرد"}, {"🔥", "آتش"}, {"😌", "آرام"}, {"⛰️", "کوه"}, {"🧹", "جارو"}, {"🍬", "آبنبات"},
    {"🧠", "مغز"}, {"🥶", "سرما"}, {"💪", "بازو"}, {"👃", "دماغ"}, {"⬛", "سیاه"}, {"🟢", "سبز"}, {"👑", "تاج"},
    {"🧣", "شال‌گردن"}, {"🐜", "مورچه"}, {"🔵", "آبی"}, {"🥰", "ناز"}, {"🎀", "پاپیون"}, {"💡", "لامپ"},
    {"🌱", "جوانه"},
};

// The words of a name: split at its spaces and non-joiners («شال‌گردن» is «شال» and «گردن»).
std::vector<std::string> NameWords(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  const std::string zwnj = "\u200C";
  for (std::size_t i = 0; i <= name.size();) {
    if (i == name.size() || name[i] == ' ' || name.compare(i, zwnj.size(), zwnj) == 0) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      i += i == name.size() ? 1 : name[i] == ' ' ? 1 : zwnj.size();
    } else {
      word += name[i++];
    }
  }
  return words;
}

// Two cards of one game never show one thing, a letter's word is named with that word, and a sentence's hint
// picture is named with no other word of the table (a star above «روشن» reads «ستاره»).
TEST(WordTableTest, AChildNamesEveryPictureWithItsWordAndNoHintWithAnother) {
  const nlohmann::json pictures = ReadJson(fs::path(KIDLEARN_CONTENT_DIR) / "art" / "pictures.json");
  const art::WordTable& table = art::Words();
  std::map<std::string, std::string> wordNamed;  // a picture's name -> the word whose picture it is
  std::set<std::string> reviewed;
  for (const art::Word* word : AllWords(table)) {
    if (word->picture.empty() || !pictures.contains(word->picture)) continue;
    SCOPED_TRACE(word->text + " (" + word->picture + ")");
    const nlohmann::json& recipe = pictures[word->picture];
    const std::string drawn = recipe.value("emoji", recipe.value("svg", ""));
    const auto named = kNamedAs.find(drawn);
    if (named == kNamedAs.end()) {
      ADD_FAILURE() << "its picture " << recipe.dump() << " has no reviewed name: look at it as a child would";
      continue;
    }
    reviewed.insert(drawn);
    const std::string& name = named->second;
    const auto [other, first] = wordNamed.emplace(name, word->text);
    EXPECT_TRUE(first) << "a child names its picture «" << name << "», as " << other->second << "'s";
    const bool letterWord = std::none_of(table.sentenceWords.begin(), table.sentenceWords.end(),
                                         [&](const art::Word& w) { return &w == word; });
    if (letterWord) {
      EXPECT_NE(name.find(word->text), std::string::npos) << "a child names its picture «" << name << "»";
      continue;
    }
    for (const std::string& part : NameWords(name)) {
      EXPECT_TRUE(part == word->text || art::FindWord(table, part) == nullptr)
          << "a child names its hint picture «" << name << "», with the table's word " << part;
    }
  }
  for (const auto& [drawn, name] : kNamedAs) EXPECT_TRUE(reviewed.count(drawn)) << name << ": no word's picture draws " << drawn;
}

TEST(WordTableTest, SentencesAreThreeWordsOfTheTableWithSingleSpaces) {
  const art::WordTable& table = art::Words();
  std::set<std::string> used;
  for (const art::LetterWords& letter : table.letters) {
    for (std::size_t k = 0; k < letter.words.size(); ++k) {
      const art::Word& word = letter.words[k];
      SCOPED_TRACE(word.text);
      if (k > 0) {
        EXPECT_EQ(word.sentence, "") << "only a letter's reading word has a sentence";
        continue;
      }
      std::vector<std::string> parts;
      for (std::size_t from = 0;;) {
        const std::size_t space = word.sentence.find(' ', from);
        parts.push_back(word.sentence.substr(from, space - from));
        if (space == std::string::npos) break;
        from = space + 1;
      }
      ASSERT_EQ(parts.size(), 3u) << word.sentence;
      EXPECT_EQ(parts[0], word.text);
      for (std::size_t p = 1; p < parts.size(); ++p) {
        EXPECT_NE(parts[p], "") << "a double or edge space in \"" << word.sentence << "\"";
        const art::Word* loose = art::FindWord(table, parts[p]);
        EXPECT_TRUE(loose != nullptr) << parts[p] << " is no word of the table";
        used.insert(parts[p]);
      }
      EXPECT_EQ(parts.back(), "است");
    }
  }
  for (const art::Word& word : table.sentenceWords) EXPECT_TRUE(used.count(word.text)) << word.text << " is in no sentence";
}

TEST(WordTableTest, TheFirstWordCardsAreTwelveWordsOfTheLetters) {
  const art::WordTable& table = art::Words();
  ASSERT_EQ(table.firstWords.size(), 12u);
  std::set<std::string> cards;
  for (const std::string& card : table.firstWords) {
    EXPECT_TRUE(cards.insert(card).second) << card << " twice";
    EXPECT_NE(art::WordPictureFile(card), "") << card;
    bool found = false;
    for (const art::LetterWords& letter : table.letters) {
      for (const art::Word& word : letter.words) found = found || word.text == card;
    }
    EXPECT_TRUE(found) << card;
  }
}

// The hand-made memory cards and picture bingo of the letters: item i shows (in the dark outline that keeps a light
// picture apart from the cream card) and says a word of letter i.
TEST(WordTableTest, TheHandMadeLetterCardsShowAndSayAWordOfTheirLetter) {
  const art::WordTable& table = art::Words();
  for (const char* package : {"memory-cards-letters", "picture-bingo-words"}) {
    SCOPED_TRACE(package);
    const nlohmann::json document =
        ReadJson(fs::path(KIDLEARN_CONTENT_DIR) / "levels" / "arcade" / (std::string(package) + ".package.json"));
    std::map<std::string, std::string> files;
    for (const nlohmann::json& asset : document["assets"]) {
      files[asset.value("name", "")] = asset.value("image", asset.value("file", ""));
    }
    for (std::size_t i = 0; i < table.letters.size(); ++i) {
      const std::string picture = files["picture-" + std::to_string(i)], voice = files["name-" + std::to_string(i)];
      bool matched = false;
      for (const art::Word& word : table.letters[i].words) {
        matched = matched || (picture == art::WordOutlinedPictureFile(word.text) && voice == art::WordVoiceFile(word.text));
      }
      EXPECT_TRUE(matched) << "item " << i << ": " << picture << ", " << voice;
    }
  }
}

TEST(WordTableTest, ATableNotOfTheFormIsRefusedWithItsPlace) {
  const fs::path file = fs::temp_directory_path() / ("word-table-test-" + std::to_string(::getpid()) + ".json");
  struct Case {
    const char* text;
    const char* place;
  };
  const std::string word = R"({"word": "سیب", "key": "apple", "picture": "apple"})";
  for (const Case& c : {Case{"[1]", "$"}, Case{"{\"letters\": []}", "sentence words"},
                        Case{R"({"letters": [{"letter": "سب", "words": []}], "sentence words": [], "first words": []})", "letters[0]"},
                        Case{R"({"letters": [{"letter": "س", "words": [{"word": "سیب"}]}], "sentence words": [], "first words": []})",
                             "letters[0].words[0]"},
                        Case{R"({"letters": [], "sentence words": [{"word": "سرخ", "key": "Red"}], "first words": []})",
                             "sentence words[0]"},
                        Case{R"({"letters": [], "sentence words": [{"word": "سرخ", "key": "red", "picture": "a b"}], "first words": []})",
                             "sentence words[0]"}}) {
    SCOPED_TRACE(c.text);
    std::ofstream(file) << c.text;
    try {
      art::ReadWordTable(file);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
    }
  }
  std::ofstream(file) << R"({"letters": [{"letter": "س", "words": [)" << word
                      << R"(]}], "sentence words": [], "first words": ["سیب"]})";
  const art::WordTable table = art::ReadWordTable(file);
  ASSERT_EQ(table.letters.size(), 1u);
  EXPECT_EQ(table.letters[0].letter, U'س');
  EXPECT_EQ(table.letters[0].words[0].say, "سیب") << "a word with no voice text says itself";
  EXPECT_EQ(art::WordVoiceKey(table.letters[0].words[0]), "word-apple");
  fs::remove(file);
  EXPECT_THROW(art::ReadWordTable(file), std::runtime_error);
}

}  // namespace
