// The voices say what a Persian speaker says. espeak-ng (the program the asset step's library belongs to) reads
// each voice text of content/art/voices.json and of the word table into phonemes (-x), and the phonemes are held to the spoken form:
// known misreadings (nine as "na", "bist va yek", ha and he sounding alike, "beyn" for "bin") fail here.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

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

}  // namespace
