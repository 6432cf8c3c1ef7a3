// The skip-count run from start to end in a small world: the wake-up, the glide, drags that miss and that place,
// the ending machines and a part that ends exactly once with only N shown; and the mended starts (a touch on
// empty space picks nothing; a level name that is not a number ends the part with no result).
#include "games/numbers/skip_count/endless_number_part1.h"

#include "games/numbers/numeral/number.h"
#include "games/numbers/support/numeral_fixture.h"
#include "games/numbers/support/part_stub.h"

#include "engine/camera.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/rendering/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using engine::GameObject;
using engine::Vector3;
using numbers_test::PartStub;

class SkipCountGame : public testing::Test, public numbers_test::NumeralFixture {
 protected:
  SkipCountGame() {
    GameObject* root = MakeGameObject();
    part = root->AddComponent<PartStub>();
    game = root->AddComponent<EndlessNumberPart1>();
    game->numberPrefab = NumberTemplate();
    game->shadowPrefab = ShadowTemplate();
    game->lerpSpeed = 2.0f;
    engine::Random::InitState(3);
  }

  void Start(const std::string& levelName, int draw) { StartLevel(*game, levelName, draw); }
  GameObject* Numeral(int i) const { return game->currentNumbers[static_cast<std::size_t>(i)].Get(); }
  GameObject* Shadow(int i) const { return game->currentShadows[static_cast<std::size_t>(i)].Get(); }
  void Drag(Vector3 from, Vector3 to) {
    game->BeginDrag(from);
    game->MoveDrag(to);
    game->EndDrag(to);
  }
  static bool AnyOpenEye(const GameObject* numeral) {
    for (const auto& eye : numeral->GetComponent<Number>()->eyes) {
      if (eye->activeSelf()) return true;
    }
    return false;
  }

  PartStub* part;
  EndlessNumberPart1* game;
};

