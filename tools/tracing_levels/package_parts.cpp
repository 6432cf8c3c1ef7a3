#include "tools/tracing_levels/package_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <map>

#include "tools/art/picture_names.h"
#include "tools/tracing_levels/letter_strokes.h"

namespace tracing_levels {


Json Vec(double x, double y) { return Json::array({x, y}); }

namespace {

// What the tracing packages' sprites and clips show and say, by their names (docs/assets.md).
const std::map<std::string, std::string>& PictureOfSprite() {
  static const std::map<std::string, std::string> table{
      {"hand", "hand"},           {"number", "marker-ring"}, {"balloon", "balloon-rimmed"}, {"character", "guide-rabbit"},
      {"decoration", "scenery-flower-bush"}, {"rocks", "scenery-rocks"}, {"tree-a", "scenery-tree"},
      {"tree-b", "scenery-cactus"}, {"tile", "scene-garden"},
      {"badge", "trophy"},        {"screen", "background-sky"}, {"river", "scene-river"}, {"water", "bucket-rimmed"},
      {"descent", "background-dusk"}, {"riverbed", "background-riverbed"}, {"sky-cloud", "scenery-cloud"},
      {"boat", "rowing-boat"},    {"boat-oar", "boat-oar"}, {"oar", "oar-card"}, {"menu", "panel-quiz"}, {"listen", "ear"}, {"dragonfly", "fly"},
      {"wings", "leaf"},          {"marker", "circle"},     {"grass", "sprout"},     {"burst", "sparkles"},
      {"card", "panel"},          {"spray", "brush"},       {"stamp-a", "star"},     {"stamp-b", "heart"},
      {"stars", "star-gold"}};
  return table;
}

const std::map<std::string, std::string>& VoiceOfClip() {
  static const std::map<std::string, std::string> table{
      {"intro-a", "lets-play"},        {"intro-b", "listen"},           {"sound-right", "splash"},
      {"sound-a", "pop"},              {"sound-b", "whoosh"},           {"praise-a", "praise-excellent"},
      {"praise-b", "praise-great"},    {"win", "praise-you-did-it"},    {"wrong", "try-again"},
      {"wrong-a", "try-again"},        {"wrong-b", "try-again-nearly"}, {"step-a", "tap"},
      {"step-b", "tap"},               {"hint-a1", "tap-the-answer"},   {"hint-a2", "listen"},
      {"hint-b1", "tap-the-answer"},   {"hint-b2", "listen"},           {"correct", "right"},
      {"catch", "tap"},                {"put", "pop"},                  {"draw", "whoosh"},
      {"tapped", "tap"},                {"music", "music-paint"}};
  return table;
}

}  // namespace

Json Sprite(const std::string& name, int width, int height) {
  Json sprite{{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}, {"pixelsPerUnit", 100}};
  const auto picture = PictureOfSprite().find(name);
  if (picture != PictureOfSprite().end()) sprite["image"] = art::PictureFile(picture->second);
  return sprite;
}

Json Badge() {
  // 100 pixels drawn 0.01 units wide: the badge's scale of 300 makes it 3 units. It hangs from its top centre,
  // the point the games put it at (the top of the screen), so it is seen whole.
  Json badge = Sprite("badge", 100, 100);
  badge["pixelsPerUnit"] = 10000;
  badge["pivot"] = {0.5, 1};
  return badge;
}

Json BadgeTemplate() {
  return Json{{"name", "Tashvigh"},
              {"id", "tashvigh"},
              {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "badge"}}}, {"sortingOrder", 30}}),
                                          Component("PlayPicture", Json::object())})}};
}

Json Picture(const std::string& name, int width, int height, const std::string& key) {
  Json sprite = Sprite(name, width, height);
  sprite["image"] = "art/" + key + ".png";
  return sprite;
}

Json Clip(const std::string& name, double length) {
  Json clip{{"kind", "audioClip"}, {"name", name}, {"length", length}};
  const auto voice = VoiceOfClip().find(name);
  if (voice != VoiceOfClip().end()) clip["file"] = art::VoiceFile(voice->second);
  return clip;
}

Json VoiceClip(const std::string& name, const std::string& voiceKey) {
  Json clip{{"kind", "audioClip"}, {"name", name}, {"length", 1.0}};
  if (!voiceKey.empty()) clip["file"] = art::VoiceFile(voiceKey);
  return clip;
}

