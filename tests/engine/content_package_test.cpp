// The package / scene format: a hand-written package loads and builds exactly (fields of every kind, order,
// references, nested records, enums, assets, templates, events); broken packages fail at the right JSON path
// and build nothing; scene files load through SceneManager.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/audio_clip.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/material.h"
#include "engine/assets/sprite.h"
#include "engine/content/package.h"
#include "engine/content/scene_file.h"
#include "engine/engine.h"
#include "engine/instantiate.h"

namespace {

// The numbers have gaps on purpose for the tests: 7 is read as Sleepy, while 3 lies between named
// values and must be refused.
enum class Mood { Calm = 0, Happy = 5, Sleepy = 7 };
ENGINE_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Happy, "Happy"}, {Mood::Sleepy, "Sleepy"})

class IScorer {
 public:
  // Scorer is found through this interface as well as by its own type, which is what the anyScorer
  // field tests.
  virtual ~IScorer() = default;
  virtual int Score() const = 0;
};

// Innermost of three nested records. Its reference shows that references are resolved however deep
// they lie, and a leaf without a target must stay empty.
struct Leaf {
  int n = 0;
  engine::Ref<engine::GameObject> target;
  static void Describe(engine::RecordBuilder<Leaf>& r) { r.Field("n", &Leaf::n).Field("target", &Leaf::target); }
};
struct Branch {
  std::string label;
  std::vector<Leaf> leaves;
  static void Describe(engine::RecordBuilder<Branch>& r) {
    r.Field("label", &Branch::label).Field("leaves", &Branch::leaves);
  }
};
// Holds one Branch directly and more in a list, so both ways of nesting a record are read.
struct Trunk {
  Branch main;
  std::vector<Branch> more;
  static void Describe(engine::RecordBuilder<Trunk>& r) { r.Field("main", &Trunk::main).Field("more", &Trunk::more); }
};

// An asset whose fields are described like those of a record. The package names it by type, and
// its clips refer to other assets, one of the same package and one of a dependency.
class ClipSet : public engine::DataAsset {
  ENGINE_DATA_ASSET(ClipSet)

 public:
  std::vector<engine::AudioClipRef> clips;
  float volume = 1.0f;
  static void Describe(engine::RecordBuilder<ClipSet>& r) {
    r.Field("clips", &ClipSet::clips).Field("volume", &ClipSet::volume);
  }
};

class Scorer : public engine::Behaviour, public IScorer {
  ENGINE_COMPONENT(Scorer, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Scorer>& t) {
    t.Field("points", &Scorer::points);
    // Registered by name so that the onHit entries of the package can call it. An unregistered
    // name is refused when the package is parsed.
    t.Method("Add", &Scorer::Add);
  }
  int Score() const override { return points; }
  void Add(int value) { points += value; }
  int points = 0;
};

// Derives from Component rather than Behaviour, so it has no enabled flag; the case "enabled on a
// plain component" depends on that.
class Tag2 : public engine::Component {  // a component that is no Scorer
  ENGINE_COMPONENT(Tag2, engine::Component)
};

class Probe : public engine::Behaviour {
  ENGINE_COMPONENT(Probe, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Probe>& t) {
    // These names are the keys accepted under "fields" in the JSON, and a key that is not listed
    // is an error. speedAtAwake and awakeCalls are left out because they only record what
    // happened.
    t.Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("small", &Probe::small)
        .Field("flag", &Probe::flag)
        .Field("title", &Probe::title)
        .Field("mood", &Probe::mood)
        .Field("moods", &Probe::moods)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("tint32", &Probe::tint32)
        .Field("turn", &Probe::turn)
        .Field("target", &Probe::target)
        .Field("scorer", &Probe::scorer)
        .Field("anyScorer", &Probe::anyScorer)
        .Field("transformRef", &Probe::transformRef)
        .Field("sprite", &Probe::sprite)
        .Field("material", &Probe::material)
        .Field("sounds", &Probe::sounds)
        .Field("spawn", &Probe::spawn)
        .Field("download", &Probe::download)
        .Field("onHit", &Probe::onHit)
        .Field("trunk", &Probe::trunk)
        .Field("points", &Probe::points);
  }
  void Awake() override {
    // Reads 4 if the package's fields were set before Awake, or the default 1.5 if they came too
    // late.
    speedAtAwake = speed;
    ++awakeCalls;
  }

