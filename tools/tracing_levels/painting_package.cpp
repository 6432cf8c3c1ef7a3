#include "tools/tracing_levels/painting_package.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "tools/art/picture_names.h"
#include "tools/tracing_levels/letter_strokes.h"
#include "tools/tracing_levels/package_parts.h"

namespace tracing_levels {

namespace {

// 12 -> U"۱۲".
std::u32string PersianDigits(int number) {
  std::u32string digits;
  for (char c : std::to_string(number)) digits.push_back(static_cast<char32_t>(0x06F0 + (c - '0')));
  return digits;
}

// The spray's cloud: small pale puffs while the can sprays (the game plays and stops it), none before.
const Json kSprayCloud{{"main", {{"playOnAwake", false}, {"startColor", {0.9, 0.95, 1, 0.8}}, {"startLifetime", 0.6},
                                 {"startSpeed", 1.5}, {"startSize", 0.25}, {"maxParticles", 40}}},
                       {"emission", {{"rateOverTime", 30}}}};
// The burst on a letter put in its card: a short shower of small gold stars.
const Json kStarBurst{{"main", {{"loop", false}, {"duration", 0.3}, {"startColor", {1, 0.85, 0.2, 1}},
                                {"startLifetime", 0.8}, {"startSpeed", 3}, {"startSize", 0.3}, {"maxParticles", 30}}},
                      {"emission", {{"rateOverTime", 60}}}};

// A letter to paint: at most 150 x 150 pixels, of its tracing picture's shape (the tracing games draw the same
// picture file in their boxes, so every box of it keeps one shape).
Json LetterItem(const std::string& sprite, const std::string& letterName) {
  const PictureSize letter = LetterSpriteSize(letterName);
  const double scale = 150.0 / std::max(letter.width, letter.height);
  return Sprite(sprite, static_cast<int>(std::lround(letter.width * scale)),
                static_cast<int>(std::lround(letter.height * scale)));
}

}  // namespace

Json PaintingPackage(const std::vector<std::string>& itemNames, const std::string& prefix, bool isAlphabet) {
  Json assets = Json::array({Sprite("card", 300, 300), Sprite("spray", 100, 200), Sprite("stamp-a", 40, 40),
                             Sprite("stamp-b", 40, 40), Sprite("stars", 400, 100)});
  Json templates = Json::array();
  Json clips = Json::array();
  Json prefabs = Json::array(
      {Json{{"name", "Card_ Image"}, {"id", "card"}, {"transform", {{"scale", Json::array({0.05, 0.05, 1})}}},
            {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "card"}}}, {"sortingOrder", 40}})})}},
       Json{{"name", "Stamp"}, {"id", "stamp"}, {"components", Json::array({Component("SpriteRenderer")})}}});
  for (std::size_t i = 0; i < itemNames.size(); ++i) {
    const std::string id = "p" + std::to_string(i);
    // A letter: its glyph and its name; a number: its Persian numerals and the number said.
    const int number = isAlphabet ? 0 : std::stoi(itemNames[i]);
    Json item = isAlphabet ? LetterItem("item-" + id, itemNames[i]) : Sprite("item-" + id, 150, 150);
    item["image"] = isAlphabet ? art::TextPictureFile(std::u32string(1, LetterCodepoint(itemNames[i]))) : art::TextPictureFile(PersianDigits(number));
    assets.push_back(item);
    assets.push_back(VoiceClip("say-" + id, isAlphabet ? art::LetterVoiceKey(LetterCodepoint(itemNames[i])) : art::NumberVoiceKey(number)));
    clips.push_back(Json{{"asset", "say-" + id}});
    templates.push_back(Json{{"prefab", "#" + id}});
    prefabs.push_back(Json{{"name", prefix + itemNames[i] + "_Sample"},
                           {"id", id},
                           {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "item-" + id}}}}),
                                                       Component("Animator", {{"runtimeAnimatorController", {{"asset", "letterMotion"}}}}),
                                                       Component("AlphabetPaintingLetterController", {{"startColor", Json::array({1, 1, 1, 1})}})})},
                           {"children", Json::array({Json{{"name", "Front"},
                                                          {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "item-" + id}}}, {"sortingOrder", 1}})})}}})}});
  }
  for (const char* clip : {"music", "hint-a1", "hint-a2", "hint-b1", "hint-b2", "win", "correct", "wrong", "catch", "put", "draw", "tapped"}) {
    assets.push_back(Clip(clip, std::string(clip) == "music" ? 30.0 : 1.0));
  }
  assets.push_back(Json{{"kind", "animatorController"},
                        {"name", "letterMotion"},
                        {"parameters", Json::array({Json{{"name", "Move"}, {"type", "trigger"}}, Json{{"name", "Wrong"}, {"type", "trigger"}}})},
                        {"states", Json::array({Json{{"name", "Idle"}, {"clips", Json::array({Json{{"name", "idle"}, {"length", 1.0}}})}}})}});
  assets.push_back(Controller("sprayMotion", "Hover", "bool", 1.0));
  const std::string part = "/Painting/Part";
  Json game = Component("AlphabetPaintController1",
                        {{"isAlphabet", isAlphabet},
                         {"card", {{"prefab", "#card"}}},
                         {"cardHolder", PathRef(part + "/Cards")},
                         {"objects", templates},
                         {"objectsHolder", PathRef(part + "/Letters")},
                         {"winStars", PathRef(part + "/WinStars")},
                         {"starEffect", PathComponent(part + "/StarEffect", "ParticleSystem")},
                         {"m_Collider", PathComponent(part + "/PaintArea", "BoxCollider2D")},
                         {"lineColors", Json::array({Json::array({1, 0.3, 0.3, 1}), Json::array({0.3, 0.6, 1, 1}), Json::array({0.4, 0.9, 0.3, 1})})},
                         {"paintSprites", Json::array({Json{{"asset", "stamp-a"}}, Json{{"asset", "stamp-b"}}})},
                         {"objectsColor", Json::array({0.85, 0.85, 0.85, 1})},
                         {"levelClips", clips},
                         {"hintClips1", Json::array({Json{{"asset", "hint-a1"}}, Json{{"asset", "hint-b1"}}})},
                         {"hintClips2", Json::array({Json{{"asset", "hint-a2"}}, Json{{"asset", "hint-b2"}}})},
                         {"winClip", {{"asset", "win"}}},
                         {"correctClip", {{"asset", "correct"}}},
                         {"wrongClip", {{"asset", "wrong"}}},
                         {"Spray", PathRef(part + "/Spray")},
                         {"sprayParticle", PathComponent(part + "/Spray/Cloud", "ParticleSystem")},
                         {"SprayPickingYOffset", 0.6},
                         {"SprayPickingXOffset", 0.4},
                         {"PaintPatternPrefab", {{"prefab", "#stamp"}}},
                         {"endColor", Json::array({1, 0.8, 0.1, 1})},
                         {"backgroundMusic", {{"asset", "music"}}},
                         {"catchSpraySFX", {{"asset", "catch"}}},
                         {"putSpraySFX", {{"asset", "put"}}},
                         {"drawSpraySFX", {{"asset", "draw"}}},
                         {"correctSFX", {{"asset", "tapped"}}}});
  game["id"] = "painter";
  Json partObject{
      {"name", "Part"},
      {"id", "part"},
      {"active", false},
      {"components", Json::array({Component("PartialLevel", {{"mono", games_scene::Ref("painter")}}), game})},
      {"children",
       Json::array({Object("PaintArea", Vec(0, -0.5), Json::array({Component("BoxCollider2D", {{"size", Vec(16, 8)}})})),
                    // Where a driver's strokes begin: inside the painting area, away from the letters.
                    Object("StrokeStart", Vec(-7.5, 0), Json::array()),
                    Json{{"name", "Letters"}}, Object("Cards", Vec(0, 3.6), Json::array()),
                    Json{{"name", "WinStars"}, {"active", false}, {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "stars"}}}})})}},
                    Json{{"name", "StarEffect"}, {"active", false}, {"components", Json::array({Component("ParticleSystem", kStarBurst)})}},
                    Object("Spray", Vec(6.8, -3.2),
                           Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "spray"}}}, {"sortingOrder", 60}}),
                                        Component("Animator", {{"runtimeAnimatorController", {{"asset", "sprayMotion"}}}})}),
                           Json::array({Json{{"name", "Cloud"}, {"components", Json::array({Component("ParticleSystem", kSprayCloud)})}}}))})}};
  Json root{{"name", "Painting"},
            {"components", Json::array({Component("Levels", {{"partReferences", Json::array()}, {"firstObj", games_scene::Ref("part")}})})},
            {"children", Json::array({partObject})}};
  return Json{{"format", 1}, {"assets", assets}, {"objects", Json::array({root})}, {"prefabs", prefabs}};
}

}  // namespace tracing_levels