Json Container(const std::string& name, const std::vector<std::string>& clips) {
  Json inputs = Json::array();
  for (const std::string& clip : clips) inputs.push_back(Json{{"asset", clip}});
  return Json{{"kind", "data"}, {"type", "AudioClipContainer"}, {"name", name}, {"fields", {{"inputs", inputs}}}};
}

Json Component(const std::string& type, Json fields) {
  return Json{{"type", type}, {"fields", std::move(fields)}};
}

Json PathRef(const std::string& path) { return Json{{"ref", path}}; }
Json PathComponent(const std::string& path, const std::string& type) { return Json{{"ref", path}, {"component", type}}; }

namespace {

std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// Coordinates rounded to millimetres of a unit, so the package text stays short and stable.
Json At(double x, double y) { return Vec(std::stod(Fixed(x)), std::stod(Fixed(y))); }

// The letter's pictures are drawn 100 pixels to the unit; the images under the strokes are as large.
constexpr double kLetterPixelsPerUnit = 100;
// No side of a traced letter's pictures is under 320 pixels, so a thin letter's outline is drawn as broad as a
// round one's (the asset step makes a text picture's lines from its shorter side).
constexpr double kTracedLetterMinSide = 320;

PictureSize TracedPictureSize(const LetterTrace& trace) {
  return LetterPictureSize(trace, kLetterPixelsPerUnit, kTracedLetterMinSide);
}

// The draw order of a letter: its picture (sprite order 1) and outline (2), then the letter's canvas with the fills
// and labels, the character (sprite order 10), then the demonstration hand's canvas over all of them (the touch
// hand, 20, over that).
constexpr int kLetterCanvasOrder = 3;
constexpr int kShowingHandOrder = 11;

// The balloon's sprite is 0.6 x 0.9 units; its middle 0.4 left of the letter's ink box, its top at the box's top.
constexpr double kBalloonHalfWidth = 0.3;
constexpr double kBalloonHalfHeight = 0.45;
constexpr double kBalloonGap = 0.4;
// A stroke's number labels are 0.6 units square, centred on its first and last markers.
constexpr double kLabelHalf = 0.3;
// A marker answers the finger within this radius.
constexpr double kMarkerRadius = 0.35;
// The demonstration hand (not part of the letter, so drawn at its own size whatever the letter's scale): a box
// kHandHalf either side of the point it follows, and its picture the same box moved by kHandPicture.
constexpr double kHandHalf = 0.45;
constexpr double kHandPictureX = 0.1;
constexpr double kHandPictureY = -0.4;

// The untraced letter: the white ink tinted a pale blue, inside its dark outline.
const Json kUntracedLetter = Json::array({0.9, 0.94, 1, 1});

Json BoxSize(const LetterTrace& trace) {
  const PictureSize box = TracedPictureSize(trace);
  return Vec(box.width / kLetterPixelsPerUnit, box.height / kLetterPixelsPerUnit);
}

// The sprite of dot `s` of part `p`: the dots' picture cut to that dot's box (grown by a few pixels for the ink's
// rim), so tracing one dot fills that dot alone.
std::string DotSprite(const std::string& id, std::size_t p, std::size_t s) {
  return "dot-" + id + "-" + std::to_string(p + 1) + "-" + std::to_string(s + 1);
}

std::string DotPictureKey(const LetterTrace& trace, const LetterStroke& dot) {
  const PictureSize size = TracedPictureSize(trace);
  constexpr double kRim = 4;  // pixels
  auto perMille = [](double pixels, int side, bool up) {
    const double share = std::clamp(pixels / side, 0.0, 1.0) * 1000;
    return std::to_string(static_cast<int>(up ? std::ceil(share) : std::floor(share)));
  };
  const double x0 = size.marginX + (dot.left + trace.width / 2) * kLetterPixelsPerUnit - kRim;
  const double x1 = size.marginX + (dot.right + trace.width / 2) * kLetterPixelsPerUnit + kRim;
  const double y0 = size.marginY + (trace.height / 2 - dot.top) * kLetterPixelsPerUnit - kRim;
  const double y1 = size.marginY + (trace.height / 2 - dot.bottom) * kLetterPixelsPerUnit + kRim;
  return "text-dots-bare-" + CodepointHex(trace.codepoint) + "-cut-" + perMille(x0, size.width, false) + "-" +
         perMille(y0, size.height, false) + "-" + perMille(x1, size.width, true) + "-" + perMille(y1, size.height, true);
}

// One stroke `Path-<k>-<k+1>` of a letter part at `path`: the fill (the letter's body or dots picture, filled the
// way the stroke goes), the markers, the number labels and one stroke-area circle per marker.
Json StrokeObject(const std::string& path, int k, const LetterStroke& stroke, const LetterTrace& trace, const std::string& fillSprite) {
  const std::string name = "Path-" + std::to_string(k) + "-" + std::to_string(k + 1);
  const std::string at = path + "/" + name;
  const StrokePoint first = stroke.points.front();
  const StrokePoint last = stroke.points.back();
  const bool vertical = std::abs(last.y - first.y) > std::abs(last.x - first.x);
  // Image fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top.
  const int origin = vertical ? (last.y < first.y ? 1 : 0) : (last.x < first.x ? 1 : 0);
  Json points = Json::array();
  Json pointRefs = Json::array();
  Json areas = Json::array();
  for (std::size_t i = 0; i < stroke.points.size(); ++i) {
    const std::string marker = "P" + std::to_string(i);
    const Json position = At(stroke.points[i].x, stroke.points[i].y);
    points.push_back(Json{{"name", marker},
                          {"tag", "Point"},
                          {"transform", {{"position", position}}},
                          {"components", Json::array({Component("CircleCollider2D", {{"radius", kMarkerRadius}})})}});
    pointRefs.push_back(PathRef(at + "/Curve/" + marker));
    areas.push_back(Json{{"name", "Area" + std::to_string(i)},
                         {"tag", "Collider"},
                         {"transform", {{"position", position}}},
                         {"components", Json::array({Component("CircleCollider2D", {{"radius", kMarkerSpacing}})})}});
  }
  auto label = [](const std::string& labelName, const StrokePoint& p) {
    return Json{{"name", labelName},
                {"rectTransform", {{"position", At(p.x, p.y)}, {"sizeDelta", Vec(2 * kLabelHalf, 2 * kLabelHalf)}}},
                {"components", Json::array({Component("Image", {{"sprite", {{"asset", "number"}}}})})}};
  };
  Json fields{{"fillMethod", stroke.dot ? "Point" : "Linear"}, {"firstNumber", PathRef(at + "/Number1")}};
  Json children = Json::array(
      {Json{{"name", "Fill"},
            {"tag", "Fill"},
            {"rectTransform", {{"sizeDelta", BoxSize(trace)}}},
            {"components", Json::array({Component("Image", {{"sprite", {{"asset", fillSprite}}},
                                                            {"type", "Filled"},
                                                            {"fillAmount", 0},
                                                            {"fillMethod", vertical ? "Vertical" : "Horizontal"},
                                                            {"fillOrigin", origin}})})}},
       Json{{"name", "Curve"}, {"components", Json::array({Component("Curve", {{"points", pointRefs}})})}, {"children", points}},
       label("Number1", first)});
  if (!stroke.dot) {
    fields["secondNumber"] = PathRef(at + "/Number2");
    children.push_back(label("Number2", last));
  }
  for (Json& area : areas) children.push_back(std::move(area));
  return Json{{"name", name}, {"components", Json::array({Component("TracingPath", fields)})}, {"children", children}};
}

}  // namespace