  // These initialisers are what a field keeps when the JSON does not mention it, as the Ball
  // template shows with its speed of 1.5.
  float speed = 1.5f;
  int count = 0;
  // A narrow type, so that a number which fits an int can still be out of range: 300 is refused
  // with the limits [-128, 127].
  std::int8_t small = 0;
  bool flag = false;
  std::string title = "untitled";
  Mood mood = Mood::Calm;
  std::vector<Mood> moods;
  engine::Vector3 offset;
  engine::Color tint = engine::Color::white;
  engine::Color32 tint32;
  engine::Quaternion turn;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Scorer> scorer;
  engine::Ref<IScorer> anyScorer;
  engine::Ref<engine::Transform> transformRef;
  engine::SpriteRef sprite;
  engine::MaterialRef material;
  engine::AssetRef<const ClipSet> sounds;
  engine::Prefab spawn;
  engine::ContentReference download;
  engine::Event<int> onHit;
  Trunk trunk;
  std::vector<engine::Vector2> points;

  float speedAtAwake = -1.0f;
  // Shared by all Probes and not reset between tests, so a test that counts has to set it to 0
  // first.
  static inline int awakeCalls = 0;
};

// The example of docs/content-format.md ("Scenes and packages"), with the test's own component names.
const char* kPackage = R"({
  "format": 1,
  "dependencies": ["shared/letters"],
  "assets": [
    {"kind": "sprite", "name": "ball", "width": 64, "height": 64},
    {"kind": "material", "name": "river", "textureOffset": [0.5, 0]},
    {"kind": "audioClip", "name": "tap", "length": 0.25},
    {"kind": "data", "type": "ClipSet", "name": "sounds",
     "fields": {"clips": [{"asset": "tap"}, {"asset": "shared/letters/alef"}], "volume": 0.5}}
  ],
  "objects": [
    {"name": "Board", "id": "board", "tag": "Player", "layer": 3,
     "transform": {"position": [1, 2], "rotation": [0, 0, 90], "scale": [2, 2]},
     "components": [
       {"type": "Probe", "id": "probe", "fields": {
         "speed": 4, "count": -3, "small": 100, "flag": true, "title": "hello",
         "mood": "Happy", "moods": [7, "Calm"],
         "offset": [1, 2, 3], "tint": "#FF000080", "tint32": [10, 20, 30], "turn": [0, 0, 0, 2],
         "target": {"ref": "/Board/Slot"}, "scorer": {"ref": "#slot"},
         "anyScorer": {"ref": "#slot"}, "transformRef": {"ref": "#slot", "component": "Transform"},
         "sprite": {"asset": "ball"}, "material": {"asset": "river"}, "sounds": {"asset": "sounds"},
         "spawn": {"prefab": "#ballTemplate"}, "download": {"key": "letters/alef"},
         "onHit": [{"target": {"ref": "#slot", "component": "Scorer"}, "method": "Add", "argument": 2},
                   {"target": {"ref": "#slotScorer"}, "method": "Add", "passEventArgument": true}],
         "trunk": {"main": {"label": "m", "leaves": [{"n": 1, "target": {"ref": "#board"}}]},
                   "more": [{"label": "x", "leaves": [{"n": 2}, {"n": 3, "target": {"ref": "/Board/Slot"}}]}]},
         "points": [[0, 0], [1, 1]]}},
       {"type": "Tag2"}
     ],
     "children": [
       {"name": "Slot", "id": "slot", "active": false,
        "components": [{"type": "Scorer", "id": "slotScorer", "enabled": false, "fields": {"points": 9}}]},
       {"name": "Second"},
       {"name": "Third"}
     ]}
  ],
  "prefabs": [
    {"name": "Ball", "id": "ballTemplate", "transform": {"position": [0, 5]},
     "components": [{"type": "Probe", "fields": {"title": "ball", "target": {"ref": "#ballChild"}}}],
     "children": [{"name": "Shine", "id": "ballChild"}]}
  ]
})";

// Stands in for a loaded dependency and knows a single asset. The reference "shared/letters/alef"
// reaches it split into the package key "shared/letters" and the asset name "alef". Anything else
// gives null, which the parser reports as a missing asset. The lambda shares ownership of the
// clip, so the clip lives as long as the resolver does.
engine::content::AssetResolver SharedLetters() {
  auto alef = std::make_shared<engine::AudioClip>();
  alef->name = "alef";
  alef->length = 1.0f;
  return [alef](std::string_view key, std::string_view name) -> engine::AssetRef<engine::Asset> {
    if (key == "shared/letters" && name == "alef") return alef;
    return nullptr;
  };
}

