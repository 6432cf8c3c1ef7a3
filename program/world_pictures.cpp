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

std::set<std::string, std::less<>>& WorldNames() {
  static std::set<std::string, std::less<>> names;
  return names;
}

bool IsWorldRecipe(platform::JsonView recipe) {
  if (!recipe.IsObject()) return false;
  if (recipe.Has("background")) return true;
  return recipe["svg"].AsText().rfind("scenery/", 0) == 0;
}

// The picture name of a sprite's image file: "art/scene-lab.png" is "scene-lab".
std::string_view PictureName(std::string_view image) {
  const std::size_t slash = image.find_last_of('/');
  if (slash != std::string_view::npos) image.remove_prefix(slash + 1);
  const std::size_t dot = image.rfind('.');
  return dot == std::string_view::npos ? image : image.substr(0, dot);
}

bool WorldSprite(const engine::Sprite* sprite) {
  return sprite != nullptr && !sprite->image.empty() && WorldNames().count(PictureName(sprite->image)) > 0;
}

}  // namespace

void LoadWorldPictures(const std::string& contentDir) {
  WorldNames().clear();
  std::ifstream in(std::filesystem::path(contentDir) / "art" / "pictures.json", std::ios::binary);
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<platform::Json> table = platform::ParseJsonObject(text);
  if (!table) return;
  for (const platform::JsonMember& member : platform::JsonView(*table).Members()) {
    if (IsWorldRecipe(member.View())) WorldNames().emplace(member.key);
  }
}

bool IsWorldObject(const engine::GameObject& object) {
  if (WorldNames().empty()) return false;
  if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>(); sprite != nullptr && sprite->enabled())
    return WorldSprite(sprite->sprite().get());
  if (const auto* image = object.GetComponent<engine::Image>(); image != nullptr && image->enabled())
    return WorldSprite(image->sprite().get());
  return false;
}