double AspectScaledLetterFit(const std::string& name, double x, double halfHeight, double maxScale) {
  const LetterTrace trace = TraceLetter(name);
  const PictureSize picture = TracedPictureSize(trace);
  constexpr double kEdgeMargin = 0.1;  // world units kept clear inside the screen's edges
  auto fits = [&](double scaleFactor) {
    for (const double aspect : {kNarrowestAspect, kWidestAspect}) {
      const double scale = scaleFactor * aspect;
      const double halfWidth = halfHeight * aspect;
      auto inside = [&](double left, double bottom, double right, double top) {
        return left >= -halfWidth + kEdgeMargin && right <= halfWidth - kEdgeMargin && bottom >= -halfHeight + kEdgeMargin &&
               top <= halfHeight - kEdgeMargin;
      };
      // A box of the letter's own (scaled with it) around (cx, cy) in the letter's units.
      auto letterBox = [&](double cx, double cy, double halfW, double halfH) {
        return inside(x + (cx - halfW) * scale, (cy - halfH) * scale, x + (cx + halfW) * scale, (cy + halfH) * scale);
      };
      if (!letterBox(0, 0, picture.width / kLetterPixelsPerUnit / 2, picture.height / kLetterPixelsPerUnit / 2)) return false;
      if (!letterBox(-trace.width / 2 - kBalloonGap, trace.height / 2 - kBalloonHalfHeight, kBalloonHalfWidth, kBalloonHalfHeight)) {
        return false;
      }
      for (const auto& part : trace.parts) {
        for (const LetterStroke& stroke : part) {
          for (const StrokePoint& p : stroke.points) {
            if (!letterBox(p.x, p.y, std::max(kMarkerRadius, kLabelHalf), std::max(kMarkerRadius, kLabelHalf))) return false;
            // The demonstration hand (at its own size) passing this marker: its box and its picture, which hangs
            // below the point.
            const double hx = x + p.x * scale;
            const double hy = p.y * scale;
            if (!inside(hx - kHandHalf, hy + kHandPictureY - kHandHalf, hx + kHandPictureX + kHandHalf, hy + kHandHalf)) return false;
          }
        }
      }
    }
    return true;
  };
  double scaleFactor = maxScale;
  while (scaleFactor > 0.05 && !fits(scaleFactor)) scaleFactor -= 0.0025;
  return std::round(scaleFactor * 10000) / 10000;
}