// The world has to exist before objects are built, and the log is declared first so that it
// outlives the world.
class ContentPackage : public ::testing::Test {
 protected:
  engine::LogCapture log;
  engine::World world;
};

TEST_F(ContentPackage, TheDocumentedPackageBuildsEveryFieldOrderAndReference) {
  std::string error;
  // Parsing resolves assets and checks the references, but creates no objects; those come only
  // from InstantiatePackage.
  auto package = engine::content::ParsePackage(kPackage, "board.package.json", SharedLetters(), &error);
  ASSERT_NE(package, nullptr) << error;
  EXPECT_EQ(world.ObjectCount(), 0) << "parsing builds nothing";

  Probe::awakeCalls = 0;
  engine::GameObject* board = engine::content::InstantiatePackage(*package);
  ASSERT_NE(board, nullptr) << log.Joined();
  EXPECT_EQ(board->name(), "Board(Clone)");
  EXPECT_EQ(board->tag(), "Player");
  EXPECT_EQ(board->layer(), 3);
  // The position in the file has two numbers, and the missing z becomes 0, unlike the scale, where
  // it becomes 1.
  EXPECT_EQ(board->transform().position(), engine::Vector3(1, 2, 0));
  EXPECT_NEAR(board->transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(board->transform().localScale(), engine::Vector3(2, 2, 1)) << "a missing scale z is 1";

  // The transform counts as component 0, so the two listed components are found at 1 and 2.
  ASSERT_EQ(board->componentCount(), 3);
  auto* probe = dynamic_cast<Probe*>(board->GetComponentAtIndex(1));
  ASSERT_NE(probe, nullptr) << "component order is kept";
  EXPECT_NE(dynamic_cast<Tag2*>(board->GetComponentAtIndex(2)), nullptr);
  ASSERT_EQ(board->transform().childCount(), 3);
  EXPECT_EQ(board->transform().GetChild(0)->name(), "Slot");
  EXPECT_EQ(board->transform().GetChild(1)->name(), "Second");
  EXPECT_EQ(board->transform().GetChild(2)->name(), "Third");

  // One Awake, although the package describes two Probes: the second belongs to the Ball template,
  // which has not been built.
  EXPECT_EQ(Probe::awakeCalls, 1);
  EXPECT_FLOAT_EQ(probe->speedAtAwake, 4.0f) << "fields are set before Awake";
  EXPECT_EQ(probe->count, -3);
  EXPECT_EQ(probe->small, 100);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->title, "hello");
  EXPECT_EQ(probe->mood, Mood::Happy);
  // The list in the file is [7, "Calm"].
  EXPECT_EQ(probe->moods, (std::vector<Mood>{Mood::Sleepy, Mood::Calm})) << "by number and by name";
  EXPECT_EQ(probe->offset, engine::Vector3(1, 2, 3));
  // The hex text is read as red, green, blue, alpha, so the last pair 80 is 128 of 255.
  EXPECT_EQ(probe->tint, engine::Color(1, 0, 0, 128.0f / 255.0f));
  // Three channels are given in the file, and the missing alpha becomes 255.
  EXPECT_EQ(probe->tint32, engine::Color32(10, 20, 30, 255));
  EXPECT_EQ(probe->turn, engine::Quaternion(0, 0, 0, 1)) << "quaternions are normalised";
  EXPECT_EQ(probe->points, (std::vector<engine::Vector2>{{0, 0}, {1, 1}}));

  engine::GameObject* slot = &board->transform().GetChild(0)->gameObject();
  auto* slotScorer = slot->GetComponent<Scorer>();
  ASSERT_NE(slotScorer, nullptr);
  // Slot is inactive and its Scorer disabled, yet references to them still resolve.
  EXPECT_FALSE(slot->activeSelf());
  EXPECT_FALSE(slotScorer->enabled());
  EXPECT_EQ(slotScorer->points, 9);
  EXPECT_EQ(probe->target.Get(), slot);
  // The file gives "#slot", the id of an object, and the field's type selects the component on it.
  // "#slotScorer" in onHit names the component directly.
  EXPECT_EQ(probe->scorer.Get(), slotScorer) << "an object reference picks its first component of the type";
  EXPECT_EQ(probe->anyScorer.Get(), static_cast<IScorer*>(slotScorer)) << "interface references";
  EXPECT_EQ(probe->transformRef.Get(), &slot->transform());

  ASSERT_NE(probe->sprite, nullptr);
  // The field must share the package's own sprite and not hold a copy, so the pointers are
  // compared.
  EXPECT_EQ(probe->sprite, std::dynamic_pointer_cast<const engine::Sprite>(package->FindAsset("ball")));
  ASSERT_NE(probe->material, nullptr);
  EXPECT_EQ(probe->material->textureOffset, engine::Vector2(0.5f, 0));
  ASSERT_NE(probe->sounds, nullptr);
  ASSERT_EQ(probe->sounds->clips.size(), 2u);
  EXPECT_EQ(probe->sounds->clips[0]->name, "tap");
  EXPECT_EQ(probe->sounds->clips[1]->name, "alef") << "a dependency's asset through the resolver";
  EXPECT_FLOAT_EQ(probe->sounds->volume, 0.5f);
  EXPECT_EQ(probe->download.RuntimeKey(), "letters/alef");

  // Records three deep: Trunk -> Branch list -> Leaf list -> reference.
  ASSERT_EQ(probe->trunk.main.leaves.size(), 1u);
  // The id "#board" names the object that holds the Probe itself, so a reference back up to the
  // root has to work.
  EXPECT_EQ(probe->trunk.main.leaves[0].target.Get(), board);
  ASSERT_EQ(probe->trunk.more.size(), 1u);
  ASSERT_EQ(probe->trunk.more[0].leaves.size(), 2u);
  EXPECT_EQ(probe->trunk.more[0].label, "x");
  EXPECT_EQ(probe->trunk.more[0].leaves[0].n, 2);
  EXPECT_FALSE(probe->trunk.more[0].leaves[0].target) << "a missing field keeps its default";
  EXPECT_EQ(probe->trunk.more[0].leaves[1].target.Get(), slot);

  // Persistent calls: the captured argument, then the event's own.
  ASSERT_EQ(probe->onHit.persistentCalls().size(), 2u);
  // The first call adds its stored argument 2 and ignores the 5. The second passes the event's
  // argument on and adds 5, so 9 becomes 16. Slot being inactive does not stop either call.
  probe->onHit.Invoke(5);
  EXPECT_EQ(slotScorer->points, 9 + 2 + 5);

  // The template: not built with the package, instantiated on demand, its references kept inside the copy.
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("Ball"), nullptr);
  ASSERT_TRUE(probe->spawn);
  EXPECT_EQ(probe->spawn.name(), "Ball");
  package.reset();  // the handle keeps the parsed data alive
  // Works although the package pointer has just been released, so a Prefab field may outlive the
  // package it came from.
  engine::GameObject* ball = engine::Instantiate(probe->spawn);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->name(), "Ball(Clone)");
  EXPECT_EQ(ball->transform().position(), engine::Vector3(0, 5, 0));
  auto* ballProbe = ball->GetComponent<Probe>();
  ASSERT_NE(ballProbe, nullptr);
  EXPECT_EQ(ballProbe->title, "ball");
  // The reference "#ballChild" must lead to the child of this copy, not to anything shared between
  // copies.
  EXPECT_EQ(ballProbe->target.Get(), &ball->transform().GetChild(0)->gameObject());
  EXPECT_EQ(ballProbe->speed, 1.5f) << "the constructor's default";
}

