// The picture-card packages as a child meets them: every level's board shows pictures that are all different files
// (not one placeholder, not a repeat) and each picture has its own voice, as the game chooses them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/arcade/card_games/card_rules.h"
#include "games/arcade/support/card_world.h"

namespace {

// Checks the package data itself, without starting a game. Each parameter names a package, the
// type of its game component and the field that holds its picture list. The test maps asset names
// to files and searches the object tree for the component's fields. It then asks the shared card
// rules which picture indexes each level deals. Those indexes are resolved through the picture and
// clip lists, and sets of the resulting file names show whether any file repeats.
struct CardPackage {
  const char* name;
  const char* game;      // the game component's type
  const char* pictures;  // its picture list field
};

// The game component's fields of a package.
nlohmann::json GameFields(const nlohmann::json& node, const std::string& type) {
  // The search is depth first and looks at a node's own components before its children, so the
  // first match wins. A null result means not found, both to the recursive call and to the test's
  // assertion.
  for (const auto& component : node.value("components", nlohmann::json::array())) {
    if (component.value("type", "") == type) return component.at("fields");
  }
  for (const auto& child : node.value("children", nlohmann::json::array())) {
    nlohmann::json found = GameFields(child, type);
    if (!found.is_null()) return found;
  }
  return nullptr;
}

class CardPicturesTest : public ::testing::TestWithParam<CardPackage> {};

TEST_P(CardPicturesTest, EveryLevelShowsDifferentPicturesEachWithItsOwnVoice) {
  const CardPackage& c = GetParam();
  const nlohmann::json package = CardWorld::PackageJson(c.name);
  std::map<std::string, std::string> files;  // asset name -> picture or voice file
  for (const auto& asset : package.at("assets")) {
    // An image entry wins over a file entry. An asset with neither maps to an empty string, which
    // fails the folder checks below.
    files[asset.at("name").get<std::string>()] = asset.value("image", asset.value("file", ""));
  }
  const nlohmann::json fields = GameFields(package.at("objects").at(0), c.game);
  ASSERT_FALSE(fields.is_null());
  const auto& pictures = fields.at(c.pictures);
  const auto& clips = fields.at("clips");
  // One index k reads both lists, so a length mismatch would pair pictures with the wrong voices
  // or run past the shorter list.
  ASSERT_EQ(pictures.size(), clips.size());
  const int n = static_cast<int>(pictures.size());
  const bool memory = std::string(c.game) == "MatchMemoryController";
  for (int level = 0; level < n; ++level) {
    std::vector<int> shown;
    if (memory) {
      // The rule returns no value when there are fewer than six pictures, and value() then throws.
      // With 20 pictures, level 17 starts at 14 and shows 14 to 19.
      const int first = card_games::MemoryFirstPicture(level, n, 6).value();
      for (int k = 0; k < 6; ++k) shown.push_back(first + k);
    } else {
      shown = card_games::BingoDeal(level, n);
    }
    std::set<std::string> images, voices;
    for (int k : shown) {
      const std::string image = files[pictures.at(static_cast<std::size_t>(k)).at("asset").get<std::string>()];
      const std::string voice = files[clips.at(static_cast<std::size_t>(k)).at("asset").get<std::string>()];
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      // A name missing from the map yields an empty string and fails here.
      EXPECT_EQ(image.rfind("art/", 0), 0u) << c.name << " level " << level << " picture " << k << ": " << image;
      EXPECT_EQ(voice.rfind("voices/", 0), 0u) << c.name << " level " << level << " voice " << k << ": " << voice;
      images.insert(image);
      voices.insert(voice);
    }
    // A bingo deal repeats pictures when the list is shorter than sixteen: ten pictures give
    // sixteen indexes but only ten different files.
    const std::size_t expected = std::min<std::size_t>(shown.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(images.size(), expected) << c.name << " level " << level;
    EXPECT_EQ(voices.size(), expected) << c.name << " level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Packages, CardPicturesTest,
    ::testing::Values(CardPackage{"memory-cards-letters", "MatchMemoryController", "cardImages"},
                      CardPackage{"memory-cards-numbers", "MatchMemoryController", "cardImages"},
                      CardPackage{"memory-cards-shapes", "MatchMemoryController", "cardImages"},
                      CardPackage{"picture-bingo-words", "BingoGame", "shapeCards"},
                      CardPackage{"picture-bingo-sums", "BingoGame", "shapeCards"},
                      CardPackage{"picture-bingo-shapes", "BingoGame", "shapeCards"}),
    [](const ::testing::TestParamInfo<CardPackage>& param) {
      std::string name = param.param.name;
      // Test names may hold only letters, digits and underscores, so the dashes of the package
      // name are replaced.
      for (char& ch : name) ch = ch == '-' ? '_' : ch;
      return name;
    });

}  // namespace