PictureSize LetterSpriteSize(const std::string& name) {
  return LetterPictureSize(TraceLetter(name), kLetterPixelsPerUnit);
}

std::vector<Json> LetterSprites(const std::string& name, const std::string& id) {
  const LetterTrace trace = TraceLetter(name);
  const std::string code = CodepointHex(trace.codepoint);
  const PictureSize size = TracedPictureSize(trace);
  const int w = size.width;
  const int h = size.height;
  // The picture and the fills are the bare ink (white, no rim of their own), so their tints show as they are: the
  // untraced letter pale, what the finger traced in the pen's colour (a tint over the dark ink hardly shows: the
  // pen read 1.12:1 on it). The outline is a white line between two dark ones drawn over the picture: the fills
  // cover its inner half, so a traced stroke ends on the white, the pale letter on the dark, and the dark outer
  // line holds the letter apart from the sky.
  std::vector<Json> sprites{Picture("letter-" + id, w, h, "text-fill-bare-" + code),
                            Picture("outline-" + id, w, h, "text-outline-rimmed-" + code),
                            Picture("body-" + id, w, h, "text-body-bare-" + code)};
  for (std::size_t p = 0; p < trace.parts.size(); ++p) {
    for (std::size_t s = 0; s < trace.parts[p].size(); ++s) {
      if (trace.parts[p][s].dot) sprites.push_back(Picture(DotSprite(id, p, s), w, h, DotPictureKey(trace, trace.parts[p][s])));
    }
  }
  return sprites;
}