TEST_F(SkipCountGame, TheRunIsPlayedBackOntoItsShadowsAndEndsOnceWithOnlyNShown) {
  Start("20", 0);  // N = 21: 21, 14, 7
  ASSERT_EQ(game->ourNumbers, (std::vector<int>{21, 14, 7}));
  ASSERT_EQ(game->currentNumbers.size(), 3u);
  EXPECT_EQ(Numeral(0)->name(), "Number 21");
  EXPECT_EQ(Shadow(2)->name(), "Shadow 7");
  EXPECT_GT(Numeral(0)->transform().localPosition().x, Numeral(1)->transform().localPosition().x);
  EXPECT_EQ(Numeral(0)->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f));  // no screen ratio: other bucket
  EXPECT_EQ(Shadow(1)->transform().localPosition(), Numeral(1)->transform().localPosition());

  Seconds(2.0);
  EXPECT_EQ(part->preloads, 1);
  EXPECT_FALSE(Shadow(0)->activeSelf());
  EXPECT_TRUE(AnyOpenEye(Numeral(0)));
  Seconds(2.0);
  EXPECT_TRUE(game->scatterNumbers);
  EXPECT_TRUE(Shadow(0)->activeSelf());
  EXPECT_FALSE(AnyOpenEye(Numeral(0)));
  Seconds(0.5);
  EXPECT_FALSE(game->scatterNumbers);
  EXPECT_TRUE(game->hasStarted);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Numeral(i)->transform().localPosition(), game->lettersNewPos[static_cast<std::size_t>(i)]);

  // A touch on empty space picks nothing and changes no eye.
  game->BeginDrag({0, 0, 0});
  EXPECT_EQ(game->selectedPiece(), -1);
  EXPECT_FALSE(AnyOpenEye(Numeral(1)));
  game->EndDrag({0, 0, 0});

  // Apart from each other, 7 dropped on 14's silhouette stays there, unplaced; the others watched the finger.
  for (int i = 0; i < 3; ++i) Numeral(i)->transform().SetPosition({-6.0f + 6.0f * i, -4.0f, 0});
  game->BeginDrag(Numeral(2)->transform().position());
  EXPECT_EQ(game->selectedPiece(), 2);
  EXPECT_TRUE(AnyOpenEye(Numeral(0)));
  game->MoveDrag(Shadow(1)->transform().position());
  game->EndDrag(Shadow(1)->transform().position());
  EXPECT_FALSE(game->isLocked(2));
  EXPECT_EQ(Numeral(2)->transform().position(), Shadow(1)->transform().position());
  EXPECT_FALSE(AnyOpenEye(Numeral(0)));

  // 14 placed on its own (the 7 lying there is not taken by it), then 21, then the 7 from where it lay.
  for (int i : {1, 0, 2}) {
    Drag(Numeral(i)->transform().position(), Shadow(i)->transform().position());
    EXPECT_TRUE(game->isLocked(i)) << i;
    Frame();
  }
  const GameObject* effect = game->starEffect->gameObject().activeSelf() ? &game->starEffect->gameObject() : nullptr;
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), Shadow(2)->transform().position());

  Seconds(0.6);
  EXPECT_TRUE(game->winStars->activeSelf());
  EXPECT_FALSE(Shadow(0)->activeSelf());
  Seconds(2.0);
  EXPECT_FALSE(game->winStars->activeSelf());
  EXPECT_TRUE(part->results.empty());
  Seconds(2.0);  // the machines glide at 10 units a second
  ASSERT_EQ(part->results.size(), 1u);
  const LevelResultPtr& result = part->results[0];
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->mistakeCount, 0);
  EXPECT_FALSE(result->isComplete);
  EXPECT_EQ(result->starsTaken, 0);
  EXPECT_EQ(result->levelAsset->levelName, "20");
  EXPECT_TRUE(Numeral(0)->activeSelf());
  EXPECT_FALSE(Numeral(1)->activeSelf());
  EXPECT_FALSE(Numeral(2)->activeSelf());
  EXPECT_EQ(Numeral(2)->transform().position(), Vector3(-0.85f, -0.9f, 0));

  // Later releases and frames end nothing more.
  game->EndDrag({});
  Seconds(1.0);
  EXPECT_EQ(part->results.size(), 1u);
}

TEST_F(SkipCountGame, ARunOfOneEndsByItsOwnMachine) {
  Start("0", 1);
  ASSERT_EQ(game->ourNumbers, (std::vector<int>{1}));
  EXPECT_EQ(Numeral(0)->transform().localPosition(), Vector3(0, 0.8f, 0));
  Seconds(4.6);
  Drag(Numeral(0)->transform().position(), Shadow(0)->transform().position());
  Seconds(4.0);
  ASSERT_EQ(part->results.size(), 1u);
  EXPECT_TRUE(Numeral(0)->activeSelf());
  EXPECT_EQ(Numeral(0)->transform().position(), Vector3(-1.1f, 1.0f, 0));
}

TEST_F(SkipCountGame, TouchesBeforeTheGlideEndsDoNothing) {
  engine::Screen::SetResolution(1920, 1080);
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag(engine::Camera::kMainCameraTag);
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  Start("4", 0);  // N = 5
  for (double at : {1.0, 3.0, 4.2}) {
    Seconds(at - (at > 1.0 ? (at > 3.0 ? 3.0 : 1.0) : 0.0));
    const Vector3 screen = camera->WorldToScreenPoint(Numeral(0)->transform().position());
    engine::Input::InjectTouchDown(0, {screen.x, screen.y});
    Frame();
    EXPECT_EQ(game->selectedPiece(), -1) << at;
    engine::Input::InjectTouchUp(0);
    Frame();
  }
  EXPECT_TRUE(game->scatterNumbers);
  engine::Screen::Reset();
}

