// The part sequencer on a level's root: parts run one after another through PartialLevel, whichever of "start"
// and "content arrived" comes second starts a part exactly once, finished parts are hidden or kept, and late or
// superseded arrivals are released.
#include "gamekit/level/destroy_asset.h"
#include "gamekit/level/level_controler.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"

#include "engine/content/content_system.h"
#include "engine/content/scripted_content_system.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A game that records what the framework asks of it and can end its part on demand.
class RecordingGame : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(RecordingGame, engine::Behaviour)

 public:
  // Noted before the record is stored, so `calls` holds the order in which the framework made its
  // calls and a test can compare the whole list.
  void InitLevel(LevelAssetPtr data) override {
    calls.push_back("InitLevel");
    level = std::move(data);
  }
  // The journal entry comes before the possible End(): when a part ends inside its own start, its
  // name must already stand ahead of the name of any part that this end sets going.
  void StartGame() override {
    calls.push_back("StartGame");
    if (journal != nullptr) journal->push_back(gameObject().name());
    if (endAtOnce) End();
  }
  // Ends the part through the IPartialLevel on the same object, so the game only works on an
  // object that also carries a PartialLevel, as MakePart builds it. The default result is null.
  void End(LevelResultPtr result = nullptr) {
    GetComponent<Game::Asset::IPartialLevel>()->EndLevel(std::move(result));
  }

  std::vector<std::string> calls;
  LevelAssetPtr level;
  // Makes StartGame() call End() before it returns, so the part finishes while the sequencer is
  // still in the middle of starting it.
  bool endAtOnce = false;
  std::vector<std::string>* journal = nullptr;  // the names of started parts, in start order
};

// Builds a part in the shape the sequencer expects: a game, and a PartialLevel whose `mono` points
// at that game. The journal is held by bare pointer and has to outlive the part.
engine::GameObject* MakePart(const std::string& name, bool endAtOnce = false,
                             std::vector<std::string>* journal = nullptr) {
  engine::GameObject* part = engine::GameObject::Create(name);
  auto* game = part->AddComponent<RecordingGame>();
  game->endAtOnce = endAtOnce;
  game->journal = journal;
  part->AddComponent<Game::Asset::PartialLevel>()->mono = engine::Ref<engine::Component>(game);
  return part;
}

// Gives null for a reference that is empty or whose object was destroyed. Parts that arrive by
// loading are therefore asserted to exist before their game is used.
RecordingGame* GameOf(const engine::Ref<engine::GameObject>& part) {
  return part ? part->GetComponent<RecordingGame>() : nullptr;
}

class LevelParts : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 50.0;

  LevelParts() : content(world) {
    engine::ContentSettings settings;
    settings.catalogueFile.clear();  // scripted packages only
    content.system().Configure(settings);
    controllerObject = engine::GameObject::Create("LevelControler");
    controller = controllerObject->AddComponent<Game::Controller::LevelControler>();
    // The parts are handed this very record by InitLevel, so it has to exist before the first
    // frame starts a level.
    controller->levelAsset = std::make_shared<LevelAsset>();
    controller->levelAsset->levelName = "3";
    // The key doubles as the object's name, which is what `started` collects. The counter rises
    // each time a package is built, so a part loaded twice shows up as 2 even if one copy is
    // released.
    for (const char* key : {"part0", "part1"}) {
      content.AddPackage(key, [this, key] {
        ++instantiated[key];
        return MakePart(key, false, &started);
      });
    }
  }

  // A level root with a first part and the given further parts, started by the next frame.
  Levels* MakeLevel(std::vector<std::string> parts, bool firstEndsAtOnce = false) {
    // No frame runs in here, so a test can still change the first part or its PartialLevel before
    // the sequencer starts.
    engine::GameObject* root = engine::GameObject::Create("Level");
    auto* sequencer = root->AddComponent<Levels>();
    engine::GameObject* first = MakePart("First", firstEndsAtOnce, &started);
    first->transform().SetParent(&root->transform());
    sequencer->firstObj = engine::Ref<engine::GameObject>(first);
    // The position in this list is the part's index everywhere else: "part0" becomes
    // partialLevelsObj[0]. The first part is not counted.
    for (auto& key : parts) sequencer->partReferences.emplace_back(key);
    // Set by hand because no pick loaded this level. The controller needs the root here to destroy
    // it when the last part ends.
    controller->level = engine::Ref<engine::GameObject>(root);
    return sequencer;
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }

  engine::LogCapture log;
  // Members are built in the order they are declared, so the world must stay above the content
  // system that takes it in its constructor.
  engine::World world;
  engine::ScriptedContentSystem content;
  engine::GameObject* controllerObject;
  Game::Controller::LevelControler* controller;
  std::map<std::string, int> instantiated;
  std::vector<std::string> started;  // part names, in start order
};