// Builds the same package four times with different placement. One parsed package can be
// instantiated repeatedly, and the results must share no objects.
TEST_F(ContentPackage, EveryInstantiationIsIndependentAndPlacedByItsParams) {
  auto package = engine::content::ParsePackageOrThrow(kPackage, "board.package.json", SharedLetters());
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->transform().SetPosition({10, 0, 0});
  struct Case {
    const char* name;
    engine::InstantiateParams params;
    engine::Vector3 expectedWorld;
  };
  // Leaves position unset, so the template's (1, 2, 0) is taken as local to the parent at x 10 and
  // ends at world (11, 2, 0).
  engine::InstantiateParams local;
  local.parent = &parent->transform();
  local.worldPositionStays = false;
  // Sets only the parent. The expected world position of (1, 2, 0) shows that worldPositionStays
  // is true by default.
  engine::InstantiateParams stays;
  stays.parent = &parent->transform();
  engine::InstantiateParams placed;
  placed.parent = &parent->transform();
  // A given position counts as a world position even under a parent, so the parent's offset of 10
  // is not added.
  placed.position = engine::Vector3(-1, -1, 0);
  const Case cases[] = {
      {"at the template's pose", {}, {1, 2, 0}},
      {"local to the parent", local, {11, 2, 0}},
      {"world pose kept under the parent", stays, {1, 2, 0}},
      {"at a given world position", placed, {-1, -1, 0}},
  };
  std::vector<engine::GameObject*> built;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* root = engine::content::InstantiatePackage(*package, c.params);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().position(), c.expectedWorld);
    EXPECT_EQ(root->transform().parent(), c.params.parent);
    // Each target is the Slot of its own copy. Two equal targets would mean that one copy refers
    // into another.
    for (engine::GameObject* other : built) EXPECT_NE(other->GetComponent<Probe>()->target, root->GetComponent<Probe>()->target);
    built.push_back(root);
  }
}

