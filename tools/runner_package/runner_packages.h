#pragma once
// The runners' content (docs/runner.md): one asset bundle, one package per letter, number and shape item, the
// endless runner's level for each term and the gift-box runner's level for each kind. Keys are
// levels/arcade/runner/<name>; the writer puts <name>.package.json under its folder.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace runner_package {

using Json = nlohmann::ordered_json;

inline constexpr const char* kPrefix = "levels/arcade/runner/";
inline constexpr const char* kAssetsKey = "levels/arcade/runner/assets";
inline constexpr int kLetters = 32;
inline constexpr int kNumbers = 25;
inline constexpr int kShapes = 10;

// The item kinds in the order of the runners' lists: name stem, item count.
struct ItemKind {
  const char* stem;  // "letter", "number", "shape"
  const char* term;  // the catalogue term of the endless runner's level
  int count;
};
inline constexpr ItemKind kKinds[3] = {{"letter", "letters", kLetters}, {"number", "numbers", kNumbers},
                                       {"shape", "shapes", kShapes}};

// "letter-03": a stem and a two-digit number.
std::string Numbered(const std::string& stem, int i);

// The key of item i of a kind ("levels/arcade/runner/letter-03").
std::string ItemKey(const ItemKind& kind, int i);

// The picture file (art/<key>.png) and the name clip's voice file (voices/<key>.wav) of item i of a kind.
std::string ItemPictureFile(const ItemKind& kind, int i);
std::string ItemVoiceFile(const ItemKind& kind, int i);

Json AssetsPackage();
Json ItemPackage(const ItemKind& kind, int i);
Json InfiniteRunnerPackage(const ItemKind& kind);
Json GiftRunnerPackage(const ItemKind& kind);

// Every package the writer makes: its key and document.
std::vector<std::pair<std::string, Json>> AllPackages();

// JSON pieces.
inline Json Asset(const std::string& name) { return {{"asset", std::string(kAssetsKey) + "/" + name}}; }
inline Json Ref(const std::string& id) { return {{"ref", "#" + id}}; }
inline Json Sprite(const std::string& name, int order) {
  return {{"type", "SpriteRenderer"}, {"fields", {{"sprite", Asset(name)}, {"sortingOrder", order}}}};
}
inline Json AnimatorOf(const std::string& controller) {
  return {{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", Asset(controller)}}}};
}
inline Json At(double x, double y) { return {{"position", {x, y}}}; }

}  // namespace runner_package