TEST_F(LevelParts, TheFirstPartGetsTheControllersLevelThenStarts) {
  Levels* sequencer = MakeLevel({});
  Frames(1);
  ASSERT_EQ(Levels::Instance(), sequencer);
  RecordingGame* game = GameOf(sequencer->firstObj);
  EXPECT_EQ(game->calls, (std::vector<std::string>{"InitLevel", "StartGame"}));
  EXPECT_EQ(game->level, controller->levelAsset) << "the shared record, not a copy";
  // Neither MakeLevel nor MakePart adds a DestroyAsset, so finding one on the root and on the
  // first part shows that it was added during the start.
  EXPECT_NE(sequencer->GetComponent<Game::Asset::DestroyAsset>(), nullptr);
  EXPECT_NE(sequencer->firstObj->GetComponent<Game::Asset::DestroyAsset>(), nullptr);
}

TEST_F(LevelParts, ALevelWithoutFurtherPartsEndsWithItsFirstPart) {
  Levels* sequencer = MakeLevel({});
  // Taken while the level is alive: the bare sequencer pointer is useless once the root is
  // destroyed, whereas the Ref then turns false.
  engine::Ref<engine::GameObject> root(&sequencer->gameObject());
  Frames(1);
  GameOf(sequencer->firstObj)->End(nullptr);  // a missing result is accepted
  Frames(1);
  EXPECT_FALSE(root) << "the controller destroyed the level";
}

TEST_F(LevelParts, AFirstPartThatEndsInsideItsStartStillMovesOn) {
  Levels* sequencer = MakeLevel({"part0"}, /*firstEndsAtOnce=*/true);
  Frames(1);
  EXPECT_TRUE(sequencer->isLate) << "the next part was asked for before it arrived";
  EXPECT_FALSE(sequencer->firstObj->activeSelf()) << "the finished part is hidden";
  Frames(2);
  ASSERT_TRUE(sequencer->partialLevelsObj[0]);
  // Two calls mean one InitLevel and one StartGame. A part started both by the request and by its
  // arrival would show four.
  EXPECT_EQ(GameOf(sequencer->partialLevelsObj[0])->calls.size(), 2u);
}

TEST_F(LevelParts, APartAskedForBeforeItArrivesStartsOnArrival) {
  Levels* sequencer = MakeLevel({"part0", "part1"});
  Frames(1);
  GameOf(sequencer->firstObj)->End();
  // The two messages differ only in their capital: this one is looked for right after the early
  // request, "Islate" once the part has arrived.
  EXPECT_TRUE(log.Contains("isLate"));
  Frames(2);
  ASSERT_TRUE(sequencer->partialLevelsObj[0]);
  EXPECT_TRUE(log.Contains("Islate"));
  engine::GameObject* part = sequencer->partialLevelsObj[0].Get();
  EXPECT_TRUE(part->activeSelf());
  EXPECT_EQ(part->transform().parent(), &sequencer->transform());
  EXPECT_EQ(GameOf(sequencer->partialLevelsObj[0])->calls,
            (std::vector<std::string>{"InitLevel", "StartGame"}));
  EXPECT_EQ(part->GetComponent<Game::Asset::PartialLevel>()->PartilId, 0);
}

