// The number-bond game in a small world: the burst into a plus sign and two addends, the glide, drops that miss
// and that place, the ending that shrinks the addends and grows N, and the eye taps that end the part once; the
// either-place mark with two equal addends (a silhouette taken by one is closed to the other); an eye controller
// whose game is not the number-bond game.
#include "games/numbers/number_bond/endless_number_part2.h"

#include "games/numbers/numeral/number.h"
#include "games/numbers/numeral/number_eye_controller.h"
#include "games/numbers/support/numeral_fixture.h"
#include "games/numbers/support/part_stub.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using numbers_test::PartStub;

// Plays the number-bond game from the first frame to the reported result, with drags given
// straight to the game and eye taps sent through touch input. Start sets the level and the draw,
// Seconds and Frame move time on, and the tests read the game's state between steps. Piece 0 is
// the plus sign, and pieces 1 and 2 are the larger and smaller addend; silhouettes 0 and 1 belong
// to the addends, while the plus sign has its own. Dragging works once hasStarted is set, so the
// tests first wait about four seconds.
class NumberBondGame : public testing::Test, public numbers_test::NumeralFixture {
 protected:
  // 1920 by 1080 is 16:9, which falls in the Other bucket, and the expected silhouette places and
  // scales below depend on it. The fixed seed makes runs repeatable.
  NumberBondGame() {
    engine::Screen::SetResolution(1920, 1080);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    GameObject* root = MakeGameObject();
    part = root->AddComponent<PartStub>();
    game = root->AddComponent<EndlessNumberPart2>();
    game->numberPrefab = NumberTemplate();
    game->shadowPrefab = ShadowTemplate();
    for (engine::Prefab* prefab : {&game->plusPrefab, &game->plusShadowPrefab, &game->explosionPrefab}) {
      *prefab = package->FindPrefab("#closedEye0");  // any sprite will do
    }
    game->lerpSpeed = 2.0f;
    engine::Random::InitState(5);
  }
  // The resolution is global state, so it is put back for the tests that run afterwards.
  ~NumberBondGame() override { engine::Screen::Reset(); }

  void Start(const std::string& levelName, int draw) { StartLevel(*game, levelName, draw); }
  GameObject* Piece(int i) const { return game->pieces()[static_cast<std::size_t>(i)].Get(); }
  // Counts from 0 for the larger addend, one less than the index of the matching piece.
  GameObject* Shadow(int i) const { return game->currentShadows[static_cast<std::size_t>(i)].Get(); }
  // A drag picks its piece by position, not by index, so pieces that overlap could give the wrong
  // one. That is why the tests call SpreadPieces first.
  void Drag(int piece, Vector3 to) {
    game->BeginDrag(Piece(piece)->transform().position());
    game->MoveDrag(to);
    game->EndDrag(to);
  }
  // Pieces apart from each other and from every silhouette, so each drag picks the piece it means.
  void SpreadPieces() {
    for (int i = 0; i < 3; ++i) Piece(i)->transform().SetPosition({-6.0f + 6.0f * i, -4.0f, 0});
  }
  // Touches are given in screen pixels, hence the conversion through the camera. A frame runs
  // after the press and another after the release, so the game sees them apart.
  void Tap(Vector3 world) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Input::InjectTouchDown(0, {screen.x, screen.y});
    Frame();
    engine::Input::InjectTouchUp(0);
    Frame();
  }

  engine::Camera* camera;
  PartStub* part;
  EndlessNumberPart2* game;
};

