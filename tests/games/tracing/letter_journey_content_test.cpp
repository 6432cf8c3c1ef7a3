// The letter journey in its package: the level part started by a recording owner, letters traced with touches as a
// child would, the character's walk, flight and landing, the background tiles and the result handed back; and the
// designer faults that must leave the game idle.
#include "games/tracing/journey/trace_script.h"
#include "games/tracing/journey/tracing_part1_instancer.h"

#include "engine/content/package.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"
#include "games/tracing/journey/journey_rules.h"
#include "games/tracing/model/compound_shape.h"
#include "games/tracing/model/curve.h"
#include "games/tracing/model/shape.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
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
  // The strokes of the letter's current part, marker by marker as a child's finger goes, each lifted at its end;
  // with `share` below 1 the first stroke is left that share of the way and the finger lifts. With `lift` false
  // the finger stays down at the end of the last stroke.
  void Trace(const std::string& letter, float share, bool lift = true) {
    GameObject* item = Under("Game/Shapes/" + letter);
    ASSERT_NE(item, nullptr) << letter;
    const auto* compound = item->GetComponent<CompoundShape>();
    ASSERT_NE(compound, nullptr);
    const Shape* way = compound->shapes[static_cast<std::size_t>(compound->GetCurrentShapeIndex())].Get();
    ASSERT_NE(way, nullptr);
    for (std::size_t s = 0; s < way->tracingPaths.size(); ++s) {
      const Curve* curve = way->tracingPaths[s].Get()->GetComponentInChildren<Curve>(true);
      std::vector<Vector3> at;
      for (const auto& marker : curve->points) at.push_back(marker.Get()->position());
      const std::size_t reach = share < 1.0f ? std::max<std::size_t>(1, static_cast<std::size_t>(at.size() * share)) : at.size();
      w.Down(at.front());
      for (std::size_t i = 1; i < reach; ++i) {
        for (int k = 1; k <= 4; ++k) w.Move(at[i - 1] + (at[i] - at[i - 1]) * (k / 4.0f));
      }
      if (share < 1.0f) {
        w.Up();
        return;
      }
      if (lift || s + 1 < way->tracingPaths.size()) w.Up();
    }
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
  game->whereTogo = 4;  // down: Alef's pen starts above the middle, so the flying character falls behind at once
  ASSERT_EQ(game->paths.size(), 3u);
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

  game->paths.resize(2);  // the set's third letter is left out here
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

// The tiles are wider than a screen, so each overlaps the next one's screen: where the camera comes to rest its own
// tile is drawn over the others (the tree and the clouds near a tile's edge are not cut off by the tile before it).
TEST_F(LetterJourneyContent, TheTileTheCameraStandsAtIsDrawnOverTheOthers) {
  ASSERT_NE(game, nullptr);
  Start("0");
  const engine::Transform& tiles = Under("Backgrounds")->transform();
  w.Frames(30);
  for (const char* letter : {"LetterAlef", "LetterBeh"}) {
    Trace(letter, 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return game->isCameraMoving; }, 5.0f)) << letter;
    ASSERT_TRUE(FramesUntil([&] { return !game->isCameraMoving; }, 8.0f)) << letter;
    const Vector3 camera = w.camera->transform().position();
    const Vector3 top = tiles.GetChild(tiles.childCount() - 1)->position();
    EXPECT_NEAR(top.x, camera.x, 1e-4f) << "after " << letter;
    EXPECT_NEAR(top.y, camera.y, 1e-4f) << "after " << letter;
    ASSERT_TRUE(FramesUntil([&] { return !game->setIgonreInput && !game->moveCharacter; }, 6.0f)) << letter;
  }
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

TEST_F(LetterJourneyContent, TheCharactersWalkHidesTheTouchHandUnderTheFinger) {
  ASSERT_NE(game, nullptr);
  Start("18");  // Ta: the walk after its first part, with the letter not yet done
  w.Frames(30);
  Trace("LetterTa", 1.0f, false);
  ASSERT_FALSE(game->allDone);
  w.Frames(1);
  EXPECT_TRUE(game->objectMove.Get()->isRunning) << "the character walks the letter";
  EXPECT_FALSE(Under("Game/TouchHand")->GetComponent<engine::SpriteRenderer>()->enabled());
  w.Up();
}