// The scatter places reach the sides of a wide view (x +-5.67); on a 4:3 one (12 units wide, the camera 9 tall)
// every numeral's tap box still lands whole inside the view, also the two-digit ones at a side place.
TEST_F(SkipCountGame, EveryNumeralLandsInsideANarrowView) {
  engine::Screen::SetResolution(800, 600);
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag(engine::Camera::kMainCameraTag);
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(4.5f);
  for (int seed = 1; seed <= 6; ++seed) {
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    Start("69", 0);  // N = 70: four two-digit numerals
    Seconds(5.0);
    ASSERT_FALSE(game->scatterNumbers);
    for (int i = 0; i < static_cast<int>(game->currentNumbers.size()); ++i) {
      const auto* box = Numeral(i)->GetComponent<engine::BoxCollider2D>();
      const Vector3 middle = Numeral(i)->transform().TransformPoint({box->offset().x, box->offset().y, 0});
      const float halfWidth = box->size().x * Numeral(i)->transform().lossyScale().x / 2.0f;
      const float halfHeight = box->size().y * Numeral(i)->transform().lossyScale().y / 2.0f;
      EXPECT_LE(std::abs(middle.x) + halfWidth, 6.0f) << Numeral(i)->name() << ", seed " << seed;
      EXPECT_LE(std::abs(middle.y) + halfHeight, 4.5f) << Numeral(i)->name() << ", seed " << seed;
    }
  }
  engine::Screen::Reset();
}

// The tap box of a numeral is its digits' picture: a touch on the digits takes that numeral, a touch half-way to
// its neighbour, at the closest spacing of the scatter places, takes neither.
TEST_F(SkipCountGame, ATouchTakesTheNumeralItLandsOnAndATouchBetweenTwoTakesNone) {
  Start("8", 1);  // N = 9, counting down
  Seconds(4.6);
  ASSERT_TRUE(game->hasStarted);
  const int count = static_cast<int>(game->currentNumbers.size());
  ASSERT_GE(count, 2);
  constexpr float kClosestPlaces = 2.2f;
  for (int i = 0; i < count; ++i) Numeral(i)->transform().SetPosition({kClosestPlaces * (i - 1.5f), -3.5f, 0});
  // The middle of a numeral's digit picture: its tap box's (a digit's origin is where the offsets of the second
  // digit start from, not its middle).
  auto middle = [this](int i) {
    const GameObject* numeral = Numeral(i);
    const engine::Vector2 offset = numeral->GetComponent<engine::BoxCollider2D>()->offset();
    return numeral->transform().TransformPoint({offset.x, offset.y, 0});
  };
  for (int i = 0; i < count; ++i) {
    const Vector3 at = Numeral(i)->transform().position();
    game->BeginDrag(middle(i) + Vector3(0.1f, 0.2f, 0));
    EXPECT_EQ(game->selectedPiece(), i) << "on the digit of " << Numeral(i)->name();
    game->EndDrag(at);
    Numeral(i)->transform().SetPosition(at);
    if (i + 1 == count) break;
    const Vector3 between = (middle(i) + middle(i + 1)) * 0.5f;
    game->BeginDrag(between);
    EXPECT_EQ(game->selectedPiece(), -1) << "between " << Numeral(i)->name() << " and " << Numeral(i + 1)->name();
    game->EndDrag(between);
  }
}

TEST_F(SkipCountGame, ALevelNameThatIsNotANumberEndsThePartWithNoResult) {
  for (const char* name : {"abc"}) {
    Start(name, 0);
    EXPECT_TRUE(game->currentNumbers.empty());
    EXPECT_TRUE(part->results.empty());
    Frame();
    ASSERT_EQ(part->results.size(), 1u);
    EXPECT_EQ(part->results[0], nullptr);
    Seconds(5.0);
    EXPECT_EQ(part->results.size(), 1u);
    EXPECT_EQ(log.Count("is not a number from 0 to 99"), 1);
  }
}

}  // namespace
