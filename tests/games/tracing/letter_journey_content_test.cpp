// The letter journey in its package: the level part started by a recording owner, letters traced with touches as a
// child would, the character's walk, flight and landing, the background tiles and the result handed back; and the
// designer faults that must leave the game idle.
#include "games/tracing/journey/trace_script.h"
#include "games/tracing/journey/tracing_part1_instancer.h"

#include "engine/content/package.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"
#include "games/tracing/journey/journey_rules.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// The owner of the level part: keeps what the part hands back.
class RecordingOwner : public engine::Behaviour, public Game::Controller::IassetReference {
  ENGINE_COMPONENT(RecordingOwner, engine::Behaviour)

 public:
  void Init(int /*i*/) override {}
  void StartGame(int /*i*/) override {}
  void UsePrefab(int /*i*/) override {}
  void Reset() override {}
  void EndLevel(int /*i*/, LevelResultPtr result) override {
    ++ends;
    last = std::move(result);
  }
  int ends = 0;
  LevelResultPtr last;
};

class LetterJourneyContent : public ::testing::Test {
 protected:
  LetterJourneyContent() {
    part = w.BuildLevelPart("levels/tracing/letter-journey-letters.package.json");
    if (part == nullptr) return;
    entry = part->GetComponent<TracingPart1Instancer>();
    game = part->GetComponentInChildren<TraceScript>(true);
    owner = GameObject::Create("Owner")->AddComponent<RecordingOwner>();
  }
  void Start(const std::string& levelName) {
    ASSERT_NE(part, nullptr);
    level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    part->SetActive(true);
    part->GetComponent<Game::Asset::PartialLevel>()->StartPartialGame(
        engine::Ref<Game::Controller::IassetReference>(owner), -1, level);
    w.Frames(2);
  }
  // The object at `path` below the part, or nullptr.
  GameObject* Under(const std::string& path) const {
    engine::Transform* found = part != nullptr ? part->transform().Find(path) : nullptr;
    return found != nullptr ? &found->gameObject() : nullptr;
  }
  // The letter's stroke from its first marker towards its end, `share` of the way, then the finger lifts.
  void Trace(const std::string& letter, float share) {
    GameObject* item = Under("Game/Shapes/" + letter);
    ASSERT_NE(item, nullptr) << letter;
    const Vector3 at = item->transform().position();
    w.Down(at + Vector3{2.25f, 0, 0});
    for (float d = 0.25f; d <= 4.85f * share; d += 0.25f) w.Move(at + Vector3{2.25f - d, 0, 0});
    w.Up();
  }
  // Steps frames until `done` holds or `seconds` pass; true when it held.
  template <class F>
  bool FramesUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      w.Frames(1);
    }
    return done();
  }

  TracingWorld w;
  GameObject* part = nullptr;
  TracingPart1Instancer* entry = nullptr;
  TraceScript* game = nullptr;
  RecordingOwner* owner = nullptr;
  LevelAssetPtr level;
};