// One letter: a compound of its parts, each part's strokes read from the letter's glyph (letter_strokes.h), the
// letter's picture and outline under the first part, a balloon on every part (shown on the last).
Json LetterTemplate(const std::string& name, const std::string& id, double scaleFactor) {
  const LetterTrace trace = TraceLetter(name);
  const std::string letter = "Letter" + name;
  const std::string root = "/" + letter;
  Json parts = Json::array();
  Json partRefs = Json::array();
  Json disable = Json::array({PathComponent(root, "CompoundShape")});
  std::vector<std::string> starts;
  for (std::size_t p = 0; p < trace.parts.size(); ++p) {
    const std::string way = root + "/Way" + std::to_string(p + 1);
    Json strokes = Json::array();
    Json strokeRefs = Json::array();
    for (std::size_t s = 0; s < trace.parts[p].size(); ++s) {
      const std::string fill = trace.parts[p][s].dot ? DotSprite(id, p, s) : "body-" + id;
      strokes.push_back(StrokeObject(way, static_cast<int>(s) + 1, trace.parts[p][s], trace, fill));
      const std::string stroke = way + "/" + strokes.back()["name"].get<std::string>();
      strokeRefs.push_back(PathComponent(stroke, "TracingPath"));
      disable.push_back(PathComponent(stroke, "TracingPath"));
      if (s == 0) starts.push_back(stroke + "/Curve/P0");
    }
    disable.push_back(PathComponent(way, "Shape"));
    Json children = Json::array();
    if (p == 0) {
      // World sprites under the letter canvas (kLetterCanvasOrder), whose fills and labels draw over them.
      children.push_back(Json{{"name", "Content"},
                              {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "letter-" + id}}},
                                                                                       {"color", kUntracedLetter},
                                                                                       {"sortingOrder", 1}})})}});
      children.push_back(Json{{"name", "Outline"},
                              {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "outline-" + id}}},
                                                                                       {"sortingOrder", 2}})})}});
    }
    for (Json& stroke : strokes) children.push_back(std::move(stroke));
    // Beside the letter's top, no higher: where the letter is whole on the screen, so is its balloon.
    Json balloon{{"name", "Badkonak"},
                 {"transform", {{"position", At(-trace.width / 2 - kBalloonGap, trace.height / 2 - kBalloonHalfHeight)}}},
                 {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "balloon"}}}})})}};
    if (trace.parts.size() > 1) balloon["active"] = false;  // the controller shows the last part's
    children.push_back(std::move(balloon));
    parts.push_back(Json{{"name", "Way" + std::to_string(p + 1)},
                         {"components", Json::array({Component("Shape", {{"tracingPaths", strokeRefs}})})},
                         {"children", children}});
    partRefs.push_back(PathComponent(way, "Shape"));
  }
  Json info{{"isBegin", true}, {"startPointWay1", PathRef(starts.at(0))}};
  if (starts.size() > 1) {
    info["startPointWay2"] = PathRef(starts[1]);
    info["mode"] = "Vertical";
  }
  return Json{{"name", letter},
              {"id", id},
              {"components", Json::array({Component("Canvas", {{"renderMode", "WorldSpace"}, {"sortingOrder", kLetterCanvasOrder}}),
                                          Component("CompoundShape", {{"scaleFactor", scaleFactor}, {"shapes", partRefs}}),
                                          Component("TraceInfos", info), Component("disableBehaviours", {{"shouldDisable", disable}})})},
              {"children", parts}};
}

Json Object(const std::string& name, Json position, Json components, Json children) {
  Json o{{"name", name}, {"transform", {{"position", std::move(position)}}}, {"components", std::move(components)}};
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

Json SpriteAt(const std::string& name, Json position, const std::string& sprite) {
  return Object(name, std::move(position), Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", sprite}}}})}));
}

Json Controller(const std::string& name, const std::string& parameter, const std::string& type, double length) {
  Json parameters = Json::array();
  if (!parameter.empty()) parameters.push_back(Json{{"name", parameter}, {"type", type}});
  return Json{{"kind", "animatorController"},
              {"name", name},
              {"parameters", parameters},
              {"states", Json::array({Json{{"name", "Idle"}, {"clips", Json::array({Json{{"name", "idle"}, {"length", length}}})}}})}};
}

Json CharacterMotion() {
  auto state = [](const std::string& name, Json transitions) {
    return Json{{"name", name}, {"clips", Json::array({Json{{"name", name}, {"length", 1.0}}})}, {"transitions", std::move(transitions)}};
  };
  auto when = [](const std::string& to, const std::string& parameter, const std::string& mode) {
    return Json{{"to", to}, {"conditions", Json::array({Json{{"parameter", parameter}, {"mode", mode}}})}};
  };
  return Json{{"kind", "animatorController"},
              {"name", "riverCharacter"},
              {"parameters", Json::array({Json{{"name", "Moving"}, {"type", "bool"}}, Json{{"name", "Dancing"}, {"type", "bool"}},
                                          Json{{"name", "Jump"}, {"type", "bool"}}})},
              {"defaultState", "Idle"},
              {"states", Json::array({state("Idle", Json::array({when("Dance", "Dancing", "true"), when("Walk", "Moving", "true"),
                                                                 when("Jump", "Jump", "true")})),
                                      state("Dance", Json::array({when("Idle", "Dancing", "false")})),
                                      state("Walk", Json::array({when("Idle", "Moving", "false")})),
                                      state("Jump", Json::array({when("Idle", "Jump", "false")}))})}};
}


// The containers stand right of the letter, whole on a 4:3 screen at the tracing zoom (3.25, 4.33 units either
// side): the widest letters end about 2.9 units right of the centre.
constexpr double kWaterX = 3.5;
constexpr double kQuizMenuX = 4.5;

Json WaterContainers(double screenHeight) {
  Json waters = Json::array();
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k);
    waters.push_back(Json{{"name", k == 0 ? std::string("FillingWaterContainer") : "FillingWaterContainer" + n},
                          {"active", false},
                          {"transform", {{"position", Vec(kWaterX, -2.0 - screenHeight * k)}}},
                          {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "water"}}}})})},
                          {"children", Json::array({Object("Water", Vec(0, 0), Json::array({Component("Animator", {{"runtimeAnimatorController", {{"asset", "waterMotion"}}}})}))})}});
  }
  return waters;
}