// Each case breaks the documented package in one place; the load fails at that JSON path and builds nothing.
struct BrokenCase {
  const char* name;
  // A plain function pointer, which the lambdas of the table convert to because they capture
  // nothing.
  void (*breakIt)(nlohmann::json& package);
  // Compared exactly, while message is searched for within the error's message; an empty message
  // matches any text, as in "bad asset entry".
  const char* path;
  const char* message;
};

// Short way to the fields of the first Probe, where most cases make their change. It returns a
// reference, so assigning through it alters the package itself.
nlohmann::json& ProbeFields(nlohmann::json& p) { return p["objects"][0]["components"][0]["fields"]; }

// Where an error is reported depends on what is wrong. A reference that cannot be found is
// reported at its "ref" or "asset" member, but an asset that exists with the wrong kind is
// reported at the field. List elements add their index, so a bad first entry of moods ends in
// moods[0], and nested records extend the path level by level.
const BrokenCase kBroken[] = {
    {"unknown top-level member", [](nlohmann::json& p) { p["extra"] = 1; }, "$.extra", "unknown member"},
    {"wrong format", [](nlohmann::json& p) { p["format"] = 2; }, "$.format", "format"},
    {"unknown component type", [](nlohmann::json& p) { p["objects"][0]["components"][1]["type"] = "Nope"; },
     "$.objects[0].components[1].type", "unknown component type 'Nope'"},
    {"transform as a component", [](nlohmann::json& p) { p["objects"][0]["components"][1]["type"] = "Transform"; },
     "$.objects[0].components[1].type", "transform"},
    {"unknown field", [](nlohmann::json& p) { ProbeFields(p)["sped"] = 1; },
     "$.objects[0].components[0].fields.sped", "no field 'sped'"},
    {"float given text", [](nlohmann::json& p) { ProbeFields(p)["speed"] = "4"; },
     "$.objects[0].components[0].fields.speed", "expected a number"},
    {"int not whole", [](nlohmann::json& p) { ProbeFields(p)["count"] = 1.5; },
     "$.objects[0].components[0].fields.count", "whole"},
    {"int8 out of range", [](nlohmann::json& p) { ProbeFields(p)["small"] = 300; },
     "$.objects[0].components[0].fields.small", "[-128, 127]"},
    {"unknown enum name", [](nlohmann::json& p) { ProbeFields(p)["mood"] = "Angry"; },
     "$.objects[0].components[0].fields.mood", "unknown value 'Angry'"},
    {"enum number without a name", [](nlohmann::json& p) { ProbeFields(p)["moods"][0] = 3; },
     "$.objects[0].components[0].fields.moods[0]", "no value of this enum is 3"},
    {"vector too short", [](nlohmann::json& p) { ProbeFields(p)["offset"] = {1}; },
     "$.objects[0].components[0].fields.offset", "[x, y]"},
    {"colour channel above 1", [](nlohmann::json& p) { ProbeFields(p)["tint"] = {2, 0, 0}; },
     "$.objects[0].components[0].fields.tint[0]", "[0, 1]"},
    {"zero quaternion", [](nlohmann::json& p) { ProbeFields(p)["turn"] = {0, 0, 0, 0}; },
     "$.objects[0].components[0].fields.turn", "length 0"},
    {"reference to a missing id", [](nlohmann::json& p) { ProbeFields(p)["target"] = {{"ref", "#nobody"}}; },
     "$.objects[0].components[0].fields.target.ref", "id 'nobody'"},
    {"reference to a missing path", [](nlohmann::json& p) { ProbeFields(p)["target"] = {{"ref", "/Board/Lost"}}; },
     "$.objects[0].components[0].fields.target.ref", "no object at '/Board/Lost'"},
    {"reference of the wrong component type", [](nlohmann::json& p) { ProbeFields(p)["scorer"] = {{"ref", "#board"}}; },
     "$.objects[0].components[0].fields.scorer.ref", "has no component that is a Scorer"},
    {"interface reference to an object without it",
     [](nlohmann::json& p) { ProbeFields(p)["anyScorer"] = {{"ref", "/Board/Second"}}; },
     "$.objects[0].components[0].fields.anyScorer.ref", "implementing"},
    {"component reference for an object field", [](nlohmann::json& p) { ProbeFields(p)["target"] = {{"ref", "#probe"}}; },
     "$.objects[0].components[0].fields.target.ref", "is a component"},
    {"reference into a template", [](nlohmann::json& p) { ProbeFields(p)["target"] = {{"ref", "#ballChild"}}; },
     "$.objects[0].components[0].fields.target.ref", "another tree"},
    {"missing asset", [](nlohmann::json& p) { ProbeFields(p)["sprite"] = {{"asset", "bal"}}; },
     "$.objects[0].components[0].fields.sprite.asset", "no asset 'bal'"},
    {"asset of the wrong kind", [](nlohmann::json& p) { ProbeFields(p)["sprite"] = {{"asset", "river"}}; },
     "$.objects[0].components[0].fields.sprite", "is not a sprite"},
    {"asset of an unlisted dependency", [](nlohmann::json& p) { ProbeFields(p)["sprite"] = {{"asset", "other/ball"}}; },
     "$.objects[0].components[0].fields.sprite.asset", "not one of this package's dependencies"},
    {"missing dependency asset", [](nlohmann::json& p) { p["assets"][3]["fields"]["clips"][1] = {{"asset", "shared/letters/be"}}; },
     "$.assets[3].fields.clips[1].asset", "has no asset 'be'"},
    {"unknown data asset type", [](nlohmann::json& p) { p["assets"][3]["type"] = "Nope"; }, "$.assets[3].type",
     "unknown data asset type"},
    {"bad asset entry", [](nlohmann::json& p) { p["assets"][0]["width"] = -1; }, "$.assets[0].width", ""},
    {"clip with neither a length nor a file", [](nlohmann::json& p) { p["assets"][2].erase("length"); },
     "$.assets[2]", "length"},
    {"asset name twice", [](nlohmann::json& p) { p["assets"][1]["name"] = "ball"; }, "$.assets[1].name", "second asset"},
    {"missing template", [](nlohmann::json& p) { ProbeFields(p)["spawn"] = {{"prefab", "#nope"}}; },
     "$.objects[0].components[0].fields.spawn.prefab", "no template"},
    {"invalid content key", [](nlohmann::json& p) { ProbeFields(p)["download"] = {{"key", "a b"}}; },
     "$.objects[0].components[0].fields.download.key", "content key"},
    {"event method unknown", [](nlohmann::json& p) { ProbeFields(p)["onHit"][0]["method"] = "Subtract"; },
     "$.objects[0].components[0].fields.onHit[0].method", "no entry point 'Subtract'"},
    {"event argument of the wrong kind", [](nlohmann::json& p) { ProbeFields(p)["onHit"][0]["argument"] = "two"; },
     "$.objects[0].components[0].fields.onHit[0].argument", "expected a number"},
    {"record field unknown, three deep",
     [](nlohmann::json& p) { ProbeFields(p)["trunk"]["more"][0]["leaves"][1]["m"] = 1; },
     "$.objects[0].components[0].fields.trunk.more[0].leaves[1].m", "no field 'm'"},
    {"id used twice", [](nlohmann::json& p) { p["objects"][0]["children"][1]["id"] = "slot"; },
     "$.objects[0].children[1].id", "used twice"},
    {"ambiguous path", [](nlohmann::json& p) {
       // Gives the third child the name of the second. The path "/Board/Second" then fits two
       // objects, and the reference is refused rather than settled by taking the first.
       p["objects"][0]["children"][2]["name"] = "Second";
       ProbeFields(p)["target"] = {{"ref", "/Board/Second"}};
     },
     "$.objects[0].components[0].fields.target.ref", "names 2 objects"},
    {"enabled on a plain component", [](nlohmann::json& p) { p["objects"][0]["components"][1]["enabled"] = false; },
     "$.objects[0].components[1].enabled", "cannot be disabled"},
    {"layer out of range", [](nlohmann::json& p) { p["objects"][0]["layer"] = 32; }, "$.objects[0].layer", "[0, 31]"},
    {"bad field inside a template", [](nlohmann::json& p) { p["prefabs"][0]["components"][0]["fields"]["title"] = 3; },
     "$.prefabs[0].components[0].fields.title", "expected a string"},
};

