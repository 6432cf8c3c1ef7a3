// The reading games' letters say their own sounds: every letter of every word package, put in its place, plays
// the clip of that letter's sound (not its name, not one clip shared by all), and that clip's voice says it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/art/picture_names.h"
#include "tools/letters_package/reader_words.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json Read(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

TEST(ReaderLetterSoundsTest, EveryPlacedLetterSaysItsOwnSound) {
  const fs::path folder = fs::path(KIDLEARN_CONTENT_DIR) / "levels/letters";
  const nlohmann::json voices = Read(fs::path(KIDLEARN_CONTENT_DIR) / "art/voices.json");
  std::map<std::string, std::string> clipFiles;
  const nlohmann::json shared = Read(folder / "reader-assets.package.json");
  for (const nlohmann::json& asset : shared["assets"]) {
    if (asset.value("kind", "") == "audioClip") clipFiles[asset["name"].get<std::string>()] = asset.value("file", "");
  }
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(folder / "reader")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("word-", 0) != 0) continue;
    const nlohmann::json word = Read(entry.path());
    // The tiles draw their letters' display forms; letter i of the package is letter i of its word.
    const std::vector<std::string> letters =
        letters_package::LettersOf(letters_package::ReaderWords()[std::stoul(name.substr(5, 2))].word);
    const nlohmann::json& tiles = word["objects"][0]["children"][0]["children"];
    ASSERT_EQ(tiles.size(), letters.size()) << name;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const nlohmann::json& letter = tiles[i];
      const std::string& form = letters[i];
      std::string clip;
      for (const nlohmann::json& component : letter["components"]) {
        if (component["type"] == "ReaderSoundHandler") clip = component["fields"]["seriousSound"]["asset"];
      }
      const std::string at = name + ": " + letter.value("name", "") + " (" + form + ")";
      const std::string key = art::LetterSoundVoiceKey(letters_package::FirstCodePoint(form));
      ASSERT_FALSE(key.empty()) << at;
      EXPECT_EQ(clip, "levels/letters/reader-assets/" + key) << at;
      EXPECT_EQ(clipFiles[key], art::VoiceFile(key)) << at;
      ASSERT_TRUE(voices.contains(key)) << at;
      // The sound begins with the letter itself (alef's with alef madda), not with its name.
      const std::string say = voices[key]["say"];
      EXPECT_TRUE(say.rfind(form, 0) == 0 || (key == "letter-sound-alef" && say == "آ")) << at << ": " << say;
      ++checked;
    }
  }
  EXPECT_GT(checked, 32);
}

}  // namespace