namespace {

// The dusk spans from the last screen's bottom to the river's top; the riverbed one screen below the river.
double ScreensBottom() { return -kScreenHeight * 2.5; }
double RiverTop(double riverY) { return riverY + kScreenHeight / 2; }

Json Backdrop(const std::string& name, double heightUnits) {
  Json sprite = Sprite(name, kBackdropWidth, static_cast<int>(std::lround(heightUnits * 100)));
  sprite["stretch"] = true;  // a gradient, drawn into boxes of several shapes
  return sprite;
}

}  // namespace

std::vector<Json> DescentBackdropSprites(double riverY) {
  // The river is a scene (water between its banks, drawn at its own shape); the others are gradients.
  return {Backdrop("screen", kScreenHeight), Sprite("river", kBackdropWidth, static_cast<int>(kScreenHeight * 100)),
          Backdrop("descent", ScreensBottom() - RiverTop(riverY)), Backdrop("riverbed", kScreenHeight),
          Sprite("sky-cloud", 260, 160)};
}

namespace {

// Clouds the sinking camera passes on its way down to the river, from `top` on, on alternate sides, one every
// 2.5 units (none reaching into the river's view).
Json DescentClouds(double top, double riverY) {
  Json clouds = Json::array();
  const double bottom = RiverTop(riverY) + 1.0;
  int k = 0;
  for (double y = top; y >= bottom; y -= 2.5, ++k) {
    const double x = (k % 2 == 0 ? -4.0 : 3.5) + (k % 3) * 0.6;
    const double scale = 1.0 + 0.25 * (k % 2);
    Json cloud = Object("Cloud" + std::to_string(k), Json::array({x, y, 5}),
                        Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "sky-cloud"}}}, {"sortingOrder", 1}})}));
    cloud["transform"]["scale"] = Json::array({scale, scale, 1});
    clouds.push_back(std::move(cloud));
  }
  return Object("Clouds", Vec(0, 0), Json::array(), clouds);
}

}  // namespace

double DescentCloudsTop() { return ScreensBottom() - 1.5; }

Json RiverObjects(double riverY, double boatY, double cloudsTop) {
  const double descentY = (ScreensBottom() + RiverTop(riverY)) / 2;
  // Each screen's sky stands behind its place, for the frames before the screen is made there (the first zoom-out
  // shows the next screen's place) and for a level of two screens, which makes none at the third.
  Json objects = Json::array();
  for (int s = 0; s < 3; ++s) {
    objects.push_back(Object("Sky" + std::to_string(s), Json::array({0, -kScreenHeight * s, 5}),
                             Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "screen"}}}, {"sortingOrder", -1}})})));
  }
  for (Json& object : Json::array(
      {SpriteAt("Dusk", Json::array({0, descentY, 5}), "descent"),
       SpriteAt("Water", Json::array({0, riverY, 5}), "river"),
       SpriteAt("Riverbed", Json::array({0, riverY - kScreenHeight, 5}), "riverbed"), DescentClouds(cloudsTop, riverY),
       Object("Ghayegh", Vec(0, boatY),
              Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "boat"}}}}),
                           Component("Animator", {{"runtimeAnimatorController", {{"asset", "boatMotion"}}}})}),
              // The oar the child brings lies slant across the boat, its blade in the water beyond the bow, over
              // the hull and behind the character sitting in it (sprite order 10).
              Json::array({Json{{"name", "BoatOar"},
                                {"active", false},
                                {"transform", {{"position", Vec(0.1, 0.05)}}},
                                {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "boat-oar"}}},
                                                                                         {"sortingOrder", 5}})})}}}))})) {
    objects.push_back(std::move(object));
  }
  return objects;
}