TEST_F(NumberBondGame, BurstPlaceShrinkGrowAndTheLastEyeTapEndsThePartOnce) {
  Start("14", 1);  // N = 15: 10 + 5
  ASSERT_EQ(game->ourNumbers, (std::vector<int>{15, 10, 5}));
  EXPECT_FALSE(game->hasRightPlaces);
  GameObject* n = game->originalNumber.Get();
  EXPECT_EQ(n->transform().GetSiblingIndex(), 0);
  // The Other bucket has a size factor of 0.9. The addends show that scale, and N shows its
  // square, 0.81.
  EXPECT_EQ(n->transform().localScale(), Vector3(0.81f, 0.81f, 0.81f));
  EXPECT_EQ(Piece(1)->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f));
  EXPECT_EQ(Shadow(0)->transform().localPosition(), Vector3(1.78f, 0.8f, 0));
  EXPECT_EQ(Shadow(1)->transform().localPosition(), Vector3(-2.75f, -0.06f, 0));
  EXPECT_FALSE(Piece(1)->activeSelf());

  Seconds(3.0);
  EXPECT_TRUE(game->explosion->activeSelf());
  // The burst is checked in steps: the explosion shows at 3.0 s, the pieces replace N by 3.2 s,
  // and by 3.9 s the explosion is gone and dragging is open.
  Seconds(0.2);
  EXPECT_FALSE(n->activeSelf());
  EXPECT_TRUE(Piece(0)->activeSelf() && Piece(2)->activeSelf() && Shadow(1)->activeSelf());
  EXPECT_TRUE(game->scatterNumbers);
  Seconds(0.7);
  EXPECT_FALSE(game->explosion->activeSelf());
  EXPECT_TRUE(game->hasStarted);

  SpreadPieces();
  // 5 dropped just beyond the tolerance of its silhouette stays where it was let go, and can be placed later.
  const Vector3 near = Shadow(1)->transform().position() + Vector3(0.51f, 0, 0);
  Drag(2, near);
  EXPECT_FALSE(game->isLocked(2));
  EXPECT_EQ(Piece(2)->transform().position(), near);
  // -1 means that no piece is held.
  EXPECT_EQ(game->selectedPiece(), -1);
  Drag(0, game->plusShadow->transform().position());
  Drag(1, Shadow(0)->transform().position());
  EXPECT_TRUE(game->isLocked(0) && game->isLocked(1));
  EXPECT_TRUE(game->starEffect->gameObject().activeSelf());
  Drag(2, Shadow(1)->transform().position());
  EXPECT_TRUE(game->winStars->activeSelf()) << "the third placement shows the win stars in the same frame";
  // The star effect is moved to the silhouette filled last.
  EXPECT_EQ(game->starEffect->transform().position(), Shadow(1)->transform().position());
  EXPECT_FALSE(Shadow(0)->activeSelf());

  Seconds(1.6);
  EXPECT_FALSE(game->winStars->activeSelf());
  Seconds(1.2);  // the addends shrink to nothing at 1.25 a second
  EXPECT_TRUE(n->activeSelf());
  EXPECT_EQ(n->transform().localScale(), Vector3(0, 0, 0));
  Seconds(1.3);
  const Number& number = *n->GetComponent<Number>();
  EXPECT_FALSE(number.enabled());
  EXPECT_EQ(game->eyeTotal, 6);  // one on the 1, five on the 5
  // At that rate the growth takes 3.46 / 1.5, about 2.31 s, so 2.4 s is enough to reach the exact
  // final scale.
  Seconds(2.4);  // grown to scale 2 (a vector length of 3.46 at 1.5 a second)
  EXPECT_EQ(n->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(part->results.empty());

  // Each tap opens the eye it lands on, first to last: the eyes of the grown numeral lie apart.
  for (std::size_t k = 0; k < number.closedEyes.size(); ++k) {
    Tap(number.closedEyes[k]->transform().position());
    EXPECT_FALSE(number.closedEyes[k]->activeSelf()) << "eye " << k;
    EXPECT_TRUE(number.eyes[k]->activeSelf()) << "eye " << k;
    EXPECT_EQ(game->eyeCounter, static_cast<int>(k) + 1);
  }
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_EQ(game->eyeCounter, 6);
  for (const auto& eye : number.eyes) EXPECT_TRUE(eye->activeSelf());
  ASSERT_NE(part->results[0], nullptr);
  // The drop that missed earlier is not counted as a mistake.
  EXPECT_EQ(part->results[0]->mistakeCount, 0);
  EXPECT_FALSE(part->results[0]->isComplete);
  // Another second of frames must not report the part again.
  Seconds(1.0);
  EXPECT_EQ(part->results.size(), 1u);
}

TEST_F(NumberBondGame, TwoEqualAddendsTakeEitherSilhouetteButNeverTheSameOne) {
  Start("11", 0);  // N = 12: 6 + 6
  ASSERT_EQ(game->ourNumbers, (std::vector<int>{12, 6, 6}));
  EXPECT_TRUE(game->hasRightPlaces);
  EXPECT_EQ(game->rightIndexes, (std::vector<int>{1, 2}));
  Seconds(4.0);
  ASSERT_TRUE(game->hasStarted);
  SpreadPieces();
  // The larger-addend slot is piece 1's usual place, so dropping it on silhouette 1 shows that the
  // mark really opens both places.
  Drag(1, Shadow(1)->transform().position());
  EXPECT_TRUE(game->isLocked(1)) << "the first six snaps on silhouette 1";
  // Filling silhouette 1 removes it from the other six's list, which leaves silhouette 0 as its
  // one valid target.
  ASSERT_EQ(game->slotLists()[2].rightPlace.size(), 1u);
  EXPECT_EQ(game->slotLists()[2].rightPlace[0].Get(), Shadow(0));
  Drag(2, Shadow(1)->transform().position());
  EXPECT_FALSE(game->isLocked(2)) << "silhouette 1 is taken";
  Drag(2, Shadow(0)->transform().position());
  EXPECT_TRUE(game->isLocked(2));
}

