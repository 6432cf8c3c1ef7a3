#include "tools/tracing_levels/painting_package.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "tools/art/particle_pictures.h"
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
                       {"emission", {{"rateOverTime", 30}}},
                       {"material", art::ParticleMaterialField(art::kPuffMaterial)}};
// The burst on a letter put in its card: a short shower of small gold stars.
const Json kStarBurst{{"main", {{"loop", false}, {"duration", 0.3}, {"startColor", {1, 0.85, 0.2, 1}},
                                {"startLifetime", 0.8}, {"startSpeed", 3}, {"startSize", 0.3}, {"maxParticles", 30}}},
                      {"emission", {{"rateOverTime", 60}}}};

// The letters' colours (their pictures are the white ink, so a colour shows as it is) and the strokes': near black
// before a letter is painted, red once it is painted and ready to tap; the strokes a mid blue, green and violet. The
// two letter colours differ by 3.5:1, so a child sees which letter is ready, and each reads on the art room's light
// wall (at least 4.3:1); a stroke stands 3:1 from the wall and from an unpainted letter, so the spray shows where
// the finger went.
const Json kUnpainted = Json::array({0.08, 0.08, 0.1, 1});
const Json kPainted = Json::array({0.82, 0.16, 0.08, 1});
const Json kStrokes = Json::array({Json::array({0.1, 0.45, 0.95, 1}), Json::array({0.05, 0.55, 0.15, 1}), Json::array({0.65, 0.3, 0.95, 1})});

// The side of a card on the screen, in units, and the distance between the middles of neighbouring cards.
constexpr double kCardSize = 1.6;
constexpr double kCardSpacing = 1.9;
// The cards' row: its middle so high that a card's bottom (2.7) stays above the band the letters are scattered
// in (their middles within a fifth of the view's height, 1.8 units, of the middle; a letter at most 1.5 units
// high, so its top at most 2.55), and its top (4.3) below the view's top edge (4.5).
constexpr double kCardsY = 3.5;

// A letter to paint: at most 150 x 150 pixels, of its tracing picture's shape (the tracing games draw the same
// glyph in their boxes, so every box of it keeps one shape).
Json LetterItem(const std::string& sprite, const std::string& letterName) {
  const PictureSize letter = LetterSpriteSize(letterName);
  const double scale = 150.0 / std::max(letter.width, letter.height);
  return Sprite(sprite, static_cast<int>(std::lround(letter.width * scale)),
                static_cast<int>(std::lround(letter.height * scale)));
}

// The can's moves: while it rests ("Hover", from the start) it rocks gently, asking to be picked up; in the
// child's hand it stands still. Rocked 6 degrees either way, a corner of the can standing at y -3.4 (2 units high,
// 1 wide) comes down to y -4.45, inside the view's bottom edge (-4.5).
Json SprayMotion() {
  const Json rock = Json::array({Json{{"target", ""}, {"property", "rotationZ"}, {"interpolation", "linear"},
                                      {"keys", Json::array({Json{{"time", 0}, {"value", 0}}, Json{{"time", 0.4}, {"value", 6}},
                                                            Json{{"time", 1.2}, {"value", -6}}, Json{{"time", 1.6}, {"value", 0}}})}}});
  const Json still = Json::array({Json{{"target", ""}, {"property", "rotationZ"}, {"keys", Json::array({Json{{"time", 0}, {"value", 0}}})}}});
  auto when = [](const char* to, const char* mode) {
    return Json{{"to", to}, {"conditions", Json::array({Json{{"parameter", "Hover"}, {"mode", mode}}})}};
  };
  return Json{{"kind", "animatorController"},
              {"name", "sprayMotion"},
              {"parameters", Json::array({Json{{"name", "Hover"}, {"type", "bool"}, {"default", true}}})},
              {"defaultState", "Resting"},
              {"states", Json::array({Json{{"name", "Resting"}, {"clips", Json::array({Json{{"name", "rock"}, {"length", 1.6}}})},
                                           {"tracks", rock}, {"transitions", Json::array({when("Held", "false")})}},
                                      Json{{"name", "Held"}, {"clips", Json::array({Json{{"name", "held"}, {"length", 1.0}}})},
                                           {"tracks", still}, {"transitions", Json::array({when("Resting", "true")})}}})}};
}

}  // namespace

