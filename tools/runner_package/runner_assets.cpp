// The runners' asset bundle: placeholder sprites (size only), stand-in clips and the animator controllers of the
// friend, the boxes, the pet and the gifts.
#include "tools/runner_package/runner_packages.h"

#include <cstdio>
#include <initializer_list>
#include <tuple>

namespace runner_package {

namespace {

Json SpriteEntry(const std::string& name, int width, int height) {
  return {{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}, {"pixelsPerUnit", 100}};
}

Json ClipEntry(const std::string& name, double length) {
  return {{"kind", "audioClip"}, {"name", name}, {"length", length}};
}

Json State(const std::string& name, double length, Json transitions, bool loop = true) {
  Json state = {{"name", name}, {"clips", Json::array({{{"name", name}, {"length", length}}})}};
  if (!loop) state["loop"] = false;
  state["transitions"] = std::move(transitions);
  return state;
}

Json When(const std::string& parameter, const std::string& mode) {
  return {{"parameter", parameter}, {"mode", mode}};
}

Json Go(const std::string& to, Json conditions) { return {{"to", to}, {"conditions", std::move(conditions)}}; }
Json Back(const std::string& to) { return {{"to", to}, {"exitTime", 1}}; }

Json Controller(const std::string& name, Json parameters, const std::string& first, Json states) {
  return {{"kind", "animatorController"}, {"name", name}, {"parameters", std::move(parameters)},
          {"defaultState", first}, {"states", std::move(states)}};
}

Json Param(const std::string& name, const std::string& type) { return {{"name", name}, {"type", type}}; }

// The friend of the endless runner: "Run" (bool), "Jump" and "Sad" (triggers).
Json FriendController() {
  const Json common = Json::array({Go("Jump", Json::array({When("Jump", "set")})),
                                   Go("Sad", Json::array({When("Sad", "set")}))});
  Json idle = common;
  idle.push_back(Go("Run", Json::array({When("Run", "true")})));
  Json run = common;
  run.push_back(Go("Idle", Json::array({When("Run", "false")})));
  return Controller("friend-moves", Json::array({Param("Run", "bool"), Param("Jump", "trigger"), Param("Sad", "trigger")}),
                    "Idle",
                    Json::array({State("Idle", 1.0, idle), State("Run", 0.6, run),
                                 State("Jump", 0.5, Json::array({Back("Idle")}), false),
                                 State("Sad", 0.8, Json::array({Back("Idle")}), false)}));
}

// A box of the endless runner: "Open" (trigger).
Json BoxController() {
  return Controller("box-moves", Json::array({Param("Open", "trigger")}), "Closed",
                    Json::array({State("Closed", 1.0, Json::array({Go("Open", Json::array({When("Open", "set")}))})),
                                 State("Open", 0.4, Json::array(), false)}));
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
  return Controller("gift-moves", Json::array({Param("IsOpen", "bool")}), "Closed",
                    Json::array({State("Closed", 1.0, Json::array({Go("Open", Json::array({When("IsOpen", "true")}))})),
                                 State("Open", 0.4, Json::array({Go("Closed", Json::array({When("IsOpen", "false")}))}),
                                       false)}));
}

}  // namespace

std::string Numbered(const std::string& stem, int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", i);
  return stem + "-" + text;
}

Json AssetsPackage() {
  Json assets = Json::array();
  for (const auto& [name, w, h] : std::initializer_list<std::tuple<const char*, int, int>>{
           {"letter", 120, 120}, {"number", 120, 120}, {"shape", 120, 120}, {"friend", 150, 200},
           {"trash", 120, 150},  {"box", 160, 160},    {"lid", 160, 40},    {"win-stars", 400, 120},
           {"sky", 64, 64},      {"hills", 64, 64},    {"trees", 64, 64},   {"ground", 64, 64},
           {"gift", 120, 120},   {"bin", 100, 130},    {"pet", 150, 150},   {"hand", 80, 80}}) {
    assets.push_back(SpriteEntry(name, w, h));
  }
  for (const auto& [name, length] : std::initializer_list<std::pair<const char*, double>>{
           {"music", 30.0}, {"start", 2.0}, {"descending", 0.6}, {"ascending", 0.6}, {"bounce", 0.3},
           {"falling", 0.5}, {"praise-0", 1.5}, {"praise-1", 1.5}, {"opening-0", 1.5}, {"opening-1", 1.5}}) {
    assets.push_back(ClipEntry(name, length));
  }
  for (const ItemKind& kind : kKinds) {
    for (int i = 0; i < kind.count; ++i) assets.push_back(ClipEntry(Numbered(std::string(kind.stem) + "-name", i), 0.8));
  }
  assets.push_back(FriendController());
  assets.push_back(BoxController());
  assets.push_back(PetController());
  assets.push_back(GiftController());
  return {{"format", 1}, {"assets", assets}};
}

std::string ItemKey(const ItemKind& kind, int i) { return std::string(kPrefix) + Numbered(kind.stem, i); }

// An item: its picture on child 0 (the runners tint and order that sprite).
Json ItemPackage(const ItemKind& kind, int i) {
  std::string name = Numbered(kind.stem, i);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  Json picture = {{"name", "Picture"}, {"components", Json::array({Sprite(kind.stem, 10)})}};
  return {{"format", 1},
          {"dependencies", Json::array({kAssetsKey})},
          {"objects", Json::array({{{"name", name}, {"children", Json::array({picture})}}})}};
}

std::vector<std::pair<std::string, Json>> AllPackages() {
  std::vector<std::pair<std::string, Json>> all;
  all.emplace_back(kAssetsKey, AssetsPackage());
  for (const ItemKind& kind : kKinds) {
    for (int i = 0; i < kind.count; ++i) all.emplace_back(ItemKey(kind, i), ItemPackage(kind, i));
  }
  for (const ItemKind& kind : kKinds) {
    all.emplace_back(std::string(kPrefix) + "infinite-runner-" + kind.term, InfiniteRunnerPackage(kind));
  }
  for (const ItemKind& kind : kKinds) {
    all.emplace_back(std::string(kPrefix) + "gift-runner-" + kind.term, GiftRunnerPackage(kind));
  }
  return all;
}

}  // namespace runner_package