TEST_F(NumberBondGame, OneIsOnePlusZeroAndItsSingleEyeEndsThePart) {
  Start("0", 1);
  ASSERT_EQ(game->ourNumbers, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(Shadow(1)->transform().localPosition(), Vector3(-2.7f, 0, 0));
  Seconds(4.0);
  SpreadPieces();
  Drag(0, game->plusShadow->transform().position());
  Drag(2, Shadow(1)->transform().position());
  EXPECT_TRUE(game->isLocked(2));
  // The numeral zero has no serious clip, so placing it has to work with a null one.
  EXPECT_EQ(Piece(2)->GetComponent<Number>()->seriousClip, nullptr);
  Drag(1, Shadow(0)->transform().position());
  Seconds(6.0);
  // Stops the test before the eye list is indexed if the count is wrong.
  ASSERT_EQ(game->eyeTotal, 1);
  Tap(game->originalNumber->GetComponent<Number>()->closedEyes[0]->transform().position());
  EXPECT_EQ(part->results.size(), 1u);
}

TEST_F(NumberBondGame, AnEyeControllerOfAnotherGameOpensTheEyeAndCountsNothing) {
  GameObject* closed = engine::Instantiate(package->FindPrefab("#closedEye0"));
  GameObject* eye = engine::Instantiate(package->FindPrefab("#closedEye0"));
  // Hidden at first, so that finding it active after the tap proves the tap opened it.
  eye->SetActive(false);
  auto* tappable = closed->AddComponent<NumberEyeController>();
  tappable->eye = engine::Ref<GameObject>(eye);
  // The part stub stands in for a different game: the eye still opens, one line is logged and the
  // counter stays at 0.
  tappable->mono = engine::Ref<engine::Component>(part);
  Frame();
  Tap(closed->transform().position());
  EXPECT_TRUE(eye->activeSelf());
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_EQ(log.Count("mono is not the number-bond game"), 1);
  EXPECT_EQ(game->eyeCounter, 0);
}

}  // namespace

namespace {

TEST_F(NumberBondGame, ALevelNameOutOfRangeEndsThePartWithNoResultOnce) {
  Start("100", 0);  // N would be 101
  EXPECT_TRUE(game->currentNumbers.empty());
  Seconds(5.0);
  // A null result still counts as an entry, so the part does end, and the null tells this ending
  // from a played one.
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_EQ(part->results[0], nullptr);
  EXPECT_EQ(log.Count("is not a number from 0 to 99"), 1);
}

}  // namespace

#include "engine/audio/audio_source.h"
#include "gamekit/audio_manager.h"
#include "gamekit/scene/look_at_mouse.h"
#include "games/numbers/numeral/numeral_parts.h"

namespace {

TEST_F(NumberBondGame, DraggingThePlusSignMakesTheAddendsWatchAndAPlacedAddendSpeaks) {
  // Created before the level starts, unlike in the tests above, so that clips have a source to
  // play on.
  auto* audio = GameObject::Create("Audio")->AddComponent<Game::Asset::AudioManager>();
  Start("14", 1);  // 15 = 10 + 5
  ASSERT_EQ(game->ourNumbers, (std::vector<int>{15, 10, 5}));
  Seconds(4.0);
  SpreadPieces();
  const Number& ten = *Piece(1)->GetComponent<Number>();
  // Watching needs three things at once: the open eye is shown, its pupil is shown, and the
  // pupil's LookAtMouse has face set.
  auto watching = [&ten] {
    const GameObject* pupil = numerals::Pupil(*ten.eyes[0].Get());
    return ten.eyes[0]->activeSelf() && pupil->activeSelf() && pupil->GetComponent<LookAtMouse>()->face;
  };
  game->BeginDrag(Piece(0)->transform().position());
  EXPECT_EQ(game->selectedPiece(), 0);
  EXPECT_TRUE(watching());
  // Letting go without having moved must also end the watching.
  game->EndDrag(Piece(0)->transform().position());
  EXPECT_FALSE(watching());

  game->BeginDrag(Piece(1)->transform().position());
  EXPECT_TRUE(audio->DialogueSource()->loop()) << "the dragged numeral's funny clip loops";
  game->MoveDrag(Shadow(0)->transform().position());
  game->EndDrag(Shadow(0)->transform().position());
  // Placing the piece has to clear the loop flag, or the clip that follows would repeat.
  EXPECT_FALSE(audio->DialogueSource()->loop());
  ASSERT_FALSE(audio->DialogueSource()->playHistory().empty());
  // The last clip played belongs to the placed addend, 10, and not to N.
  EXPECT_EQ(audio->DialogueSource()->playHistory().back().clipName, "serious-10");
}

}  // namespace
