// The levels that ship with the app count as on the device from the first start: the start scene's download
// manager lists, in its offlineLevels, exactly the catalogue's bundled level packages (a local location whose
// root carries the part sequencer), so a new child's rows show no download widget, and the Games scene's own
// manager (for the scene opened on its own) lists the same. A package added to the catalogue, or one moved to a
// server, fails here until the list follows.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/content_dir.h"
#include "tests/support/json_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool IsRemote(const std::string& location) {
  return location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0;
}

bool RootCarriesLevels(const json& package) {
  const json& objects = package.value("objects", json::array());
  if (objects.empty()) return false;
  for (const json& component : objects[0].value("components", json::array())) {
    if (component.value("type", "") == "Levels") return true;
  }
  return false;
}

std::set<std::string> BundledLevelPackages() {
  std::set<std::string> keys;
  const fs::path folder = testsupport::ContentDir();
  const json catalogue = testsupport::ReadJsonFile(folder / "catalogue.json");
  for (const json& entry : catalogue["packages"]) {
    const std::string location = entry["location"];
    if (!IsRemote(location) && RootCarriesLevels(testsupport::ReadJsonFile(folder / location))) keys.insert(entry["key"]);
  }
  return keys;
}

// The offlineLevels of the download manager of a scene of the content folder, in order.
std::vector<std::string> OfflineLevels(const char* sceneFile = "start.scene.json") {
  std::vector<std::string> keys;
  const json scene = testsupport::ReadJsonFile(testsupport::ContentDir() / "scenes" / sceneFile);
  for (const json& object : scene["objects"]) {
    for (const json& component : object.value("components", json::array())) {
      if (component.value("type", "") != "LevelDownloadManager") continue;
      for (const json& reference : component["fields"].value("offlineLevels", json::array())) {
        keys.push_back(reference.value("key", ""));
      }
    }
  }
  return keys;
}

// Every level key of the Games scene's catalogue trees (the rows a child sees).
void CollectLevelKeys(const json& value, std::set<std::string>& keys) {
  if (value.is_object()) {
    if (value.contains("assetReferences")) keys.insert(value["assetReferences"].value("key", ""));
    for (const json& member : value) CollectLevelKeys(member, keys);
  } else if (value.is_array()) {
    for (const json& item : value) CollectLevelKeys(item, keys);
  }
}

TEST(BundledLevels, TheStartScenesOfflineLevelsAreTheCataloguesBundledLevelPackages) {
  const std::set<std::string> bundled = BundledLevelPackages();
  ASSERT_FALSE(bundled.empty());
  const std::vector<std::string> listed = OfflineLevels();
  const std::set<std::string> listedOnce(listed.begin(), listed.end());
  EXPECT_EQ(listedOnce.size(), listed.size()) << "a key is listed twice";
  for (const std::string& key : bundled) EXPECT_TRUE(listedOnce.count(key)) << key << " ships but is not listed";
  for (const std::string& key : listedOnce) EXPECT_TRUE(bundled.count(key)) << key << " is listed but does not ship";
}

// The Games scene opened on its own (a level tried directly, a test) has a download manager of its own that
// records the same shipped levels on a fresh data folder, so its rows show no download drawer either.
TEST(BundledLevels, TheGamesScenesDownloadManagerShipsTheSameLevels) {
  const std::vector<std::string> games = OfflineLevels("games.scene.json");
  ASSERT_FALSE(games.empty()) << "the Games scene has no download manager listing the shipped levels";
  EXPECT_EQ(games, OfflineLevels());
}

TEST(BundledLevels, EveryRowOfTheGamesSceneIsOnTheDeviceAtTheFirstStart) {
  std::set<std::string> rows;
  CollectLevelKeys(testsupport::ReadJsonFile(testsupport::ContentDir() / "scenes" / "games.scene.json"), rows);
  ASSERT_FALSE(rows.empty());
  const std::vector<std::string> listed = OfflineLevels();
  const std::set<std::string> offline(listed.begin(), listed.end());
  for (const std::string& key : rows) EXPECT_TRUE(offline.count(key)) << key;
}

}  // namespace