Json PaintingPackage(const std::vector<std::string>& itemNames, const std::string& prefix, bool isAlphabet) {
  // The game grows a letter in its card to 12 times the card's scale, a number to 40 times: the card's scale
  // makes either 0.84 of its size on the wall (at most 1.26 units), and its picture shows 1.6 units, a cream card
  // in a dark brown frame round it: the frame reads on the pink wall, the painted red on the cream.
  const double cardScale = isAlphabet ? 0.07 : 0.021;
  Json card = Sprite("card", 300, 300);
  card["image"] = art::PictureFile("card-front");
  card["pixelsPerUnit"] = std::round(300 * cardScale / kCardSize * 1000) / 1000;
  // The paint's stamps, 0.4 units across, in the dark outline that a stroke's colour leaves dark: each stands out
  // from the wall and from the stamps of the stroke it lies on (drawn at 200 pixels a unit, so the outline is sharp).
  Json stampA = Sprite("stamp-a", 80, 80), stampB = Sprite("stamp-b", 80, 80);
  stampA["image"] = art::PictureFile("star-outlined");
  stampB["image"] = art::PictureFile("heart-outlined");
  stampA["pixelsPerUnit"] = stampB["pixelsPerUnit"] = 200;
  // The can, a brush, outlined too: its thin blue handle melts into the floor it rests on.
  Json spray = Sprite("spray", 100, 200);
  spray["image"] = art::PictureFile("brush-outlined");
  Json assets = Json::array({card, spray, stampA, stampB, Sprite("stars", 400, 100)});
  Json templates = Json::array();
  Json clips = Json::array();
  Json prefabs = Json::array(
      {Json{{"name", "Card_ Image"}, {"id", "card"}, {"transform", {{"scale", Json::array({cardScale, cardScale, 1})}}},
            {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "card"}}}, {"sortingOrder", 40}})})}},
       Json{{"name", "Stamp"}, {"id", "stamp"}, {"components", Json::array({Component("SpriteRenderer")})}}});
  for (std::size_t i = 0; i < itemNames.size(); ++i) {
    const std::string id = "p" + std::to_string(i);
    // A letter: its glyph and its name; a number: its Persian numerals and the number said.
    const int number = isAlphabet ? 0 : std::stoi(itemNames[i]);
    Json item = isAlphabet ? LetterItem("item-" + id, itemNames[i]) : Sprite("item-" + id, 150, 150);
    item["image"] = art::TextPictureFile(isAlphabet ? std::u32string(1, LetterCodepoint(itemNames[i])) : PersianDigits(number),
                                         "fill", art::TextInk::White);
    assets.push_back(item);
    assets.push_back(VoiceClip("say-" + id, isAlphabet ? art::LetterVoiceKey(LetterCodepoint(itemNames[i])) : art::NumberVoiceKey(number)));
    clips.push_back(Json{{"asset", "say-" + id}});
    templates.push_back(Json{{"prefab", "#" + id}});
    prefabs.push_back(Json{{"name", prefix + itemNames[i] + "_Sample"},
                           {"id", id},
                           {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "item-" + id}}}}),
                                                       Component("Animator", {{"runtimeAnimatorController", {{"asset", "letterMotion"}}}}),
                                                       Component("AlphabetPaintingLetterController", {{"startColor", Json::array({1, 1, 1, 1})}}),
                                                       Component("PlayPicture")})},
                           // Drawn over the card once the letter flies in: the painted letter.
                           {"children", Json::array({Json{{"name", "Front"},
                                                          {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "item-" + id}}}, {"color", kPainted}, {"sortingOrder", 1}})})}}})}});
  }
  for (const char* clip : {"music", "hint-a1", "hint-a2", "hint-b1", "hint-b2", "win", "correct", "wrong", "catch", "put", "draw", "tapped"}) {
    assets.push_back(Clip(clip, std::string(clip) == "music" ? 30.0 : 1.0));
  }
  assets.push_back(Json{{"kind", "animatorController"},
                        {"name", "letterMotion"},
                        {"parameters", Json::array({Json{{"name", "Move"}, {"type", "trigger"}}, Json{{"name", "Wrong"}, {"type", "trigger"}}})},
                        {"states", Json::array({Json{{"name", "Idle"}, {"clips", Json::array({Json{{"name", "idle"}, {"length", 1.0}}})}}})}});
  assets.push_back(SprayMotion());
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
                         {"lineColors", kStrokes},
                         {"paintSprites", Json::array({Json{{"asset", "stamp-a"}}, Json{{"asset", "stamp-b"}}})},
                         {"objectsColor", kUnpainted},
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
                         {"endColor", kPainted},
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
       // The painting area spans the widest screen's view (20:9, 20 units); the can rests and the strokes begin
       // inside the narrowest one (4:3, 12 units), below the band where the letters lie (y within 1.8 of the
       // middle, a letter up to 1.5 units high).
       Json::array({Object("PaintArea", Vec(0, -0.5), Json::array({Component("BoxCollider2D", {{"size", Vec(20.4, 8)}})})),
                    // Where a driver's strokes begin: inside the painting area, away from the letters.
                    Object("StrokeStart", Vec(-5, -3.2), Json::array()),
                    Json{{"name", "Letters"}},
                    // The holder lays its cards out in a row, the first on the right.
                    Object("Cards", Vec(0, kCardsY), Json::array({Component("CardRow", {{"spacing", kCardSpacing}})})),
                    Json{{"name", "WinStars"}, {"active", false}, {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "stars"}}}}), Component("PlayPicture")})}},
                    Json{{"name", "StarEffect"}, {"active", false}, {"components", Json::array({Component("ParticleSystem", kStarBurst)})}},
                    // The can is what the child paints with, a picture of play: carried over a card, it is not
                    // taken for the card's surroundings.
                    Object("Spray", Vec(5.2, -3.4),
                           Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "spray"}}}, {"sortingOrder", 60}}),
                                        Component("Animator", {{"runtimeAnimatorController", {{"asset", "sprayMotion"}}}}),
                                        Component("PlayPicture")}),
                           Json::array({Json{{"name", "Cloud"}, {"components", Json::array({Component("ParticleSystem", kSprayCloud)})}}}))})}};
  Json root{{"name", "Painting"},
            {"components", Json::array({Component("Levels", {{"partReferences", Json::array()}, {"firstObj", games_scene::Ref("part")}})})},
            {"children", Json::array({partObject})}};
  return Json{{"format", 1}, {"assets", assets}, {"objects", Json::array({root})}, {"prefabs", prefabs}};
}

}  // namespace tracing_levels
