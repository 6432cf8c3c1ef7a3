// The two parts of the "EndlessNumber" level: the skip-count run (with the part sequencer on its root, the
// number-bond part as its next part) and the number-bond game. Both take their pictures, clips and controllers
// from the shared numerals package and carry their own copies of the numeral templates.
#include "tools/numbers_package/numeral_templates.h"

namespace numbers_package {

namespace {

constexpr double kGlideSpeed = 1.5;   // the scatter glide takes 2/3 s
constexpr double kDropTolerance = 0.5;

std::string Shared(const std::string& name) { return std::string(kNumeralsKey) + "/" + name; }

Json SpriteComponent(const std::string& sprite, int order) {
  return {{"type", "SpriteRenderer"}, {"fields", {{"sprite", {{"asset", Shared(sprite)}}}, {"sortingOrder", order}}}};
}

Json Tinted(Json renderer, const char* colour) {
  renderer["fields"]["color"] = colour;
  return renderer;
}

// The star effect's sparks: small and golden (the engine's default is a spray of 1-unit white squares).
const Json kSparks = {{"main", {{"startSize", 0.2}, {"startColor", "#FFD54F"}}}};

// The game object's first child: numerals' parent, silhouettes' parent, win stars, star effect.
Json Board() {
  return {{"name", "Board"},
          {"children",
           Json::array({{{"name", "Numbers"}},
                        {{"name", "Shadows"}},
                        {{"name", "WinStars"}, {"transform", {{"position", {0, 3}}}},
                         {"components", Json::array({SpriteComponent("win-stars", 20), {{"type", "PlayPicture"}}})}},
                        {{"name", "StarEffect"}, {"active", false},
                         {"components", Json::array({{{"type", "ParticleSystem"}, {"fields", kSparks}}})}}})}};
}

Json DragFields(Json fields) {
  fields["lerpSpeed"] = kGlideSpeed;
  fields["offsetX"] = kDropTolerance;
  fields["offsetY"] = kDropTolerance;
  fields["numberPrefab"] = {{"prefab", "#numberTemplate"}};
  fields["shadowPrefab"] = {{"prefab", "#shadowTemplate"}};
  return fields;
}

}  // namespace

Json SkipCountPackage() {
  Json game = {{"type", "EndlessNumberPart1"},
               {"id", "run"},
               {"fields", DragFields({{"BackGroundMusic", {{"asset", Shared("music-run")}}}})}};
  Json part = {{"name", "Part1"},
               {"id", "part1"},
               {"active", false},
               {"components", Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", {{"ref", "#run"}}}}}}, game})},
               {"children", Json::array({Board()})}};
  Json root = {{"name", "EndlessNumber"},
               {"components", Json::array({{{"type", "Levels"},
                                            {"fields", {{"partReferences", Json::array({{{"key", kPart2Key}}})},
                                                        {"firstObj", {{"ref", "#part1"}}}}}}})},
               {"children", Json::array({part})}};
  return {{"format", 1},
          {"dependencies", Json::array({kNumeralsKey})},
          {"objects", Json::array({root})},
          {"prefabs", NumeralPrefabs(std::string(kNumeralsKey) + "/")}};
}

Json NumberBondPackage() {
  Json game = {{"type", "EndlessNumberPart2"},
               {"id", "bond"},
               {"fields", DragFields({{"plusPrefab", {{"prefab", "#plusTemplate"}}},
                                      {"plusShadowPrefab", {{"prefab", "#plusShadowTemplate"}}},
                                      {"explosionPrefab", {{"prefab", "#explosionTemplate"}}}})}};
  Json root = {{"name", "EndlessNumberBond"},
               {"components", Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", {{"ref", "#bond"}}}}}}, game})},
               {"children", Json::array({Board()})}};
  Json prefabs = NumeralPrefabs(std::string(kNumeralsKey) + "/");
  prefabs.push_back({{"name", "PlusSign"},
                     {"id", "plusTemplate"},
                     {"transform", {{"position", {-0.3, 0.6}}}},
                     {"components", Json::array({Tinted(SpriteComponent("plus", 7), "#BF360C"),
                                                 {{"type", "Animator"},
                                                  {"fields", {{"runtimeAnimatorController",
                                                               {{"asset", Shared("plus-sign")}}}}}}})}});
  prefabs.push_back({{"name", "PlusShadow"},
                     {"id", "plusShadowTemplate"},
                     {"components", Json::array({Tinted(SpriteComponent("plus-shadow", 4), "#2E3B5966")})}});
  prefabs.push_back({{"name", "Explosion"},
                     {"id", "explosionTemplate"},
                     {"components", Json::array({SpriteComponent("explosion", 0)})}});
  return {{"format", 1},
          {"dependencies", Json::array({kNumeralsKey})},
          {"objects", Json::array({root})},
          {"prefabs", prefabs}};
}

}  // namespace numbers_package
