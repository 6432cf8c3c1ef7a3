// The letter painting game in its package: three entries colour a letter, a tap sends a copy into its card once,
// strokes stack their stamps, presses on nothing paint, the odd letter counts an error.
#include "games/tracing/painting/alphabet_paint_controller1.h"
#include "games/tracing/painting/alphabet_painting_letter_controller.h"
#include "games/tracing/painting/painting_rules.h"

#include "engine/content/package.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

class PaintingContent : public ::testing::Test {
 protected:
  PaintingContent() {
    part = w.BuildLevelPart("levels/tracing/paint-letters.package.json");
    if (part == nullptr) return;
    game = part->GetComponent<AlphabetPaintController1>();
  }
  void Start(const std::string& name) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = name;
    part->SetActive(true);
    part->GetComponent<Game::Asset::PartialLevel>()->StartPartialGame({}, -1, level);
    w.Frames(2);
  }
  AlphabetPaintingLetterController* Letter(const std::string& name) const {
    engine::Transform* found = part->transform().Find("Letters/" + name);
    return found != nullptr ? found->GetComponent<AlphabetPaintingLetterController>() : nullptr;
  }
  // One stroke from the painting area's left edge into the letter.
  void StrokeInto(const AlphabetPaintingLetterController& letter) {
    const Vector3 from{-7.5f, 0, 0};
    const Vector3 to = letter.transform().position();
    w.Down(from);
    for (int k = 1; k <= 20; ++k) w.Move(from + (Vector3{to.x, to.y, 0} - from) * (k / 20.0f));
    w.Up();
  }
  void Tap(const AlphabetPaintingLetterController& letter) {
    const Vector3 at = letter.transform().position();
    w.Down({at.x, at.y, 0});
    w.Up();
  }

  TracingWorld w;
  GameObject* part = nullptr;
  AlphabetPaintController1* game = nullptr;
};

TEST_F(PaintingContent, ThreeEntriesColourALetterAndEachStrokeStacksOverTheLast) {
  ASSERT_NE(game, nullptr);
  Start("0");
  AlphabetPaintingLetterController* alef = Letter("Alef 1");
  ASSERT_NE(alef, nullptr);
  StrokeInto(*alef);
  StrokeInto(*alef);
  EXPECT_FALSE(alef->Colored);
  Tap(*alef);
  EXPECT_FALSE(alef->hasBeenClicked) << "an uncoloured letter ignores a tap";
  StrokeInto(*alef);
  w.Frames(1);
  EXPECT_TRUE(alef->Colored);
  EXPECT_EQ(alef->spriteRenderer.Get()->color(), game->endColor);
  EXPECT_EQ(game->orderCounter, 4) << "three strokes and the tap's press";
  ASSERT_FALSE(game->spriterenderers.empty());
  EXPECT_EQ(game->spriterenderers.back().Get()->sortingOrder(), 4) << "the latest stroke's stamps are on top";
  EXPECT_EQ(game->spriterenderers.front().Get()->sortingOrder(), 1);
}

TEST_F(PaintingContent, ARightLetterTappedTwiceFliesIntoOneCardOnceAndTheStageMovesOn) {
  ASSERT_NE(game, nullptr);
  Start("0");
  AlphabetPaintingLetterController* alef = Letter("Alef 1");
  ASSERT_NE(alef, nullptr);
  for (int i = 0; i < 3; ++i) StrokeInto(*alef);
  w.Frames(1);
  Tap(*alef);
  Tap(*alef);
  EXPECT_EQ(game->counter, 1) << "one card taken";
  EXPECT_EQ(alef->spriteRenderer.Get()->sortingLayerName(), "Letter 6");
  w.Frames(60);
  EXPECT_EQ(game->objectMoveCounter, 0) << "0.8 s before the flight";
  for (int i = 0; i < 120 && game->objectMoveCounter == 0; ++i) w.Frames(1);
  EXPECT_EQ(game->objectMoveCounter, 1);
  EXPECT_EQ(alef->transform().localPosition(), (Vector3{0, 0, -15}));
  EXPECT_EQ(alef->transform().localScale(), (Vector3{12, 12, 12}));
  w.Frames(90);
  EXPECT_EQ(game->gameSwitcher, 1);
  EXPECT_NE(Letter("Alef 2"), nullptr);
  EXPECT_EQ(game->orderCounter, 0);
}

