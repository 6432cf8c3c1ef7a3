#include "tools/numbers_package/numeral_templates.h"

#include <initializer_list>
#include <utility>

#include "tools/art/picture_names.h"

namespace numbers_package {

namespace {

constexpr int kDigits = 10;
constexpr int kSlots = 9;
constexpr int kKinds = 9;
constexpr int kBaloons = 9;
constexpr double kSeriousLength = 1.2;
constexpr double kFunnyLength = 0.8;
constexpr double kMusicLength = 30.0;
// An eye is kEyeSize units across; the closed eye's picture is one unit, the size of the tap box the number-bond
// game gives it, and its template scales both down to the eye's size.
constexpr double kEyeSize = 0.24;
constexpr double kEyeSpacing = 0.3;
// The resting pupil's size as a share of the eye: a band of white stays round it inside the eye's ring on the
// smallest screen (an eye there is 16 px across at the template's size, 9 px on the number bond's waiting target),
// so the pupil is seen against white.
constexpr double kRestPupilScale = 0.38;
// The draw order of an open eye's pupils (the colouring step's), and how far behind the resting pupil its white is.
constexpr int kEyeChildOrder = 10;
constexpr double kSurroundDepth = 0.01;

// A sprite drawn from the picture file `image` (docs/assets.md).
Json Sprite(const std::string& name, int width, int height, const std::string& image) {
  return {{"kind", "sprite"}, {"name", name},          {"width", width},
          {"height", height}, {"pixelsPerUnit", 100}, {"image", image}};
}

// The digit pictures. The second digit of a numeral is put at its place of the numeral plan's table (numeral_plan.h)
// from the first digit's origin, in the holder's units; the table was drawn for digits kDigitScale units wide
// (kDigitScale * 1.4 tall) whose origins lie, each, at the point of kDigitPivot below. Each picture is framed by all
// ten digits (content/art/pictures.json, "numeral-body-<d>", "numeral-shadow-<d>"), so the ten share one baseline
// and "۰" is the font's small mark; with these origins every pair of the table stands on one line, the tens digit
// on the left, the ones close on its right. Fitted to the table over all 90 pairs: the digits' baselines within
// 3 % of their height, the gap between their inks from -0.16 to 0.31 of a digit's width.
// The digit templates are drawn kDigitScale times their picture, and the holders above them 1 / kDigitScale, so
// a numeral is as large under its root as a digit picture is.
constexpr double kDigitScale = 1.686;
constexpr std::pair<double, double> kDigitPivot[kDigits] = {
    {0.269, 0.249}, {0.464, 0.901}, {0.274, 0.916}, {0.273, 0.873}, {0.239, 0.81},
    {0.525, 0.497}, {0.19, 0.083},  {0.541, 0.107}, {0.498, 0.92},  {0.81, 0.08}};
constexpr int kDigitWidth = 100, kDigitHeight = 140;

Json DigitSprite(const std::string& name, int digit, const std::string& image) {
  Json sprite = Sprite(name, kDigitWidth, kDigitHeight, image);
  sprite["pivot"] = {kDigitPivot[digit].first, kDigitPivot[digit].second};
  return sprite;
}

// Where the middle of digit d's picture lies from its origin, in the picture's units.
std::pair<double, double> DigitMiddle(int d) {
  return {(0.5 - kDigitPivot[d].first) * kDigitWidth / 100.0, (0.5 - kDigitPivot[d].second) * kDigitHeight / 100.0};
}

// A clip that plays the voice, effect or tune `voiceKey` of content/art/voices.json.
Json Clip(const std::string& name, double length, const std::string& voiceKey) {
  return {{"kind", "audioClip"}, {"name", name}, {"length", length}, {"file", art::VoiceFile(voiceKey)}};
}

// A clip of the number `value` said aloud.
Json NumberClip(const std::string& name, double length, int value) {
  return Clip(name, length, art::NumberVoiceKey(value));
}

// A numeral's body: the digit d white in the widest dark rim (content/art/pictures.json, "numeral-body-<d>"); its
// silhouette the digit's dark outline ("numeral-shadow-<d>"), framed alike, so the two lie on each other.
std::string BodyPicture(int d) { return art::PictureFile("numeral-body-" + std::to_string(d)); }
std::string ShadowPicture(int d) { return art::PictureFile("numeral-shadow-" + std::to_string(d)); }

Json Controller(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> parameters) {
  Json params = Json::array();
  for (const auto& [parameter, type] : parameters) params.push_back({{"name", parameter}, {"type", type}});
  Json states = Json::array({{{"name", "Idle"}, {"clips", Json::array({{{"name", "idle"}, {"length", 1.0}}})},
                              {"transitions", Json::array({{{"to", "Dance"},
                                                            {"conditions", Json::array({{{"parameter", "Move"},
                                                                                         {"mode", "true"}}})}}})}},
                             {{"name", "Dance"}, {"clips", Json::array({{{"name", "dance"}, {"length", 0.5}}})},
                              {"transitions", Json::array({{{"to", "Idle"},
                                                            {"conditions", Json::array({{{"parameter", "Move"},
                                                                                         {"mode", "false"}}})}}})}}});
  return {{"kind", "animatorController"}, {"name", name}, {"parameters", params}, {"states", states}};
}

constexpr double kPlusGoneLength = 0.4;

// The plus sign's controller: it dances like a digit, and "Change" (the bond's ending, as the addends shrink into
// the middle) shrinks it away in kPlusGoneLength seconds and hides it, so the grown number stands alone.
Json PlusController() {
  Json controller = Controller("plus-sign", {{"Move", "bool"}, {"Change", "trigger"}});
  controller["states"].push_back(
      {{"name", "Gone"},
       {"loop", false},
       {"clips", Json::array({{{"name", "gone"}, {"length", kPlusGoneLength}}})},
       {"tracks", Json::array({{{"target", ""},
                                {"property", "scale"},
                                {"keys", Json::array({{{"time", 0.0}, {"value", {1, 1}}},
                                                      {{"time", kPlusGoneLength}, {"value", {0, 0}}}})}},
                               {{"target", ""},
                                {"property", "active"},
                                {"keys", Json::array({{{"time", 0.0}, {"value", true}},
                                                      {{"time", kPlusGoneLength}, {"value", false}}})}}})}});
  controller["anyStateTransitions"] = Json::array(
      {{{"to", "Gone"}, {"conditions", Json::array({{{"parameter", "Change"}, {"mode", "set"}}})}}});
  return controller;
}

Json Asset(const std::string& prefix, const std::string& name) { return {{"asset", prefix + name}}; }
Json Template(const std::string& id) { return {{"prefab", "#" + id}}; }
Json Ref(const std::string& id) { return {{"ref", "#" + id}}; }

Json SpriteComponent(const std::string& prefix, const std::string& sprite, int order = 0) {
  Json fields = {{"sprite", Asset(prefix, sprite)}};
  if (order != 0) fields["sortingOrder"] = order;
  return {{"type", "SpriteRenderer"}, {"fields", fields}};
}

Json Object(const std::string& name, double x = 0, double y = 0) {
  Json o = {{"name", name}};
  if (x != 0 || y != 0) o["transform"] = {{"position", {x, y}}};
  return o;
}

Json SpriteObject(const std::string& prefix, const std::string& name, const std::string& sprite, double x = 0,
                  double y = 0) {
  Json o = Object(name, x, y);
  o["components"] = Json::array({SpriteComponent(prefix, sprite)});
  return o;
}

// Slots "0" .. "8" round the middle of the body: eyes three to a row from its top, kEyeSpacing apart so that no
// two eyes (nor their tap boxes) overlap; attachments in a ring around the body.
Json Slots(bool ring, std::pair<double, double> middle) {
  Json slots = Json::array();
  for (int i = 0; i < kSlots; ++i) {
    const double x = (i % 3 - 1) * (ring ? 0.6 : kEyeSpacing);
    const double y = ring ? -0.9 + 0.9 * (i / 3) : 0.45 - kEyeSpacing * (i / 3);
    slots.push_back(Object(std::to_string(i), middle.first + x, middle.second + y));
  }
  return slots;
}

Json DigitTemplate(const std::string& prefix, int digit) {
  Json eyes = Object("Eyes");
  Json closed = Object("Closed");
  closed["children"] = Slots(false, DigitMiddle(digit));
  Json open = Object("Open");
  open["children"] = Slots(false, DigitMiddle(digit));
  eyes["children"] = Json::array({closed, open});
  Json attachments = Object("Attachments");
  attachments["children"] = Json::array();
  for (int kind = 0; kind < kKinds; ++kind) {
    Json group = Object("Kind" + std::to_string(kind));
    group["children"] = Slots(true, DigitMiddle(digit));
    attachments["children"].push_back(group);
  }
  Json o = {{"name", "Digit" + std::to_string(digit)},
            {"id", "digit" + std::to_string(digit)},
            {"components", Json::array({{{"type", "Animator"},
                                         {"fields", {{"runtimeAnimatorController", Asset(prefix, "digit-dance")}}}}})}};
  o["children"] = Json::array({SpriteObject(prefix, "Body", "digit-" + std::to_string(digit)), eyes, attachments});
  o["transform"] = {{"scale", {kDigitScale, kDigitScale, 1}}};
  return o;
}

Json WithChildren(Json o, Json children) {
  o["children"] = std::move(children);
  return o;
}

Json Identified(Json o, const std::string& id) {
  o["id"] = id;
  return o;
}

Json Scaled(Json o, double scale) {
  o["transform"]["scale"] = {scale, scale, 1};
  return o;
}

// An open eye: the white in a dark ring (one picture, so the ring stays whatever the game shows or hides of the
// eye's children), a resting pupil in its middle (child 0) and the following pupil (child 1), a dot near its top
// edge that turns toward the finger. The colouring step gives the pupils the eye colour.
Json EyeTemplate(const std::string& prefix, int kind) {
  Json pupil = SpriteObject(prefix, "Pupil", "eye-pupil");
  pupil["components"].push_back({{"type", "LookAtMouse"}});
  pupil["active"] = false;
  // The resting pupil draws the eye round it as its own child, just behind it, so what it shows is a dark dot in a
  // white disc in a dark ring: on a small screen the pupil is read with its white, not against the ring just past it.
  Json surround = Scaled(Object("White"), 1 / kRestPupilScale);
  surround["transform"]["position"] = {0, 0, kSurroundDepth};
  surround["components"] = Json::array({SpriteComponent(prefix, "eye", kEyeChildOrder)});
  Json rest = WithChildren(Scaled(SpriteObject(prefix, "Rest", "eye-rest"), kRestPupilScale), Json::array({surround}));
  Json children = Json::array({rest, pupil});
  return Identified(WithChildren(SpriteObject(prefix, "Eye" + std::to_string(kind), "eye"), children),
                    "eye" + std::to_string(kind));
}

// The object the digits are made under: 1 / kDigitScale, so the digits, drawn kDigitScale times, are their
// pictures' size under the numeral's root.
Json DigitHolder(const std::string& id) {
  return {{"name", "Digits"}, {"id", id}, {"transform", {{"scale", {1 / kDigitScale, 1 / kDigitScale, 1}}}}};
}

}  // namespace

Json NumeralAssets() {
  Json assets = Json::array();
  for (int d = 0; d < kDigits; ++d) {
    // A body is white in a wide dark rim: the game colours it when it is made, and the rim sets its bright colour
    // off from the light sky and grass. A silhouette is the dark outline, so a child sees where each one goes.
    assets.push_back(DigitSprite("digit-" + std::to_string(d), d, BodyPicture(d)));
    assets.push_back(DigitSprite("shadow-" + std::to_string(d), d, ShadowPicture(d)));
  }
  // The eye is its white in a dark ring, the pupil at rest a disc (tinted by the colouring step), the following
  // pupil a dot near the top of its box; a closed eye is a lid, a half disc.
  assets.push_back(Sprite("eye", 24, 24, art::PictureFile("numeral-eye")));
  assets.push_back(Sprite("eye-rest", 24, 24, art::PictureFile("circle")));
  assets.push_back(Sprite("eye-pupil", 24, 24, art::PictureFile("eye-look")));
  assets.push_back(Sprite("closed-eye", 100, 100, art::PictureFile("semicircle")));
  const std::pair<const char*, const char*> attachments[] = {
      {"shoe", "shoe"},         {"chopper", "helicopter"}, {"wing", "wing"},          {"chopper2", "helicopter"},
      {"capsule", "rocket"},    {"capsule-part", "circle"}, {"hand", "hand"},        {"tentacle", "octopus"},
      {"tentacle-arm", "circle"}, {"tentacle-tip", "circle"}, {"leg", "leg"},        {"foot", "foot"},
      {"baloon", "balloon"}};
  for (const auto& [name, picture] : attachments) assets.push_back(Sprite(name, 40, 40, art::PictureFile(picture)));
  // The font of the text pictures has no plus sign: the plus and its silhouette are the cross shape.
  assets.push_back(Sprite("plus", 120, 120, art::PictureFile("cross")));
  assets.push_back(Sprite("plus-shadow", 120, 120, art::PictureFile("cross")));
  assets.push_back(Sprite("explosion", 400, 400, art::PictureFile("number-burst")));
  assets.push_back(Sprite("win-stars", 600, 300, art::PictureFile("star-gold")));
  for (int v = 1; v <= kClipCount; ++v) assets.push_back(NumberClip("serious-" + std::to_string(v), kSeriousLength, v));
  for (int v = 1; v <= kClipCount; ++v) assets.push_back(NumberClip("funny-" + std::to_string(v), kFunnyLength, v));
  assets.push_back(Clip("music-run", kMusicLength, "music-stroll"));
  assets.push_back(Clip("music-bond", kMusicLength, "music-stroll"));
  assets.push_back(Controller("digit-dance", {{"Move", "bool"}}));
  assets.push_back(Controller("numeral-dance", {{"Move", "bool"}}));
  assets.push_back(PlusController());
  return assets;
}

Json NumeralPrefabs(const std::string& p) {
  Json prefabs = Json::array();
  Json digits = Json::array(), shadowDigits = Json::array(), eyes = Json::array(), closedEyes = Json::array();
  for (int d = 0; d < kDigits; ++d) {
    prefabs.push_back(DigitTemplate(p, d));
    digits.push_back(Template("digit" + std::to_string(d)));
    prefabs.push_back(Identified(Scaled(SpriteObject(p, "ShadowDigit" + std::to_string(d), "shadow-" + std::to_string(d)),
                                        kDigitScale),
                                 "shadowDigit" + std::to_string(d)));
    shadowDigits.push_back(Template("shadowDigit" + std::to_string(d)));
  }
  for (int kind = 0; kind < 2; ++kind) {
    prefabs.push_back(EyeTemplate(p, kind));
    eyes.push_back(Template("eye" + std::to_string(kind)));
    Json closed = SpriteObject(p, "ClosedEye" + std::to_string(kind), "closed-eye");
    closed["transform"] = {{"scale", {kEyeSize, kEyeSize, kEyeSize}}};
    prefabs.push_back(Identified(closed, "closedEye" + std::to_string(kind)));
    closedEyes.push_back(Template("closedEye" + std::to_string(kind)));
  }
  // Attachments 0 shoe, 1 chopper, 2 wing, 3 second chopper, 4 capsule (three parts), 5 hand, 6 tentacle (an arm
  // with three parts).
  const char* plain[] = {"shoe", "chopper", "wing", "chopper2"};
  Json assets = Json::array();
  for (const char* name : plain) {
    prefabs.push_back(Identified(SpriteObject(p, name, name), std::string(name) + "Template"));
    assets.push_back(Template(std::string(name) + "Template"));
  }
  prefabs.push_back(Identified(
      WithChildren(SpriteObject(p, "capsule", "capsule", 0, -0.2),
                   Json::array({SpriteObject(p, "Top", "capsule-part"), SpriteObject(p, "Bottom", "capsule-part"),
                                SpriteObject(p, "Window", "capsule-part")})),
      "capsuleTemplate"));
  assets.push_back(Template("capsuleTemplate"));
  prefabs.push_back(Identified(SpriteObject(p, "hand", "hand"), "handTemplate"));
  assets.push_back(Template("handTemplate"));
  prefabs.push_back(Identified(
      WithChildren(SpriteObject(p, "tentacle", "tentacle"),
                   Json::array({WithChildren(SpriteObject(p, "Arm", "tentacle-arm"),
                                             Json::array({SpriteObject(p, "Joint", "tentacle-arm"),
                                                          SpriteObject(p, "Joint", "tentacle-arm"),
                                                          SpriteObject(p, "Tip", "tentacle-tip")}))})),
      "tentacleTemplate"));
  assets.push_back(Template("tentacleTemplate"));
  Json legs = Json::array();
  for (int i = 0; i < 2; ++i) {
    prefabs.push_back(Identified(WithChildren(SpriteObject(p, "leg" + std::to_string(i), "leg", 0, -0.3),
                                              Json::array({SpriteObject(p, "Foot", "foot")})),
                                 "leg" + std::to_string(i)));
    legs.push_back(Template("leg" + std::to_string(i)));
  }
  Json baloons = Json::array();
  for (int i = 0; i < kBaloons; ++i) {
    prefabs.push_back(Identified(SpriteObject(p, "baloon" + std::to_string(i), "baloon"), "baloon" + std::to_string(i)));
    baloons.push_back(Template("baloon" + std::to_string(i)));
  }

  Json colours = Json::array(), assetColours = Json::array(), eyeColours = Json::array();
  // Body colours light enough that the dark closed eyes (the eye colour) stand out on them, as on the sky.
  const char* palette[] = {"#EF5350", "#FB8C00", "#FDD835", "#43A047", "#00ACC1",
                           "#42A5F5", "#BA68C8", "#F06292", "#A1887F", "#90A4AE"};
  for (const char* colour : palette) {
    colours.push_back(colour);
    assetColours.push_back("#FFFFFF");
    eyeColours.push_back("#212121");
  }
  Json animators = Json::array(), serious = Json::array(), funny = Json::array();
  for (int d = 0; d < kDigits; ++d) animators.push_back(Asset(p, "numeral-dance"));
  for (int v = 1; v <= kClipCount; ++v) {
    serious.push_back(Asset(p, "serious-" + std::to_string(v)));
    funny.push_back(Asset(p, "funny-" + std::to_string(v)));
  }
  Json number = {{"name", "Number"},
                 {"id", "numberTemplate"},
                 {"components", Json::array({{{"type", "Number"},
                                              {"fields",
                                               {{"assetsPrefab", assets},
                                                {"baloons", baloons},
                                                {"legs", legs},
                                                {"eyePrefabs", eyes},
                                                {"closedEyePrefab", closedEyes},
                                                {"numbersObjects", digits},
                                                {"numbersColors", colours},
                                                {"assetsColor", assetColours},
                                                {"eyesColor", eyeColours},
                                                {"numbersAnimator", animators},
                                                {"numbersHolder", Ref("numberDigits")},
                                                {"seriousClips", serious},
                                                {"funnyClips", funny}}}}})},
                 {"children", Json::array({DigitHolder("numberDigits")})}};
  prefabs.push_back(number);
  Json shadow = {{"name", "NumberShadow"},
                 {"id", "shadowTemplate"},
                 {"components", Json::array({{{"type", "NumberShadow"},
                                              {"fields", {{"shadowsObjects", shadowDigits},
                                                          {"shadowsHolder", Ref("shadowDigits")}}}}})},
                 {"children", Json::array({DigitHolder("shadowDigits")})}};
  prefabs.push_back(shadow);
  return prefabs;
}

Json NumeralsPackage() { return {{"format", 1}, {"assets", NumeralAssets()}}; }

}  // namespace numbers_package
