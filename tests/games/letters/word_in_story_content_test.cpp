// The bundled stories as a child meets them: every scene fits the board's labels with single blanks between its
// words and is narrated by a voice that says that very text; every closing sentence holds exactly the story's two
// words that start with its letter (so a word such as «را» or «دیدم» is never a second right answer by accident).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "games/letters/text/story_text.h"
#include "support/voice_text.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json Read(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// The first object named `name` under `json`.
const nlohmann::json* Find(const nlohmann::json& json, const std::string& name) {
  if (json.is_object() && json.value("name", "") == name) return &json;
  if (json.is_structured()) {
    for (const nlohmann::json& member : json) {
      if (const nlohmann::json* found = Find(member, name)) return found;
    }
  }
  return nullptr;
}

TEST(WordInStoryContentTest, EveryStoryIsToldAndAsksForItsTwoWords) {
  const fs::path content = KIDLEARN_CONTENT_DIR;
  const nlohmann::json package = Read(content / "levels/letters/word-in-story.package.json");
  const nlohmann::json voices = Read(content / "art/voices.json");
  std::map<std::string, std::string> clipFiles;  // clip name -> "voices/<key>.wav"
  for (const nlohmann::json& asset : package["assets"]) {
    if (asset.value("kind", "") == "audioClip") clipFiles[asset["name"]] = asset.value("file", "");
  }
  const nlohmann::json* board = Find(package["objects"], "Board");
  ASSERT_NE(board, nullptr);
  const std::size_t labels = (*board)["children"].size();
  const nlohmann::json* game = nullptr;
  for (const nlohmann::json& component : package["objects"][0]["children"][0]["components"]) {
    if (component.value("type", "") == "Dividur_WordinSentense_Onhandler") game = &component;
  }
  ASSERT_NE(game, nullptr);
  const nlohmann::json& stories = (*game)["fields"]["wordInSentenses_storys"];
  ASSERT_EQ(stories.size(), 32u);
  for (std::size_t s = 0; s < stories.size(); ++s) {
    const nlohmann::json& story = stories[s];
    const std::string letter = letters::TrimWhiteSpace(story["Harf"].get<std::string>());
    for (const nlohmann::json& scene : story["secanses"]) {
      const std::string text = scene["DastanText"];
      const std::vector<std::string> parts = letters::SplitOnBlanks(text);
      EXPECT_LE(parts.size(), labels) << text << ": more words than the board's labels";
      for (const std::string& part : parts) EXPECT_FALSE(part.empty()) << "\"" << text << "\": not single-spaced";
      const std::string reference = scene["Audio"]["key"];
      const std::string clip = reference.substr(reference.find('#') + 1);
      const std::string file = clipFiles[clip];
      ASSERT_TRUE(file.starts_with("voices/") && file.ends_with(".wav")) << clip << " (" << text << ") is silent";
      const std::string key = file.substr(7, file.size() - 11);
      ASSERT_TRUE(voices.contains(key)) << key;
      // The voice says the scene (pointed where espeak-ng needs it, its joins as spoken) and ends it with a full
      // stop.
      EXPECT_EQ(test_support::Unpointed(voices[key].value("say", "")),
                test_support::JoinsSaid(test_support::Unpointed(text)) + ".")
          << key << " does not say its scene";
    }
    const std::string sentence = story["Jomle"];
    int targets = 0;
    for (const std::string& part : letters::SplitOnBlanks(sentence)) {
      EXPECT_FALSE(part.empty()) << "\"" << sentence << "\": not single-spaced";
      if (letters::StartsWithUnderCulture(part, letter)) ++targets;
    }
    EXPECT_EQ(targets, 2) << "story " << s << " (" << letter << "): \"" << sentence << "\"";
    EXPECT_FALSE(clipFiles["letter-" + std::to_string(s)].empty()) << "story " << s << ": its letter is not named";
  }
}

}  // namespace