TEST_F(LevelParts, APreloadedPartStartsAtOnceAndIsNotLoadedTwice) {
  Levels* sequencer = MakeLevel({"part0", "part1"});
  Frames(1);
  // Loads the next part ahead of time without ending the current one.
  sequencer->firstObj->GetComponent<Game::Asset::PartialLevel>()->InitAfterAsset();
  Frames(2);
  ASSERT_TRUE(sequencer->partialLevelsObj[0]);
  EXPECT_FALSE(sequencer->partialLevelsObj[0]->activeSelf()) << "loaded parts wait deactivated";
  GameOf(sequencer->firstObj)->End();
  EXPECT_TRUE(log.Contains("Compelete"));
  // No frame has passed since End(), so a part that is already loaded is shown within that call.
  EXPECT_TRUE(sequencer->partialLevelsObj[0]->activeSelf());
  // Gives a wrongly repeated load time to arrive before the builds are counted.
  Frames(2);
  EXPECT_EQ(instantiated["part0"], 1);

  // The second further part, then the end of the level.
  engine::Ref<engine::GameObject> root(&sequencer->gameObject());
  GameOf(sequencer->partialLevelsObj[0])->End();
  Frames(2);
  ASSERT_TRUE(sequencer->partialLevelsObj[1]);
  EXPECT_FALSE(sequencer->partialLevelsObj[0]->activeSelf());
  GameOf(sequencer->partialLevelsObj[1])->End();
  Frames(1);
  EXPECT_FALSE(root);
}

TEST_F(LevelParts, APartThatAsksToStayVisibleIsKept) {
  Levels* sequencer = MakeLevel({"part0"});
  Frames(1);
  // Calls the overload that takes a flag, not the game's End(), which passes a result and leads to
  // the part being hidden.
  sequencer->firstObj->GetComponent<Game::Asset::PartialLevel>()->EndLevel(false);
  EXPECT_TRUE(sequencer->firstObj->activeSelf()) << "kept whatever the flag says";
}

TEST_F(LevelParts, AReloadOfThePartSupersedesItsEarlierLoadAndLateArrivalsAreReleased) {
  content.HoldAll();
  Levels* sequencer = MakeLevel({"part0", "part1"});
  Frames(1);
  sequencer->Init(0);
  sequencer->Init(0);  // a newer load of the same part supersedes the first
  Frames(1);
  content.CompleteAll();
  Frames(2);
  // Both loads still build their object, since superseding does not cancel the older one. The
  // tracked count of 1 below shows that it was given back.
  EXPECT_EQ(instantiated["part0"], 2);
  ASSERT_TRUE(sequencer->partialLevelsObj[0]);
  EXPECT_EQ(sequencer->partialLevelsObj[0]->transform().parent(), &sequencer->transform());
  EXPECT_EQ(world.GetService<engine::ContentSystem>().TrackedInstanceCount(), 1u) << "the older arrival is released";

  // The root is destroyed in the frame of the request, so part1 has no level to arrive in. The
  // final count of 0 covers it and also part0, which went with the root.
  sequencer->Init(1);
  engine::Object::Destroy(&sequencer->gameObject());
  Frames(1);
  content.CompleteAll();
  Frames(2);
  EXPECT_EQ(world.GetService<engine::ContentSystem>().TrackedInstanceCount(), 0u);
}

// A game preloads both further parts (InitAfterAsset twice) while the first part plays; the arrivals and the ends
// of the parts then come in the order of the case ("A0": part 0 arrives, "E-1": the first part ends). Every part
// starts once, in play order, from its one load, and the level ends after the last.
struct DoublePreloadCase {
  const char* name;
  std::vector<std::string> steps;
};

class DoublePreload : public LevelParts, public ::testing::WithParamInterface<DoublePreloadCase> {
 protected:
  engine::ContentOperationId PendingLoadOf(const std::string& key) {
    for (const engine::PendingContentOperation& op : content.Pending()) {
      if (op.key == key) return op.id;
    }
    // Stands for "no load of this key is waiting"; the caller asserts that completing the load
    // succeeded.
    return 0;
  }
};

