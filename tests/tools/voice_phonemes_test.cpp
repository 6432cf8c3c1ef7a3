// The voices say what a Persian speaker says. espeak-ng (the program the asset step's library belongs to) reads
// each voice text of content/art/voices.json and of the word table into phonemes (-x), and the phonemes are held to
// the spoken form: known misreadings (nine as "na", "bist va yek", ha and he sounding alike, "beyn" for "bin",
// "zhākat", "da-ri-ā", "beterakān", "be-si-yār", "be-go-zār") fail here, and every phrase (a story, the closing sentence, an instruction,
// praise) is held to a reviewed reading of its ezafe and joins.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "support/voice_text.h"
#include "tools/art/word_table.h"

namespace {

namespace fs = std::filesystem;

const nlohmann::json& Voices() {
  static const nlohmann::json voices = [] {
    std::ifstream in(fs::path(KIDLEARN_CONTENT_DIR) / "art/voices.json");
    return nlohmann::json::parse(in);
  }();
  return voices;
}

// A word's voice text is the word table's, every other voice's that of voices.json.
std::string SayText(const std::string& key) {
  const art::WordTable& table = art::Words();
  for (const art::LetterWords& letter : table.letters) {
    for (const art::Word& word : letter.words) {
      if (art::WordVoiceKey(word) == key) return word.say;
    }
  }
  for (const art::Word& word : table.sentenceWords) {
    if (art::WordVoiceKey(word) == key) return word.say;
  }
  const nlohmann::json& voices = Voices();
  if (!voices.contains(key) || !voices[key].contains("say")) return "";
  return voices[key]["say"].get<std::string>();
}

// The phonemes espeak-ng's Persian voice gives for `text`, on one line (blanks between words).
std::string Phonemes(const std::string& text) {
  const fs::path file = fs::temp_directory_path() / ("voice-phonemes-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file, std::ios::binary) << text;
  std::string out;
  if (FILE* pipe = ::popen(("espeak-ng -v fa -x -q -f '" + file.string() + "'").c_str(), "r")) {
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    ::pclose(pipe);
  }
  fs::remove(file);
  for (char& c : out) {
    if (c == '\n') c = ' ';
  }
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

TEST(VoicePhonemesTest, KnownTrapsAreSaidRight) {
  struct Trap {
    const char* key;
    const char* said;     // the phonemes hold this
    const char* notSaid;  // and not this ("" for none)
  };
  const Trap traps[] = {
      {"number-9", "n'oh", "n'a"},                   // nine, not "na" (no)
      {"number-19", "n'u:zdah", ""},
      {"number-29", "b'isto n'oh", "v'a"},           // "bist-o noh"
      {"number-21", "b'isto j'ek", "v'a"},           // "bist-o yek", not "bist va yek"
      {"number-99", "n'avad,o n'oh", "v'a"},
      {"letter-he-jimi", "dZ'imi", ""},              // ha named "he-ye jimi"
      {"letter-he", "tS'eSm", ""},                   // he named "he-ye do-cheshm"
      {"word-magnifier", "b'in", "b'ejn"},           // "zarre-bin", not "beyn" (between)
      {"word-kind", "Rab'An", "hRb"},                // "mehrabān", not "mehrbān"
      {"story-re-0", "Rudx'Ane:", "R'avad"},         // the river, not "ravad" (he goes)
      {"story-zal-0", "z'aRe:b'in", "RRah"},         // the shadda of «ذرّه» spelled out as "zarrah"
      {"story-te-0", "q1'el", "q1'ol"},              // a ball rolls: "qel"
      {"story-shin-0", "S'odo S'iR", "v'a"},         // "shab shod-o shir", not "shod va shir"
      {"word-coat", "Z'Aket", "Z'Akat"},             // the jacket: "zhāket", not "zhākat"
      {"story-dal-0", "daRj'A", "aRi'A"},            // the sea in two syllables, "dar-yā", not "da-ri-ā"
      {"pop-the-right-balloon", "b,etaRak'An", "eteR"},  // "betarakān", not "beterakān"
      {"lets-pop-balloons", "b,etaRak'Anim", "eteR"},
      {"praise-excellent", "besj'AR", "bes'ijAR"},    // "besyār", not "be-si-yār"
      {"put-the-pieces", "begz'AR", "beg'ozAR"},      // "begzār", not "be-go-zār"
  };
  ASSERT_EQ(std::system("espeak-ng --version >/dev/null 2>&1"), 0) << "espeak-ng is not installed (scripts/setup)";
  for (const Trap& trap : traps) {
    const std::string text = SayText(trap.key);
    ASSERT_FALSE(text.empty()) << trap.key << " has no voice text";
    const std::string phonemes = Phonemes(text);
    EXPECT_NE(phonemes.find(trap.said), std::string::npos)
        << trap.key << " (\"" << text << "\") is said [" << phonemes << "], without [" << trap.said << "]";
    if (*trap.notSaid != '\0') {
      EXPECT_EQ(phonemes.find(trap.notSaid), std::string::npos)
          << trap.key << " (\"" << text << "\") is said [" << phonemes << "], with [" << trap.notSaid << "]";
    }
  }
}

// Every number 0..100 as one counts: no "va" between tens and units (they join with "-o"), and every number whose
// last digit is 9 ends in "noh".
TEST(VoicePhonemesTest, NumbersAreCountedAsSpoken) {
  for (int number = 0; number <= 100; ++number) {
    const std::string key = "number-" + std::to_string(number);
    const std::string text = SayText(key);
    ASSERT_FALSE(text.empty()) << key << " has no voice text";
    const std::string phonemes = Phonemes(text);
    EXPECT_EQ(phonemes.find("v'a"), std::string::npos) << key << " is said [" << phonemes << "]";
    if (number % 10 == 9) {
      EXPECT_TRUE(phonemes.ends_with("n'oh") || number == 19) << key << " is said [" << phonemes << "]";
    }
    if (number > 20 && number < 100 && number % 10 != 0) {
      EXPECT_NE(phonemes.find("o "), std::string::npos) << key << " is said [" << phonemes << "], tens not joined";
    }
  }
}

// Two letters never share a name: a child told one hears which.
TEST(VoicePhonemesTest, LetterNamesSoundApart) {
  std::map<std::string, std::string> named;  // phonemes -> key
  for (const auto& [key, recipe] : Voices().items()) {
    if (!key.starts_with("letter-") || key.starts_with("letter-sound-") || !recipe.contains("say")) continue;
    const std::string phonemes = Phonemes(recipe["say"].get<std::string>());
    const auto [it, added] = named.emplace(phonemes, key);
    EXPECT_TRUE(added) << key << " and " << it->second << " are both said [" << phonemes << "]";
  }
  EXPECT_EQ(named.size(), 32u);
}

// How a Persian speaker reads each phrase voice, reviewed word by word: a word joined to the next by the ezafe ends
// in a kasra (زیرِ درخت, رویِ, برایِ: after a vowel the ezafe is the «ی» Persian writes, said "-ye"), a word joined
// to the next by «و» said "-o" ends in a damma (شدُ شیر); every other word is said as it stands. The punctuation
// is the voice's own and is left out here.
struct Reading {
  const char* key;
  const char* spoken;
};
constexpr Reading kReadings[] = {
    {"letter-he-jimi", "حِیِ جیمی"},
    {"letter-he", "هِیِ دو چشم"},
    {"praise-great", "عالی بود"},
    {"praise-very-good", "خیلی خوب"},
    {"praise-you-did-it", "تو موفق شدی"},
    {"praise-excellent", "بسیار عالی"},
    {"try-again", "دوباره امتحان کن"},
    {"try-again-nearly", "نزدیک بود یک بارِ دیگر"},
    {"lets-play", "بیا بازی کنیم"},
    {"choose-a-game", "یک بازی انتخاب کن"},
    {"choose-a-level", "یک مرحله انتخاب کن"},
    {"listen", "گوش کن"},
    {"tap-the-answer", "جواب را لمس کن"},
    {"level-locked", "این مرحله هنوز قفل است"},
    {"open-the-gift", "هدیه را باز کن"},
    {"what-is-inside", "ببین داخلش چیست"},
    {"lets-pop-balloons", "بیا بادکنک‌ها را بترکانیم"},
    {"pop-the-right-balloon", "بادکنکِ درست را بترکان"},
    {"put-the-pieces", "تکه‌ها را سرِ جایشان بگذار"},
    {"story-lovely-little-one", "کوچولویِ دوست‌داشتنی"},
    {"story-lets-find", "را پیدا کنیم"},
    {"story-alef-0", "یک روز اسب به باغِ انار رفت"},
    {"story-alef-1", "اسب زیرِ درختِ انار ایستاد"},
    {"story-be-0", "بابا زیرِ باران چتر باز کرد"},
    {"story-pe-0", "پدر به پرنده دانه داد"},
    {"story-te-0", "توپ زیرِ تخت قل خورد"},
    {"story-se-0", "یک درختِ جادویی در یک ثانیه ثمر داد"},
    {"story-jim-0", "جوجه در جنگل دنبالِ مادرش گشت"},
    {"story-che-0", "مامان زیرِ چتر چایِ داغ نوشید"},
    {"story-he-jimi-0", "حلزونِ کوچک در حمام آب‌بازی کرد"},
    {"story-khe-0", "خرسِ قهوه‌ای به خانه‌اش برگشت"},
    {"story-dal-0", "کنارِ دریا یک درختِ بلند بود"},
    {"story-zal-0", "با ذره‌بین به دانه‌هایِ ذرت نگاه کردم"},
    {"story-re-0", "روباه برایِ آب خوردن به رودخانه رفت"},
    {"story-ze-0", "زنبور رویِ سرِ زرافه نشست"},
    {"story-zhe-0", "ژله رویِ ژاکتِ من ریخت"},
    {"story-sin-0", "مامان سیب‌ها را در سبد گذاشت"},
    {"story-shin-0", "شب شدُ شیر به خواب رفت"},
    {"story-sad-0", "صدف را با آبُ صابون شستم"},
    {"story-zad-0", "توپ با یک ضربه به ضبط خورد"},
    {"story-ta-0", "طوطی رویِ طناب نشستُ آواز خواند"},
    {"story-za-0", "ظهر همه با هم ظرف‌ها را شستیم"},
    {"story-eyn-0", "عروسکِ من عسل دوست دارد"},
    {"story-gheyn-0", "غازِ گرسنه غذایش را خورد"},
    {"story-fe-0", "فیلِ بزرگ یک فندقِ کوچک پیدا کرد"},
    {"story-ghaf-0", "قورباغه سوارِ قایق شد"},
    {"story-kaf-0", "کتابِ من عکسِ یک کوهِ بلند دارد"},
    {"story-gaf-0", "گربه کنارِ گل‌ها خوابید"},
    {"story-lam-0", "لیوانِ شیر رویِ لباسم ریخت"},
    {"story-mim-0", "شب موشِ کوچک به ماه نگاه کرد"},
    {"story-nun-0", "مامان رویِ نانِ تازه نمک ریخت"},
    {"story-vav-0", "وزغِ کوچک صبح‌ها ورزش می‌کند"},
    {"story-he-0", "هواپیما برایِ خرگوش هویج آورد"},
    {"story-ye-0", "یوزپلنگ رویِ یخ سر خورد"},
};

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// `text` without the sentence marks a voice ends its clauses with (. ! ، ؟).
std::string WithoutPunctuation(std::string text) {
  for (std::string_view mark : {".", "!", "\u060C", "\u061F"}) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.erase(at, mark.size());
  }
  return text;
}

TEST(VoicePhonemesTest, PhrasesAreSaidWithTheirEzafeAndJoins) {
  const std::string_view kasra = "\u0650", damma = "\u064F", he = "\u0647";
  std::map<std::string, const Reading*> readings;
  for (const Reading& reading : kReadings) readings[reading.key] = &reading;
  // Every voice of more than one word but the numbers (held to their counting above) has its reading.
  for (const auto& [key, recipe] : Voices().items()) {
    if (!recipe.contains("say") || key.starts_with("number-")) continue;
    if (recipe["say"].get<std::string>().find(' ') == std::string::npos) continue;
    EXPECT_TRUE(readings.contains(key)) << key << " (" << recipe["say"] << ") has no reviewed reading";
  }
  for (const Reading& reading : kReadings) {
    const std::string text = SayText(reading.key);
    ASSERT_FALSE(text.empty()) << reading.key << " has no voice text";
    const std::vector<std::string> words = Split(reading.spoken);
    EXPECT_EQ(Split(test_support::Unpointed(WithoutPunctuation(text))), Split(test_support::Unpointed(reading.spoken)))
        << reading.key << ": the voice says \"" << text << "\"";
    const std::string phonemes = Phonemes(text);
    const std::vector<std::string> said = Split(phonemes);
    ASSERT_EQ(said.size(), words.size()) << reading.key << " (\"" << text << "\") is said [" << phonemes << "]";
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      const std::string& sound = said[i];
      const auto fault = [&](const char* what) {
        return std::string(reading.key) + ": «" + word + "» " + what + " in [" + phonemes + "]";
      };
      if (word.ends_with(kasra)) {
        EXPECT_TRUE(sound.ends_with("e")) << fault("is not said with its ezafe");
      } else if (word.ends_with(damma)) {
        EXPECT_TRUE(sound.ends_with("o")) << fault("is not joined by \"-o\"");
      } else if (!word.ends_with(he)) {  // a word in «ه» may end in its own -e
        EXPECT_FALSE(sound.ends_with("e")) << fault("is said with an ezafe it does not take");
      }
      EXPECT_NE(sound, "v'a") << fault("is said \"va\"");
    }
  }
}

}  // namespace
