// The complete-a-sentence game in a small world: the sentence slides in once whichever of its arrival and the
// main word's arrival in the corner comes second; the loose words drop to two different bottom slots, whole in
// a narrow view (an outermost slot moved in) and on the slots as they are in a wide one; misses count; three right
// drops end the part once, after 2 s of celebration.
#include "games/letters/complete_sentence/endless_reader_part2.h"

#include "games/letters/support/reader_fixture.h"

#include "engine/camera.h"
#include "engine/random.h"
#include "games/letters/complete_sentence/slot_in_view.h"
#include "support/unit_sprite.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using numbers_test::PartStub;

class CompleteSentenceGame : public testing::Test, public reader_test::ReaderFixture {
 protected:
  CompleteSentenceGame() {
    AddMainWord("s/main");
    AddSentence("s/sentence");
    GameObject* root = MakeGameObject();
    part = root->GetComponent<PartStub>();
    game = root->AddComponent<EndlessReaderPart2>();
    game->mainWords = {engine::ContentReference("s/main")};
    game->sentences = {engine::ContentReference("s/sentence")};
    game->sentencePos = {{-13, 0, 0}, {-12, 0, 0}, {-14, 0, 0}, {-15, 0, 0}, {-12, 0, 0}, {-11, 0, 0}};
    engine::Random::InitState(9);
  }

  static void StartOn(EndlessReaderPart2& played, const char* levelName) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    played.InitLevel(level);
    played.StartGame();
  }
  void Start() { StartOn(*game, "0"); }
  GameObject* Word(int i) const { return game->words[static_cast<std::size_t>(i)].Get(); }
  GameObject* Gap(int i) const { return &game->sentence->transform().GetChild(1)->GetChild(i)->gameObject(); }
  void Drop(int word, Vector3 to) {
    game->BeginDrag(Word(word)->transform().position());
    game->MoveDrag(to);
    game->EndDrag(to);
    Frame();
  }
  void PlayToDragging() {
    Start();
    Seconds(8.0);
    ASSERT_TRUE(game->hasStarted);
  }

  PartStub* part;
  EndlessReaderPart2* game;
};

class SentenceArrival : public CompleteSentenceGame, public testing::WithParamInterface<bool> {};

TEST_P(SentenceArrival, TheSentenceSlidesInOnce) {
  const bool sentenceFirst = GetParam();
  content.HoldAll();
  Start();
  Frame();
  content.CompleteAll();
  Frame();
  Frame();
  ASSERT_NE(game->mainWord.Get(), nullptr);
  ASSERT_EQ(content.PendingIds(engine::ContentOperationKind::Instantiate).size(), 1u);  // the sentence, asked for on the main word's arrival
  if (sentenceFirst) {
    content.CompleteAll();
    Frame();
    Frame();
    EXPECT_TRUE(game->sentenceHasLoaded);
    EXPECT_EQ(game->sentence->transform().position(), Vector3(-20, 0, 0));  // no screen ratio: no entry
    EXPECT_EQ(game->sentence->transform().localScale(), Vector3(1.1f, 1.1f, 1.1f));
    EXPECT_EQ(game->moveSentenceStarts(), 0);
    Seconds(6.0);
  } else {
    Seconds(6.0);
    EXPECT_TRUE(game->wordHasMoved);
    EXPECT_EQ(game->moveSentenceStarts(), 0);
    content.CompleteAll();
    Frame();
    Frame();
  }
  EXPECT_EQ(game->mainWord->transform().position(), Vector3(-3, 3, 0));
  EXPECT_EQ(game->mainWord->transform().localScale(), Vector3(0.22616f, 0.22616f, 0.22616f));
  Seconds(3.0);
  EXPECT_EQ(game->moveSentenceStarts(), 1);
  EXPECT_EQ(game->sentence->transform().position(), Vector3(0, 0, 0));
  EXPECT_TRUE(game->hasStarted);
  EXPECT_EQ(Word(1)->transform().position(), game->wordsNewPos[1]);
  EXPECT_EQ(Word(2)->transform().position(), game->wordsNewPos[2]);
  EXPECT_NE(game->wordsNewPos[1], game->wordsNewPos[2]);
  EXPECT_EQ(Word(0)->transform().position(), Vector3(-3, 3, 0));
}

INSTANTIATE_TEST_SUITE_P(Orders, SentenceArrival, testing::Bool());