// ContentPackage already derives from testing::Test. Adding TestWithParam would bring in that base
// a second time, so only the parameter interface is added.
class BrokenPackage : public ContentPackage, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPackage, FailsAtItsJsonPathAndBuildsNothing) {
  // Parsed afresh for each case, so that a change made for one cannot reach the next. The result
  // is turned back into text because the loader takes text.
  nlohmann::json package = nlohmann::json::parse(kPackage);
  GetParam().breakIt(package);
  const int objectsBefore = world.ObjectCount();
  try {
    engine::content::ParsePackageOrThrow(package.dump(), "board.package.json", SharedLetters());
    // Reached only when nothing was thrown. It records the failure and lets the test go on to
    // check the second entry point below.
    ADD_FAILURE() << "the broken package loaded";
  } catch (const engine::content::ContentError& e) {
    EXPECT_EQ(e.file(), "board.package.json");
    EXPECT_EQ(e.jsonPath(), GetParam().path) << e.what();
    EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
  }
  std::string error;
  // The same input through the form that does not throw: it returns null and puts the file and the
  // path, joined by a colon, at the start of its report.
  EXPECT_EQ(engine::content::ParsePackage(package.dump(), "board.package.json", SharedLetters(), &error), nullptr);
  EXPECT_NE(error.find(std::string("board.package.json: ") + GetParam().path), std::string::npos) << error;
  // Checked after both attempts, so neither may leave a partly built tree behind.
  EXPECT_EQ(world.ObjectCount(), objectsBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPackage, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                           // Test names may hold only letters, digits and underscores, so other
                           // characters are replaced: "int8 out of range" becomes
                           // int8_out_of_range. Two case names that differ only in punctuation
                           // would collide.
                           std::string name;
                           for (const char* c = param.param.name; *c != '\0'; ++c) {
                             // isalnum is undefined for negative values other than EOF, which a
                             // plain char may hold, hence the cast.
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST_F(ContentPackage, TextThatIsNotJsonFailsAtTheRoot) {
  std::string error;
  EXPECT_EQ(engine::content::ParsePackage("{\"format\": 1,", "x.package.json", {}, &error), nullptr);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(error.rfind("x.package.json: $: not valid JSON", 0), 0u) << error;
  EXPECT_EQ(engine::content::LoadPackageFile("/nonexistent/x.package.json", {}, &error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos);

  // A hostile nesting depth is refused with a message, not followed down the stack.
  // (Written as text: building such a tree as a json value would itself recurse once per level.)
  std::string deep = R"({"format": 1, "objects": [)";
  // Each round opens an object and its children array, and the loop after the leaf closes both.
  // The text is therefore well-formed JSON, and its depth is the only reason to refuse it.
  for (int i = 0; i < 5000; ++i) deep += R"({"name": "n", "children": [)";
  deep += R"({"name": "leaf"})";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  deep += "]}";
  EXPECT_EQ(engine::content::ParsePackage(deep, "deep.package.json", {}, &error), nullptr);
  // The excerpt keeps a failure readable should the error quote much of the input.
  EXPECT_NE(error.find("nested more than"), std::string::npos) << error.substr(0, 200);
}

TEST_F(ContentPackage, SceneFilesBuildEveryRootThroughTheSceneManager) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("content_scene_" + std::to_string(::getpid()) + ".scene.json");
  {
    // The inner scope closes the stream, so the whole text is on disk before the file is
    // registered.
    std::ofstream out(file);
    out << R"({"format": 1, "objects": [
      {"name": "Camera", "components": [{"type": "Scorer", "fields": {"points": 1}}]},
      {"name": "Level", "id": "level", "components": [{"type": "Probe", "fields": {"target": {"ref": "/Camera"}}}]}]})";
  }
  std::string error;
  // This form reads and checks the file at once and returns false on failure, unlike the on-demand
  // form in the next test.
  ASSERT_TRUE(engine::content::RegisterSceneFile("Level1", file, {}, &error)) << error;
  // An object from before the load, which must be gone once the scene is in place.
  engine::GameObject::Create("Leftover");
  engine::SceneManager::LoadScene("Level1");
  // The scene is in place after this step, so the roots are examined only from here on.
  world.Step(0.02);
  std::filesystem::remove(file);