TEST_F(PaintingContent, TheOddLetterOfTheLastStageIsTheLetterBeforeTheLastAndCountsAnError) {
  ASSERT_NE(game, nullptr);
  game->gameSwitcher = 2;
  Start("31");
  AlphabetPaintingLetterController* odd = Letter("He 4");
  ASSERT_NE(odd, nullptr) << "Ye's odd letter is He";
  EXPECT_FALSE(odd->isRight);
  for (int i = 0; i < 3; ++i) StrokeInto(*odd);
  w.Frames(1);
  Tap(*odd);
  EXPECT_EQ(game->mistakeCount, 1);
  w.Frames(3 * 60);
  EXPECT_FALSE(odd->gameObject().activeSelf()) << "it flew off one screen up";
}

// Whatever the draw, the last stage's four letters stand apart, so each stroke and tap reaches one letter, and
// they lie wholly in the view on the narrowest screen (4:3) as on the widest (20:9); the cards in their row too. (Shin, a
// wide letter.)
class PaintingScatter : public PaintingContent, public ::testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(PaintingScatter, TheLastStagesLettersNeverOverlapAndAllLieInTheView) {
  ASSERT_NE(game, nullptr);
  const auto [seed, aspect] = GetParam();
  engine::Random::InitState(static_cast<std::uint64_t>(seed));
  w.camera->SetAspect(aspect);
  game->gameSwitcher = 2;
  Start("15");
  const float height = 2.0f * w.camera->orthographicSize(), width = height * aspect;
  std::vector<engine::Bounds> boxes;
  for (const char* name : {"Shin 1", "Shin 2", "Shin 3", "Sad 4"}) {
    AlphabetPaintingLetterController* letter = Letter(name);
    ASSERT_NE(letter, nullptr) << name;
    const engine::Bounds box = letter->GetComponentInChildren<engine::SpriteRenderer>(true)->bounds();
    EXPECT_TRUE(painting::ClearOf(box, boxes)) << name << " overlaps a letter before it";
    EXPECT_TRUE(painting::InView(box, {0.0f, 0.0f}, width, height)) << name << " reaches past the view";
    boxes.push_back(box);
  }
  // The holder lays the three cards out in a row, the first on the right: each card stands apart from the others
  // and from every letter, whole in the view, so each letter flies into a card of its own that a child sees.
  ASSERT_EQ(game->cards.size(), 3u);
  std::vector<engine::Bounds> cards;
  float lastX = 1e9f;
  for (const auto& card : game->cards) {
    const engine::Bounds box = card.Get()->GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_LT(box.center.x, lastX) << "the next card stands left of the one before";
    lastX = box.center.x;
    EXPECT_TRUE(painting::ClearOf(box, cards)) << "two cards overlap";
    EXPECT_TRUE(painting::ClearOf(box, boxes)) << "a card covers a letter";
    EXPECT_TRUE(painting::InView(box, {0.0f, 0.0f}, width, height)) << "a card reaches past the view";
    cards.push_back(box);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PaintingScatter,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5, 6, 7, 8), ::testing::Values(4.0f / 3.0f, 20.0f / 9.0f)));

TEST_F(PaintingContent, ALevelNameOutsideTheTemplatesLeavesTheGameIdle) {
  ASSERT_NE(game, nullptr);
  Start("32");
  w.Frames(10);
  EXPECT_EQ(part->transform().Find("Letters")->childCount(), 0);
  EXPECT_EQ(w.log.Count("the game stays idle"), 1);
}

}  // namespace