TEST_F(LetterJourneyContent, TwoLettersAcrossOneScreenChangeHandBackTheirOneMistake) {
  ASSERT_NE(game, nullptr);
  Start("0");
  ASSERT_EQ(game->paths.size(), 2u);
  ASSERT_NE(Under("Game/Shapes/LetterAlef"), nullptr);
  EXPECT_EQ(game->backgroundState, (std::vector<bool>{true, false, false, false}));
  w.Frames(30);
  Trace("LetterAlef", 0.5f);
  EXPECT_EQ(game->Mistakes, 1);
  Trace("LetterAlef", 1.0f);
  ASSERT_TRUE(game->allDone);
  EXPECT_TRUE(game->ignoreInput) << "the walk blocks input";

  const int move = game->whereTogo;
  const Vector3 camera = w.camera->transform().position();
  ASSERT_TRUE(FramesUntil([&] { return game->isCameraMoving; }, 5.0f));
  EXPECT_EQ(game->spaceIndex, 1);
  EXPECT_FALSE(Under("Game/Shapes/LetterAlef/Way1/Badkonak")->activeSelf()) << "the balloon passed on";
  EXPECT_TRUE(game->characterBadkonak.Get()->activeSelf());
  const engine::Vector2 offset = journey::CameraOffset(move, game->cameraSize);
  const Vector3 target{camera.x + offset.x, camera.y + offset.y, camera.z};
  EXPECT_EQ(game->cameraTarget, target);
  EXPECT_EQ(Under("Game/Shapes/LetterBeh")->transform().position(), (Vector3{target.x, target.y, 0}));
  int inUse = 0;
  for (bool b : game->backgroundState) inUse += b ? 1 : 0;
  EXPECT_EQ(inUse, 1) << "only the target tile is in use";

  // While the camera slides, the character catches up once it has left the box.
  const int next = game->whereToGoNext;
  float fastest = 0.0f;
  ASSERT_TRUE(FramesUntil(
      [&] {
        fastest = std::max(fastest, game->characterSpeed);
        return !game->isCameraMoving;
      },
      8.0f));
  EXPECT_GT(fastest, TraceScript::kCharacterSpeed);
  EXPECT_EQ(w.camera->transform().position(), target);
  EXPECT_EQ(Under("Game/Shapes/LetterAlef"), nullptr) << "the previous letter goes when the camera arrives";
  EXPECT_EQ(game->whereTogo, next) << "the next move was drawn a screen ahead";
  EXPECT_EQ(game->cameraTarget, Vector3{}) << "no move pending";
  ASSERT_TRUE(FramesUntil([&] { return !game->setIgonreInput && !game->moveCharacter; }, 6.0f));
  EXPECT_FLOAT_EQ(game->characterSpeed, TraceScript::kCharacterSpeed);
  EXPECT_FALSE(game->characterBadkonak.Get()->activeSelf());

  Trace("LetterBeh", 1.0f);
  ASSERT_TRUE(game->allDone);
  ASSERT_TRUE(FramesUntil([&] { return owner->ends > 0; }, 8.0f));
  EXPECT_EQ(owner->ends, 1);
  ASSERT_NE(owner->last, nullptr);
  EXPECT_EQ(owner->last->mistakeCount, 1);
  EXPECT_EQ(owner->last->levelAsset, level);
  EXPECT_FALSE(owner->last->isComplete);
  EXPECT_EQ(owner->last->starsTaken, 0);
}

TEST_F(LetterJourneyContent, AOneLetterSetPlacesTheTilesAndEndsWithoutACameraMove) {
  ASSERT_NE(entry, nullptr);
  entry->inputs[5].nativShapes.resize(1);
  Start("5");
  w.Frames(30);
  Trace("LetterJim", 1.0f);
  ASSERT_TRUE(FramesUntil([&] { return game->spaceIndex == 1; }, 5.0f));
  EXPECT_FALSE(game->isCameraMoving);
  EXPECT_EQ(w.camera->transform().position(), (Vector3{0, 0, -10}));
  EXPECT_NE(game->backgroundState, (std::vector<bool>{true, false, false, false})) << "the tiles moved";
  ASSERT_TRUE(FramesUntil([&] { return Under("Game/Tashvigh(Clone)") != nullptr; }, 1.0f));
  EXPECT_EQ(Under("Game/Tashvigh(Clone)")->transform().localScale(), (Vector3{300, 300, 300}));
  w.Frames(3 * 60);
  EXPECT_EQ(owner->ends, 0) << "1 s before the win clip and 3 s after it";
  ASSERT_TRUE(FramesUntil([&] { return owner->ends > 0; }, 1.5f));
  EXPECT_EQ(owner->last->mistakeCount, 0);
}

class LetterJourneyBadName : public LetterJourneyContent, public ::testing::WithParamInterface<const char*> {};

TEST_P(LetterJourneyBadName, IsLoggedOnceAndTheGameStaysIdle) {
  ASSERT_NE(game, nullptr);
  Start(GetParam());
  w.Frames(60);
  EXPECT_EQ(entry->index, -1);
  EXPECT_FALSE(game->isRunning1);
  EXPECT_EQ(Under("Game/Shapes")->transform().childCount(), 0);
  EXPECT_EQ(w.log.Count("the level name is not a letter set index"), 1);
  EXPECT_EQ(owner->ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, LetterJourneyBadName, ::testing::Values("32", "-1", "", "Alef"));

TEST_F(LetterJourneyContent, ALetterWithoutItsBalloonStopsTheScreenChangeWithoutACrash) {
  ASSERT_NE(game, nullptr);
  Start("1");
  w.Frames(30);
  engine::Object::DestroyImmediate(Under("Game/Shapes/LetterBeh/Way1/Badkonak"));
  Trace("LetterBeh", 1.0f);
  w.Frames(5 * 60);
  EXPECT_EQ(w.log.Count("has no \"Badkonak\" child"), 1);
  EXPECT_FALSE(game->isCameraMoving);
  EXPECT_EQ(w.camera->transform().position(), (Vector3{0, 0, -10}));
  EXPECT_EQ(owner->ends, 0);
}

}  // namespace
