// The spell-a-word game in a small world: the word arrives, wiggles, glides apart; a repeated letter goes to
// either of its places; misses count and a tap on nothing does not; the part ends once. And the data problems that
// leave the game idle, and a word that arrives after the game was destroyed.
#include "games/letters/spell_word/endless_reader_part1.h"

#include "games/letters/support/reader_fixture.h"

#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using numbers_test::PartStub;

class SpellWordGame : public testing::Test, public reader_test::ReaderFixture {
 protected:
  SpellWordGame() {
    AddWord("w/baba", {'b', 'a', 'b', 'a'});
    AddWord("w/long", std::vector<char>(13, 'x'));
    AddMainWord("w/main");
    GameObject* root = MakeGameObject();
    part = root->GetComponent<PartStub>();
    game = root->AddComponent<EndlessReaderPart1>();
    game->words = {engine::ContentReference("w/baba"), engine::ContentReference("w/long"), engine::ContentReference()};
    game->mainWords = {engine::ContentReference("w/main")};
    game->lerpSpeed = 2.0f;
    game->AllowToRemovedRightPlace = true;
    engine::Random::InitState(5);
  }

  void Start(const std::string& levelName) {
    auto level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    game->InitLevel(level);
    game->StartGame();
  }
  // Start, the word's arrival, the wiggle and the glide.
  void StartAndScatter(const std::string& levelName) {
    Start(levelName);
    Frame();
    Seconds(2.6);
  }
  GameObject* Letter(int i) const { return game->letters[static_cast<std::size_t>(i)].Get(); }
  GameObject* Place(int i) const { return &game->word->transform().GetChild(1)->GetChild(i)->gameObject(); }
  void Drop(int letter, Vector3 to) {
    game->BeginDrag(Letter(letter)->transform().position());
    game->MoveDrag(to);
    game->EndDrag(to);
    Frame();
  }
  void DropOnPlace(int letter, int place) { Drop(letter, Place(place)->transform().position()); }

  PartStub* part;
  EndlessReaderPart1* game;
};

TEST_F(SpellWordGame, TheWordIsBuiltWiggledAndScatteredBeforeTouchReachesIt) {
  Start("0");
  EXPECT_EQ(part->preloads, 1);
  EXPECT_FALSE(game->winStars->activeSelf());
  Frame();
  ASSERT_EQ(game->letters.size(), 4u);
  EXPECT_EQ(Place(0)->name(), " (1)");
  EXPECT_EQ(Place(3)->name(), " (4)");
  EXPECT_EQ(Place(1)->transform().position(), game->lettersStartPos[1]);
  ASSERT_TRUE(game->mainWord.Get() == nullptr);
  Frame();
  ASSERT_NE(game->mainWord.Get(), nullptr);
  EXPECT_FALSE(game->mainWord->activeSelf());
  EXPECT_FALSE(game->word->transform().GetChild(2)->gameObject().activeSelf());  // hidden while they wiggle

  // Touches before the glide ends do nothing.
  const Vector3 from = Letter(0)->transform().position();
  game->BeginDrag(from);
  game->EndDrag(Place(1)->transform().position());
  EXPECT_EQ(game->mistakeCount, 0);
  EXPECT_FALSE(game->hasStarted);

  Seconds(2.0);
  EXPECT_TRUE(game->scatterLetters);
  EXPECT_TRUE(game->word->transform().GetChild(2)->gameObject().activeSelf());
  Seconds(0.6);
  EXPECT_TRUE(game->hasStarted);
  EXPECT_FALSE(game->scatterLetters);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Letter(i)->transform().position(), game->lettersNewPos[static_cast<std::size_t>(i)]) << i;
  }
}

// Each copy of a repeated letter may go to either of the two places; once one copy took a place, the other copy's
// drop there is a miss, whether the content withdraws taken places (true) or leaves them in the other copy's list
// (false: a place still holds one letter, else two would lock on it and the other place stay empty for good).
class SpellWordPlaces : public SpellWordGame, public testing::WithParamInterface<bool> {};

