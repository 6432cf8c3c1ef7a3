// The runners' asset bundle: the sprites with their pictures (every item its own), the clips (the items' names with
// their voices; the rest stand-in lengths) and the animator controllers of the friend, the boxes, the pet and the
// gifts.
#include "tools/art/hint_hand.h"
#include "tools/art/picture_names.h"
#include "tools/art/rainbow_picture.h"
#include "tools/runner_package/runner_packages.h"

#include <cstdio>
#include <initializer_list>
#include <tuple>

namespace runner_package {

namespace {

// At 100 pixels per unit a 150 by 200 sprite measures 1.5 by 2 units. The picture path is written
// as passed in, so callers resolve it first, through art::PictureFile or ItemPictureFile.
Json SpriteEntry(const std::string& name, int width, int height, const std::string& pictureFile) {
  return {{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}, {"pixelsPerUnit", 100},
          {"image", pictureFile}};
}

// The length is written even when a voice file is given. An empty voiceFile leaves the "file" key
// out rather than writing an empty path.
Json ClipEntry(const std::string& name, double length, const std::string& voiceFile = {}) {
  Json clip = {{"kind", "audioClip"}, {"name", name}, {"length", length}};
  if (!voiceFile.empty()) clip["file"] = voiceFile;
  return clip;
}

// Builds a state around a single clip that shares the state's name and length.
Json State(const std::string& name, double length, Json transitions, bool loop = true) {
  Json state = {{"name", name}, {"clips", Json::array({{{"name", name}, {"length", length}}})}};
  // "loop" is written just for one-shot states. Json is an ordered_json, so keys come out in
  // insertion order, and moving this line below the transitions would change the generated text.
  if (!loop) state["loop"] = false;
  state["transitions"] = std::move(transitions);
  return state;
}

// The controllers here pair mode "set" with trigger parameters, and "true" or "false" with bool
// ones.
Json When(const std::string& parameter, const std::string& mode) {
  return {{"parameter", parameter}, {"mode", mode}};
}

Json Go(const std::string& to, Json conditions) { return {{"to", to}, {"conditions", std::move(conditions)}}; }
// Carries an exit time in place of conditions, so a one-shot state such as Jump names its way back
// without a parameter.
Json Back(const std::string& to) { return {{"to", to}, {"exitTime", 1}}; }

// States are linked by spelling alone: `first` and the targets given to Go and Back have to match
// a State name exactly, so a renamed state needs those changed with it.
Json Controller(const std::string& name, Json parameters, const std::string& first, Json states) {
  return {{"kind", "animatorController"}, {"name", name}, {"parameters", std::move(parameters)},
          {"defaultState", first}, {"states", std::move(states)}};
}

Json Param(const std::string& name, const std::string& type) { return {{"name", name}, {"type", type}}; }

// The friend of the endless runner: "Run" (bool), "Jump" and "Sad" (triggers).
Json FriendController() {
  // Idle and Run both start from a copy of this list, so Jump and Sad stand ahead of the Run or
  // Idle transition in each. The Jump and Sad states don't get it: neither has a transition to the
  // other.
  const Json common = Json::array({Go("Jump", Json::array({When("Jump", "set")})),
                                   Go("Sad", Json::array({When("Sad", "set")}))});
  Json idle = common;
  idle.push_back(Go("Run", Json::array({When("Run", "true")})));
  Json run = common;
  run.push_back(Go("Idle", Json::array({When("Run", "false")})));
  // Jump and Sad lead back to Idle even if Run is still true; Idle's own transition then leads on
  // to Run.
  return Controller("friend-moves", Json::array({Param("Run", "bool"), Param("Jump", "trigger"), Param("Sad", "trigger")}),
                    "Idle",
                    Json::array({State("Idle", 1.0, idle), State("Run", 0.6, run),
                                 State("Jump", 0.5, Json::array({Back("Idle")}), false),
                                 State("Sad", 0.8, Json::array({Back("Idle")}), false)}));
}

Json Track(const std::string& target, const std::string& property, Json keys) {
  return {{"target", target}, {"property", property}, {"keys", std::move(keys)}};
}
// The value is a plain number for a rotation or a pair for a position. A braced {0, 0.9} becomes
// the JSON array [0, 0.9], because its first element is not a string.
Json Key(double time, Json value) { return {{"time", time}, {"value", std::move(value)}}; }

// A box of the endless runner: "Open" (trigger). Opening tips the lid off to the left and lifts the slot, so the
// item it holds stands above the box, readable.
Json BoxController() {
  // The empty transition list makes Open final: once opened, the box has no way back to Closed.
  // The tracks' last keys sit at 0.4, the state's length, so change these together.
  Json open = State("Open", 0.4, Json::array(), false);
  open["tracks"] = Json::array(
      {Track("Lid", "position", Json::array({Key(0, {0, 0.9}), Key(0.4, {-1.1, 0.3})})),
       Track("Lid", "rotationZ", Json::array({Key(0, 0), Key(0.4, 60)})),
       Track("Slot", "position", Json::array({Key(0, {0, 0}), Key(0.4, {0, 0.9})}))});
  return Controller("box-moves", Json::array({Param("Open", "trigger")}), "Closed",
                    Json::array({State("Closed", 1.0, Json::array({Go("Open", Json::array({When("Open", "set")}))})),
                                 open}));
}

// The gift-box runner's pet: "Run" (bool), "Sad", "Dance1", "Dance2" (triggers).
Json PetController() {
  const Json common = Json::array({Go("Sad", Json::array({When("Sad", "set")})),
                                   Go("Dance1", Json::array({When("Dance1", "set")})),
                                   Go("Dance2", Json::array({When("Dance2", "set")}))});
  Json idle = common;
  idle.push_back(Go("Run", Json::array({When("Run", "true")})));
  Json run = common;
  run.push_back(Go("Idle", Json::array({When("Run", "false")})));
  // As with the friend, the one-shot states return to Idle, which passes on to Run while that bool
  // holds. A dance has no transition to Sad or to the other dance.
  return Controller("pet-moves",
                    Json::array({Param("Run", "bool"), Param("Sad", "trigger"), Param("Dance1", "trigger"),
                                 Param("Dance2", "trigger")}),
                    "Idle",
                    Json::array({State("Idle", 1.0, idle), State("Run", 0.6, run),
                                 State("Sad", 0.8, Json::array({Back("Idle")}), false),
                                 State("Dance1", 1.0, Json::array({Back("Idle")}), false),
                                 State("Dance2", 1.0, Json::array({Back("Idle")}), false)}));
}

// A gift: "IsOpen" (bool).
Json GiftController() {
  // A bool drives both directions, so a gift closes again when IsOpen turns false, unlike the box,
  // whose trigger opens it for good.
  return Controller("gift-moves", Json::array({Param("IsOpen", "bool")}), "Closed",
                    Json::array({State("Closed", 1.0, Json::array({Go("Open", Json::array({When("IsOpen", "true")}))})),
                                 State("Open", 0.4, Json::array({Go("Closed", Json::array({When("IsOpen", "false")}))}),
                                       false)}));
}

}  // namespace

// Pads to at least two digits: ("letter", 3) gives "letter-03", while 100 would give three digits.
// Sixteen characters hold any 32-bit int with its sign and terminator.
std::string Numbered(const std::string& stem, int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", i);
  return stem + "-" + text;
}

Json AssetsPackage() {
  Json assets = Json::array();
  // The entry name is what Asset() refers to, and the picture is separate, so a picture can be
  // swapped without touching the levels. "trash" and "bin" share one picture at two sizes, 120 by
  // 150 and 100 by 125, both 4:5.
  for (const auto& [name, w, h, picture] : std::initializer_list<std::tuple<const char*, int, int, const char*>>{
           {"friend", 150, 200, "pet-panda"},    {"trash", 120, 150, "trash-can"},
           {"box", 160, 160, "runner-box"},      {"lid", 160, 40, "runner-lid"},
           {"win-stars", 400, 120, "win-stars"}, {"sky", 64, 64, "background-sky"},
           {"hills", 64, 64, "runner-hills"},    {"trees", 64, 64, "runner-trees"},
           {"ground", 64, 64, "runner-ground"},  {"gift", 120, 120, "runner-gift"},
           {"bin", 100, 125, "trash-can"},       {"pet", 150, 150, "pet-dog"},
           {"hand", 80, 80, "hint-hand"}}) {
    assets.push_back(SpriteEntry(name, w, h, art::PictureFile(picture)));
  }
  assets.push_back(art::RainbowSpriteEntry());  // the gift runner's closing rainbow
  // Adds 32 + 25 + 10 = 67 item sprites, numbered from 00. ItemPackage builds the same names to
  // refer to them, so both must keep using Numbered with the kind's stem.
  for (const ItemKind& kind : kKinds) {
    for (int i = 0; i < kind.count; ++i) {
      assets.push_back(SpriteEntry(Numbered(kind.stem, i), 120, 120, ItemPictureFile(kind, i)));
    }
  }
  for (const auto& [name, length, voice] : std::initializer_list<std::tuple<const char*, double, const char*>>{
           {"music", 30.0, "music-runner"},
           {"start", 2.0, "lets-play"},
           {"descending", 0.6, "wrong"},
           {"ascending", 0.6, "right"},
           {"bounce", 0.3, "pop"},
           {"falling", 0.5, "whoosh"},
           {"praise-0", 1.5, "praise-well-done"},
           {"praise-1", 1.5, "praise-great"},
           {"opening-0", 1.5, "open-the-gift"},
           {"opening-1", 1.5, "what-is-inside"}}) {
    assets.push_back(ClipEntry(name, length, art::VoiceFile(voice)));
  }
  for (const ItemKind& kind : kKinds) {
    for (int i = 0; i < kind.count; ++i) {
      // "-name" goes in before the number, giving "letter-name-03", which keeps the clip distinct
      // from the sprite "letter-03" in the same bundle.
      assets.push_back(ClipEntry(Numbered(std::string(kind.stem) + "-name", i), 0.8, ItemVoiceFile(kind, i)));
    }
  }
  assets.push_back(FriendController());
  assets.push_back(BoxController());
  assets.push_back(PetController());
  assets.push_back(GiftController());
  assets.push_back(art::HandTapController());
  return {{"format", 1}, {"assets", assets}};
}

// The key has to begin with kPrefix, since main cuts off that many characters to get the file
// name: "levels/arcade/runner/letter-03" is written as "letter-03.package.json".
std::string ItemKey(const ItemKind& kind, int i) { return std::string(kPrefix) + Numbered(kind.stem, i); }

// An item: its picture on child 0 (the runners tint and order that sprite).
Json ItemPackage(const ItemKind& kind, int i) {
  std::string name = Numbered(kind.stem, i);
  // Capitalises the object's name by ASCII arithmetic, "letter-03" to "Letter-03". This needs a
  // stem that starts with a lowercase letter, as all three in kKinds do.
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  Json picture = {{"name", "Picture"}, {"components", Json::array({Sprite(Numbered(kind.stem, i), 10)})}};
  // The bundle is listed as a dependency because the picture's sprite is an asset inside it. The
  // root object itself carries no components, just the picture child.
  return {{"format", 1},
          {"dependencies", Json::array({kAssetsKey})},
          {"objects", Json::array({{{"name", name}, {"children", Json::array({picture})}}})}};
}

// Yields 74 documents: the asset bundle, 67 items, three endless levels and three gift levels. A
// new kind in kKinds adds its items and both its levels through these loops.
std::vector<std::pair<std::string, Json>> AllPackages() {
  std::vector<std::pair<std::string, Json>> all;
  all.emplace_back(kAssetsKey, AssetsPackage());
  for (const ItemKind& kind : kKinds) {
    for (int i = 0; i < kind.count; ++i) all.emplace_back(ItemKey(kind, i), ItemPackage(kind, i));
  }
  for (const ItemKind& kind : kKinds) {
    all.emplace_back(std::string(kPrefix) + "infinite-runner-" + kind.term, InfiniteRunnerPackage(kind));
  }
  // main looks for "/gift-runner-" in the key to decide which documents get the meadow behind
  // them, so this spelling and the slash ending kPrefix matter beyond the file name.
  for (const ItemKind& kind : kKinds) {
    all.emplace_back(std::string(kPrefix) + "gift-runner-" + kind.term, GiftRunnerPackage(kind));
  }
  return all;
}

}  // namespace runner_package
