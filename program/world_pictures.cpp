/*
 * Tells whether an object draws the world by looking its sprite's picture name up in a set read
 * from the pictures table. LoadWorldPictures only notes the directory and empties the set; the
 * first lookup reads the file, and later lookups share the result through Table(). A table changed
 * on disk is therefore seen only after LoadWorldPictures is called again.
 */
#include "program/world_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>

#include "engine/game_object.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/image.h"
#include "platform/json.h"

namespace {

struct WorldTable {
  std::string contentDir;
  bool read = false;
  // The transparent std::less<> lets count() take a string_view without building a std::string for
  // each lookup.
  std::set<std::string, std::less<>> names;
};

WorldTable& Table() {
  static WorldTable table;
  return table;
}

bool IsWorldRecipe(platform::JsonView recipe) {
  if (!recipe.IsObject()) return false;
  if (recipe.Has("background")) return true;
  // Searching backwards from position 0 can match only at the start, so "scenery/hill" passes and
  // "old/scenery/hill" does not.
  return recipe["svg"].AsText().rfind("scenery/", 0) == 0;
}

// The picture name of a sprite's image file: "art/scene-lab.png" is "scene-lab".
std::string_view PictureName(std::string_view image) {
  const std::size_t slash = image.find_last_of('/');
  if (slash != std::string_view::npos) image.remove_prefix(slash + 1);
  const std::size_t dot = image.rfind('.');
  return dot == std::string_view::npos ? image : image.substr(0, dot);
}

// The table is read when the checks first ask, not at start-up: a run without screen checks never reads it.
const std::set<std::string, std::less<>>& WorldNames() {
  WorldTable& table = Table();
  if (table.read) return table.names;
  // Set before the file is opened, so a missing or unparsable table is tried once, not again for
  // each object.
  table.read = true;
  std::ifstream in(std::filesystem::path(table.contentDir) / "art" / "pictures.json", std::ios::binary);
  if (!in) return table.names;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<platform::Json> parsed = platform::ParseJsonObject(text);
  if (!parsed) return table.names;
  for (const platform::JsonMember& member : platform::JsonView(*parsed).Members()) {
    if (IsWorldRecipe(member.View())) table.names.emplace(member.key);
  }
  return table.names;
}

bool WorldSprite(const engine::Sprite* sprite) {
  return sprite != nullptr && !sprite->image.empty() && WorldNames().count(PictureName(sprite->image)) > 0;
}

}  // namespace

void LoadWorldPictures(const std::string& contentDir) {
  WorldTable& table = Table();
  table.contentDir = contentDir;
  table.read = false;
  table.names.clear();
}

bool IsWorldObject(const engine::GameObject& object) {
  if (WorldNames().empty()) return false;
  // An enabled SpriteRenderer settles the answer alone, even without a sprite; the Image is asked
  // only when there is none enabled.
  if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>(); sprite != nullptr && sprite->enabled())
    return WorldSprite(sprite->sprite().get());
  if (const auto* image = object.GetComponent<engine::Image>(); image != nullptr && image->enabled())
    return WorldSprite(image->sprite().get());
  return false;
}