Json Oars(const std::string& part, double y) {
  Json oars = Json::array();
  for (int k = 0; k < 3; ++k) {
    const std::string name = "Paru" + std::to_string(k);
    oars.push_back(Json{{"name", name},
                        {"rectTransform", {{"position", Vec(-5.0 + 5.0 * k, y)}, {"sizeDelta", Vec(0.8, 2.0)}}},
                        {"components", Json::array({Component("Image", {{"sprite", {{"asset", "oar"}}}}),
                                                    Component("BoxCollider2D", {{"size", Vec(1.0, 2.0)}}),
                                                    Component("Animator", {{"runtimeAnimatorController", {{"asset", "oarMotion"}}}}),
                                                    Component("Paru", {{"objectCollider", PathComponent(part + "/Oars/" + name, "BoxCollider2D")},
                                                                       {"finalParoo", PathRef(part + "/River/Ghayegh/BoatOar")},
                                                                       {"ghayegh", PathComponent(part + "/River/Ghayegh", "Animator")},
                                                                       {"tashvigh", {{"prefab", "#tashvigh"}}}})})}});
  }
  // The oars are UI images: a world-space canvas draws them in the scene, above the river and the boat.
  return Json{{"name", "Oars"},
              {"components", Json::array({Component("Canvas", {{"renderMode", "WorldSpace"}, {"sortingOrder", 10}})})},
              {"children", oars}};
}

Json QuizMenu(double y) {
  Json listen = Object("Listen", Vec(0, 0),
                       Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "listen"}}}, {"sortingOrder", 1}})}));
  // Right of the top centre, where the win's trophy hangs (3 units wide), and whole on a 4:3 screen.
  return Object("UiMenu", Vec(kQuizMenuX, y),
                Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "menu"}}}}),
                             Component("Animator", {{"runtimeAnimatorController", {{"asset", "menuMotion"}}}})}),
                Json::array({listen}));
}

std::vector<Json> QuizSprites() {
  // The boat's hull fills its picture's upper part, so the character put 1 unit above the boat sits on the gunwale.
  return {Sprite("boat", 300, 120), Sprite("boat-oar", 330, 180), Sprite("oar", 80, 200), Sprite("menu", 200, 100),
          Sprite("listen", 80, 80)};
}

std::vector<Json> DescentControllers() {
  return {CharacterMotion(), Controller("waterMotion", "", "", 4.5), Controller("oarMotion", "Clicked", "trigger", 1.0),
          Controller("boatMotion", "StartAnim", "trigger", 1.0), Controller("menuMotion", "Start", "trigger", 1.0)};
}

Json TracingControllerObjects(const std::string& shapePrefix, const std::string& parent) {
  // The demonstration hand's picture hangs below its point, so the fingertips touch the stroke where the hand is
  // and the stroke's start label stays in sight.
  return Json::array(
      {Json{{"name", "SShapesManager"}, {"components", Json::array({Component("ShapesManager", {{"shapePrefix", shapePrefix}})})}},
            Json{{"name", "ReferenceTracing"}, {"components", Json::array({Component("ReferenceTracing", {{"width", 0.5}})})}},
            Json{{"name", "TracingHand"},
                 {"rectTransform", {{"sizeDelta", Vec(2 * kHandHalf, 2 * kHandHalf)}}},
                 {"components", Json::array({Component("Canvas", {{"renderMode", "WorldSpace"}, {"sortingOrder", kShowingHandOrder}}),
                                             Component("TransformScale", {{"scaleX", true}, {"scaleY", true}, {"loop", true},
                                                                          {"targetScale", Json::array({0.8, 0.8, 1})}}),
                                             Component("PathObjectMove", {{"speed", 3},
                                                                          {"image", PathComponent(parent + "/TracingHand/Picture", "Image")}})})},
                 {"children", Json::array({Json{{"name", "Picture"},
                                                {"rectTransform", {{"position", Vec(kHandPictureX, kHandPictureY)},
                                                                   {"sizeDelta", Vec(2 * kHandHalf, 2 * kHandHalf)}}},
                                                {"components", Json::array({Component("Image", {{"sprite", {{"asset", "hand"}}}})})}}})}},
            // The touch hand shows only while a finger presses the letter: the controller shows it on a press
            // and hides it on the lift, so before the first press it stays hidden wherever the pointer was.
            Json{{"name", "TouchHand"},
                 {"transform", {{"position", Json::array({0, 0, -1})}}},
                 {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "hand"}}}, {"enabled", false}, {"sortingOrder", 20}})})}}});
}

}  // namespace tracing_levels