  const std::vector<engine::GameObject*> roots = world.RootObjects();
  ASSERT_EQ(roots.size(), 2u) << "the scene load replaced the old objects";
  EXPECT_EQ(roots[0]->name(), "Camera") << "scene objects keep their names";
  EXPECT_EQ(roots[1]->name(), "Level");
  // The two objects are separate roots. A path reference may go from one root to another within
  // the same scene file.
  EXPECT_EQ(roots[1]->GetComponent<Probe>()->target.Get(), roots[0]);

  // The file has been deleted by now, so registration fails and must not leave a scene under that
  // name.
  EXPECT_FALSE(engine::content::RegisterSceneFile("Missing", file, {}, &error));
  EXPECT_FALSE(engine::SceneManager::HasScene("Missing"));
}

TEST_F(ContentPackage, SceneFilesOnDemandAreReadAtTheirFirstLookUp) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::filesystem::path good = dir / ("on_demand_" + std::to_string(::getpid()) + ".scene.json");
  const std::filesystem::path bad = dir / ("on_demand_bad_" + std::to_string(::getpid()) + ".scene.json");
  std::vector<std::string> errors;
  // Adds one entry for each report, so the size of errors tells how often a failure was announced.
  auto onError = [&errors](const std::string& e) { errors.push_back(e); };
  {
    std::ofstream out(good);
    out << R"({"format": 1, "objects": [{"name": "Camera"}]})";
  }
  {
    std::ofstream out(bad);
    // Valid JSON with a number for a name, so the failure comes from the content check and not
    // from reading the file.
    out << R"({"format": 1, "objects": [{"name": 5}]})";
  }
  engine::content::RegisterSceneFileOnDemand("Good", good, {}, onError);
  engine::content::RegisterSceneFileOnDemand("Bad", bad, {}, onError);
  {
    // Opening the stream again replaces the old text. Only a read after this point can find the
    // second object, Light.
    std::ofstream out(good);  // read at the look-up, not at the registration
    out << R"({"format": 1, "objects": [{"name": "Camera"}, {"name": "Light"}]})";
  }
  EXPECT_TRUE(errors.empty()) << "nothing is parsed before the scene is asked for";

  // The first question reads the file and reports the fault. The second gets the same answer
  // without another report.
  EXPECT_FALSE(engine::SceneManager::HasScene("Bad"));
  EXPECT_FALSE(engine::SceneManager::HasScene("Bad"));
  ASSERT_EQ(errors.size(), 1u) << "a bad file is reported once, when it is first asked for";
  EXPECT_NE(errors[0].find(bad.filename().string()), std::string::npos) << errors[0];
  // Asking for a scene that failed to load is logged and leaves no load pending, so a later step
  // has nothing to carry out.
  engine::SceneManager::LoadScene("Bad");
  EXPECT_TRUE(log.Contains("no scene named 'Bad'"));
  EXPECT_TRUE(engine::SceneManager::pendingSceneName().empty());

  engine::SceneManager::LoadScene("Good");
  // LoadScene looked the scene up and read the file already, so the steps below can build it after
  // the file is gone. Deleting it any earlier would make the look-up fail.
  std::filesystem::remove(good);
  std::filesystem::remove(bad);
  world.Step(0.02);
  world.Step(0.02);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Good");
  ASSERT_EQ(world.RootObjects().size(), 2u);
  // Light exists only in the rewritten file, which proves that the contents were taken at the
  // look-up.
  EXPECT_EQ(world.RootObjects()[1]->name(), "Light");
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