// Long loose words (3.6-unit tiles at the sentence's 1.1 and their own 0.6: 2.4 units on the screen) drop whole
// into a 4:3 view, 12 units wide, whichever slots they draw; on a 16:9 view, 16 units wide, onto the slots as
// they are.
TEST_F(CompleteSentenceGame, TheLooseWordsDropWholeIntoANarrowViewAndOntoTheSlotsInAWideOne) {
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(4.5f);
  for (const float ratio : {4.0f / 3.0f, 16.0f / 9.0f}) {
    camera->SetAspect(ratio);
    const float half = 4.5f * ratio;
    bool movedIn = false;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      engine::Random::InitState(seed);
      auto* played = MakeGameObject()->AddComponent<EndlessReaderPart2>();
      played->mainWords = game->mainWords;
      played->sentences = game->sentences;
      played->sentencePos = game->sentencePos;
      StartOn(*played, "0");
      Seconds(0.5);
      ASSERT_NE(played->sentence.Get(), nullptr);
      engine::Transform* loose = played->sentence->transform().GetChild(0);
      for (int i = 0; i < 2; ++i) {
        loose->GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>()->SetSprite(
            test_support::UnitSprite(3.6f, 1.6f));
      }
      Seconds(8.0);
      ASSERT_TRUE(played->hasStarted) << seed;
      for (int i = 1; i <= 2; ++i) {
        const engine::GameObject* word = played->words[static_cast<std::size_t>(i)].Get();
        const engine::Bounds drawn = word->GetComponent<engine::SpriteRenderer>()->bounds();
        const std::string at = std::to_string(ratio) + ", seed " + std::to_string(seed) + ", word " + std::to_string(i);
        EXPECT_GE(drawn.min().x, -half + sentence::kSlotViewMargin - 1e-4f) << at;
        EXPECT_LE(drawn.max().x, half - sentence::kSlotViewMargin + 1e-4f) << at;
        const bool onASlot = std::any_of(played->wordsRandomPos.begin(), played->wordsRandomPos.end(),
                                         [&](const Vector3& slot) { return slot == word->transform().position(); });
        if (ratio > 1.5f) {
          EXPECT_TRUE(onASlot) << at;
        }
        movedIn = movedIn || !onASlot;
      }
      engine::Object::Destroy(&played->gameObject());
      Frame();
    }
    if (ratio < 1.5f) {
      EXPECT_TRUE(movedIn) << "no seed drew an outermost slot";
    }
  }
}

TEST_F(CompleteSentenceGame, MissesCountAndThreeRightDropsEndThePartOnceAfterTheCelebration) {
  PlayToDragging();
  Drop(1, Gap(2)->transform().position());  // another word's gap
  game->BeginDrag({7.5f, 0.5f, 0.0f});        // a touch on nothing
  game->EndDrag({7.5f, 0.5f, 0.0f});
  EXPECT_EQ(game->mistakeCount, 1);
  for (int i : {1, 2, 0}) {
    Drop(i, Gap(i)->transform().position());
    EXPECT_TRUE(game->isLocked(i)) << i;
  }
  EXPECT_TRUE(game->winStars->activeSelf());
  Seconds(1.9);
  EXPECT_TRUE(part->results.empty());
  game->EndGame();  // later releases call it again: nothing new starts
  Seconds(0.2);
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_EQ(part->results[0]->mistakeCount, 1);
  EXPECT_FALSE(game->winStars->activeSelf());
  Seconds(2.5);
  EXPECT_EQ(part->results.size(), 1u);
}

TEST_F(CompleteSentenceGame, ABadLevelNameLeavesTheGameIdle) {
  StartOn(*game, "1");
  Seconds(3.0);
  EXPECT_EQ(game->mainWord.Get(), nullptr);
  EXPECT_EQ(log.Count("is not an index of mainWords and sentences"), 1);
}

TEST_F(CompleteSentenceGame, ASentenceArrivingAfterTheGameWasDestroyedIsReleased) {
  Start();
  Seconds(0.1);
  ASSERT_NE(game->mainWord.Get(), nullptr);
  content.HoldAll();
  Frame();
  engine::Object::Destroy(&game->gameObject());
  Frame();
  content.HoldAll(false);
  Seconds(0.1);
  EXPECT_EQ(content.system().TrackedInstanceCount(), 0u);
}

}  // namespace