TEST_P(SpellWordPlaces, ARepeatedLetterGoesToEitherOfItsPlaces) {
  game->AllowToRemovedRightPlace = GetParam();
  StartAndScatter("0");
  DropOnPlace(2, 0);  // the second ب on the first ب's place
  EXPECT_TRUE(game->isLocked(2));
  DropOnPlace(0, 0);  // taken: a miss, the letter stays where it was let go
  EXPECT_FALSE(game->isLocked(0));
  EXPECT_EQ(game->mistakeCount, 1);
  EXPECT_EQ(Letter(0)->transform().position(), Place(0)->transform().position());
  DropOnPlace(0, 2);
  DropOnPlace(1, 3);
  DropOnPlace(3, 1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(game->isLocked(i)) << i;
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_EQ(part->results[0]->mistakeCount, 1);
  EXPECT_EQ(part->results[0]->levelAsset->levelName, "0");
  EXPECT_FALSE(part->results[0]->isComplete);
}

INSTANTIATE_TEST_SUITE_P(TakenPlacesWithdrawn, SpellWordPlaces, testing::Bool());

TEST_F(SpellWordGame, MissesCountATapOnNothingDoesNotAndThePartEndsOnce) {
  StartAndScatter("0");
  Drop(1, Place(0)->transform().position());  // an ا on a ب's place
  Drop(1, {0.0f, 1.5f, 0.0f});                 // on empty space
  game->BeginDrag({7.5f, 0.0f, 0.0f});         // a touch on nothing
  game->EndDrag({7.5f, 0.0f, 0.0f});
  Frame();
  EXPECT_EQ(game->mistakeCount, 2);
  const Vector3 dropped = Letter(1)->transform().position();
  EXPECT_EQ(dropped, Vector3(0.0f, 1.5f, 0.0f));

  // The dragged letter is lifted, made solid and grown while held, and put back on release.
  game->BeginDrag(Letter(0)->transform().position());
  ASSERT_EQ(game->selectedPiece(), 0);
  EXPECT_EQ(Letter(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 15);
  EXPECT_EQ(game->renderers.size(), 1u);
  EXPECT_FALSE(Letter(0)->GetComponent<engine::BoxCollider2D>()->isTrigger());
  EXPECT_EQ(Letter(0)->transform().localScale(), Vector3(0.75f, 0.75f, 0.75f));
  game->MoveDrag(Place(0)->transform().position());
  game->EndDrag(Place(0)->transform().position());
  EXPECT_EQ(Letter(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 5);
  EXPECT_TRUE(game->renderers.empty());
  EXPECT_EQ(Letter(0)->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(game->starEffect->gameObject().activeSelf());
  EXPECT_EQ(game->starEffect->transform().position(), Place(0)->transform().position());
  Frame();

  DropOnPlace(2, 2);
  DropOnPlace(1, 1);
  DropOnPlace(3, 3);
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_EQ(part->results[0]->mistakeCount, 2);
  game->EndGame();  // the framework calls it again on every later release
  Drop(3, {0.0f, 1.5f, 0.0f});
  EXPECT_EQ(part->results.size(), 1u);
}

struct IdleCase {
  const char* levelName;
  const char* logged;  // empty: nothing is logged as a warning
};

class SpellWordIdle : public SpellWordGame, public testing::WithParamInterface<IdleCase> {};

TEST_P(SpellWordIdle, BadDataIsLoggedOnceAndTheGameStaysIdle) {
  StartAndScatter(GetParam().levelName);
  Seconds(3.0);
  EXPECT_TRUE(game->letters.empty() || !game->hasStarted);
  EXPECT_FALSE(game->hasStarted);
  EXPECT_TRUE(part->results.empty());
  if (*GetParam().logged != '\0') {
    EXPECT_EQ(log.Count(GetParam().logged), 1) << log.Joined();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpellWordIdle,
                         testing::Values(IdleCase{"x", "is not an index of words"},
                                         IdleCase{"-1", "is not an index of words"},
                                         IdleCase{"3", "is not an index of words"},
                                         IdleCase{"0 ", "is not an index of words"},
                                         IdleCase{"1", "a word has at most twelve letters"},
                                         IdleCase{"2", ""}));  // an empty reference: the facade's message only

TEST_F(SpellWordGame, AWordArrivingAfterTheGameWasDestroyedIsReleased) {
  content.HoldAll();
  Start("0");
  Frame();
  engine::Object::Destroy(&game->gameObject());
  Frame();
  content.HoldAll(false);
  Frame();
  Frame();
  EXPECT_EQ(content.system().TrackedInstanceCount(), 0u);
}

}  // namespace