// A letter written in two parts (Ta: the body, then its stem): the character walks the first part, turns, jumps
// to the second part's first marker and turns back; the second part traced, the screen changes. In the middle of
// a set the passes may swap (the reverse rule): then the stem comes first.
struct TwoPartCase {
  const char* name;
  const char* level;     // the set whose letter on screen `screen` is Ta
  int screen;
  int whereToGoNext;     // -1: as drawn
  const char* firstPart;  // the part traced first
};

void PrintTo(const TwoPartCase& c, std::ostream* os) { *os << c.name; }

class LetterJourneyTwoParts : public LetterJourneyContent, public ::testing::WithParamInterface<TwoPartCase> {};

TEST_P(LetterJourneyTwoParts, JumpsBetweenThePartsAndChangesScreenAfterTheSecond) {
  ASSERT_NE(game, nullptr);
  const TwoPartCase& c = GetParam();
  Start(c.level);
  if (c.whereToGoNext > 0) game->whereToGoNext = c.whereToGoNext;
  w.Frames(30);
  if (c.screen == 1) {
    Trace(std::string("Letter") + (std::string(c.level) == "17" ? "Zad" : "Ta"), 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return game->spaceIndex == 1 && !game->isCameraMoving && !game->setIgonreInput && !game->moveCharacter; }, 12.0f));
  }
  GameObject* ta = Under("Game/Shapes/LetterTa");
  ASSERT_NE(ta, nullptr);
  const auto* compound = ta->GetComponent<CompoundShape>();
  ASSERT_EQ(compound->shapes.size(), 2u);
  EXPECT_EQ(compound->shapes[0].Get()->gameObject().name(), c.firstPart);
  EXPECT_EQ(game->traceInfo.Get()->howManyTrace, 2);

  Trace("LetterTa", 1.0f);
  ASSERT_TRUE(compound->shapes[0].Get()->completed);
  EXPECT_FALSE(game->allDone);
  const float facing = game->character.Get()->transform().localScale().x;
  ASSERT_TRUE(FramesUntil([&] { return game->moveCharacter; }, 8.0f)) << "the jump";
  EXPECT_FLOAT_EQ(game->character.Get()->transform().localScale().x, -facing) << "turned for the jump";
  const Vector3 second = compound->shapes[1].Get()->tracingPaths[0].Get()->GetComponentInChildren<Curve>(true)->points[0].Get()->position();
  EXPECT_EQ(game->targetCharacterPosition, (Vector3{second.x, second.y, 0}));
  ASSERT_TRUE(FramesUntil([&] { return !game->moveCharacter && !game->setIgonreInput; }, 6.0f));
  EXPECT_FLOAT_EQ(game->character.Get()->transform().localScale().x, facing) << "turned back once idle";
  EXPECT_EQ(game->character.Get()->transform().position(), (Vector3{second.x, second.y, 0}));

  const int screen = game->spaceIndex;
  Trace("LetterTa", 1.0f);
  ASSERT_TRUE(game->allDone);
  ASSERT_TRUE(FramesUntil([&] { return game->spaceIndex == screen + 1; }, 8.0f)) << "the screen changes after the second part";
  EXPECT_EQ(game->Mistakes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, LetterJourneyTwoParts,
    ::testing::Values(TwoPartCase{"FirstScreen", "18", 0, -1, "Way1"},
                      TwoPartCase{"MiddleScreenPassesKept", "17", 1, 2, "Way1"},
                      TwoPartCase{"MiddleScreenPassesSwapped", "17", 1, 3, "Way2"}),
    [](const ::testing::TestParamInfo<TwoPartCase>& param) { return std::string(param.param.name); });

}  // namespace