TEST_P(DoublePreload, BothPreloadedPartsAreKeptAndPlayInOrder) {
  content.HoldAll();
  Levels* sequencer = MakeLevel({"part0", "part1"});
  engine::Ref<engine::GameObject> root(&sequencer->gameObject());
  Frames(1);
  auto* firstPart = sequencer->firstObj->GetComponent<Game::Asset::PartialLevel>();
  firstPart->InitAfterAsset();
  firstPart->InitAfterAsset();
  // The index of the last part asked for, not a count: two calls reach part 1.
  EXPECT_EQ(sequencer->selectedPartial, 1);
  for (engine::ContentOperationId id : content.PendingIds(engine::ContentOperationKind::Initialize)) {
    content.Complete(id);  // the content system's start-up, so that only the two loads wait
  }
  Frames(1);

  for (const std::string& step : GetParam().steps) {
    SCOPED_TRACE(step);
    // The number after the letter may be negative: "E-1" gives -1, which selects the first part
    // below, while "A1" gives 1.
    const int part = std::stoi(step.substr(1));
    if (step[0] == 'A') {
      ASSERT_TRUE(content.Complete(PendingLoadOf("part" + std::to_string(part))));
      Frames(2);
      ASSERT_TRUE(sequencer->partialLevelsObj[static_cast<std::size_t>(part)]) << "the arrival is kept";
    } else {
      const engine::Ref<engine::GameObject>& object =
          part < 0 ? sequencer->firstObj : sequencer->partialLevelsObj[static_cast<std::size_t>(part)];
      ASSERT_TRUE(object);
      ASSERT_TRUE(object->activeSelf()) << "only a playing part ends";
      GameOf(object)->End();
      Frames(1);
    }
  }
  // Comparing the full list catches a part started twice, skipped or out of turn.
  EXPECT_EQ(started, (std::vector<std::string>{"First", "part0", "part1"}));
  EXPECT_EQ(instantiated["part0"], 1);
  EXPECT_EQ(instantiated["part1"], 1);
  EXPECT_FALSE(log.Contains("is missing")) << log.Joined();
  EXPECT_FALSE(root) << "the level ended after its last part";
}

// In "BothLateTheLaterFirst" the first part ends with nothing loaded, then part 1 arrives while
// part 0 is due. Part 1 has to wait: if it started in place of part 0, the journal would be out of
// order.
INSTANTIATE_TEST_SUITE_P(
    LevelParts, DoublePreload,
    ::testing::Values(DoublePreloadCase{"BothArriveInTime", {"A0", "A1", "E-1", "E0", "E1"}},
                      DoublePreloadCase{"BothLateInOrder", {"E-1", "A0", "A1", "E0", "E1"}},
                      DoublePreloadCase{"BothLateTheLaterFirst", {"E-1", "A1", "A0", "E0", "E1"}},
                      DoublePreloadCase{"TheSecondLate", {"A0", "E-1", "E0", "A1", "E1"}},
                      DoublePreloadCase{"TheSecondInTimeTheFirstLate", {"A1", "E-1", "A0", "E0", "E1"}}),
    [](const ::testing::TestParamInfo<DoublePreloadCase>& param) { return std::string(param.param.name); });

TEST_F(LevelParts, APartWithoutAGameIsAContentErrorNotACrash) {
  Levels* sequencer = MakeLevel({});
  // Cleared before the first frame, because the sequencer starts the first part in that frame.
  sequencer->firstObj->GetComponent<Game::Asset::PartialLevel>()->mono = nullptr;
  Frames(1);
  EXPECT_TRUE(log.Contains("does not implement IGameHandler")) << log.Joined();
}

TEST_F(LevelParts, ARootWithoutAFirstPartIsANoticeNotAnError) {
  Levels* sequencer = MakeLevel({});
  // Kept before the reference is cleared, as the test needs the object again at the end. It
  // remains a child of the root throughout.
  engine::GameObject* first = sequencer->firstObj.Get();
  sequencer->firstObj = nullptr;
  Frames(1);
  EXPECT_TRUE(log.Contains("no first part")) << log.Joined();
  for (const engine::LogEntry& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
  // The part still hangs under the root, so its empty call list shows that the sequencer goes by
  // `firstObj` and does not search the children for a part.
  EXPECT_TRUE(GameOf(engine::Ref<engine::GameObject>(first))->calls.empty());
}

}  // namespace
