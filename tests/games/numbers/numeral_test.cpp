// The numeral character built from the content templates: digits, eyes, attachments, colours, animator and clips
// for the values whose rules differ; the finished pose (body and closed eyes shown); the silhouette; and designer
// lists too short for an index, which skip their piece with one log line.
#include "games/numbers/numeral/number.h"
#include "games/numbers/numeral/number_position_changer.h"
#include "games/numbers/numeral/number_shadow.h"
#include "games/numbers/numeral/numeral_parts.h"
#include "games/numbers/numeral/numeral_poses.h"
#include "games/numbers/support/numeral_fixture.h"

#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

class NumeralTest : public testing::Test, public numbers_test::NumeralFixture {
 protected:
  static Number& Of(GameObject* numeral) { return *numeral->GetComponent<Number>(); }
  static int ActiveCount(const std::vector<engine::Ref<GameObject>>& objects) {
    int count = 0;
    for (const auto& o : objects) count += o->activeSelf() ? 1 : 0;
    return count;
  }
};

TEST_F(NumeralTest, ValuesBuildTheirDigitsEyesAndAttachmentsHiddenButTheClosedEyes) {
  struct Case {
    const char* number;
    std::vector<Vector3> digits;
    std::size_t eyes, attachments;
    int bodyColour;
  };
  const Case cases[] = {
      {"6", {{0, 0, 0}}, 6, 1, 5},
      {"10", {{0, 0, 0}, {0.8f, -1.5f, 0}}, 1, 0, 0},
      {"35", {{0, 0, 0}, {1.9f, -0.88f, 0}}, 8, 8, 2},
      {"66", {{0, 0, 0}, {1.5f, 0, 0}}, 12, 2, 5},
      {"72", {{0, 0, 0}, {1.19f, 1.92f, 0}}, 9, 4, 6},
      {"100", {{0, 0, 0}, {0.8f, -1.5f, 0}, {1.8f, -1.5f, 0}}, 1, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    GameObject* numeral = MakeNumeral(c.number);
    const Number& number = Of(numeral);
    ASSERT_EQ(number.currentNumbers.size(), c.digits.size());
    for (std::size_t i = 0; i < c.digits.size(); ++i) {
      EXPECT_EQ(number.currentNumbers[i]->transform().localPosition(), c.digits[i]);
      const auto* body = numerals::SpriteOfChild(*number.currentNumbers[i].Get(), 0);
      EXPECT_EQ(body->color(), number.numbersColors[static_cast<std::size_t>(c.bodyColour)]);
      EXPECT_EQ(body->sortingOrder(), numerals::kBodyOrder);
    }
    EXPECT_EQ(number.eyes.size(), c.eyes);
    EXPECT_EQ(number.closedEyes.size(), c.eyes);
    EXPECT_EQ(number.assets.size(), c.attachments);
    EXPECT_EQ(ActiveCount(number.eyes), 0);
    EXPECT_EQ(ActiveCount(number.closedEyes), static_cast<int>(c.eyes));
    EXPECT_EQ(ActiveCount(number.assets), 0);
    for (const auto& closed : number.closedEyes) {
      EXPECT_EQ(closed->GetComponent<engine::SpriteRenderer>()->sortingOrder(), numerals::kClosedEyeOrder);
    }
    EXPECT_EQ(number.seriousClip, number.seriousClips[static_cast<std::size_t>(std::stoi(c.number) - 1)]);
    EXPECT_EQ(number.funnyClip, number.funnyClips[static_cast<std::size_t>(std::stoi(c.number) - 1)]);
    EXPECT_TRUE(number.numbersHolder->GetComponent<engine::Animator>()->hasController());
  }
}

TEST_F(NumeralTest, ZeroIsOnePlainDigitWithoutEyesClipsOrColouringStep) {
  const Number& zero = Of(MakeNumeral("0"));
  ASSERT_EQ(zero.currentNumbers.size(), 1u);
  const auto* body = numerals::SpriteOfChild(*zero.currentNumbers[0].Get(), 0);
  EXPECT_EQ(body->color(), zero.numbersColors[9]);
  EXPECT_EQ(body->sortingOrder(), 0) << "the template's own order";
  EXPECT_TRUE(zero.eyes.empty());
  EXPECT_TRUE(zero.assets.empty());
  EXPECT_EQ(zero.seriousClip, nullptr);
  EXPECT_EQ(zero.funnyClip, nullptr);
  EXPECT_EQ(zero.numbersHolder->GetComponent<engine::Animator>()->runtimeAnimatorController(), zero.numbersAnimator[0]);
}

TEST_F(NumeralTest, EyesOfTwoDigitsComeFromTheFirstDigitsTemplateThenTheSecondsAndLegsKeepTheirOffset) {
  const Number& number = Of(MakeNumeral("35"));
  // Three eyes of template 1 on the 3, then five of template 0 on the 5.
  ASSERT_EQ(number.eyes.size(), 8u);
  for (std::size_t i = 0; i < number.eyes.size(); ++i) {
    EXPECT_EQ(number.eyes[i]->name(), i < 3 ? "Eye1(Clone)" : "Eye0(Clone)") << i;
    EXPECT_EQ(number.eyes[i]->transform().parent()->parent()->parent()->parent(),
              &number.currentNumbers[i < 3 ? 0 : 1]->transform());
  }
  for (const auto& leg : number.assets) EXPECT_EQ(leg->transform().localPosition(), Vector3(0, -0.3f, 0));
  EXPECT_EQ(number.assetKind, Number::AssetKind::Leg);
}

TEST_F(NumeralTest, TheSilhouetteStandsItsDigitsWhereTheNumeralDoes) {
  const NumberShadow& shadow = *MakeShadow("72")->GetComponent<NumberShadow>();
  ASSERT_EQ(shadow.currentShadows.size(), 2u);
  EXPECT_EQ(shadow.currentShadows[1]->transform().localPosition(), Vector3(1.19f, 1.92f, 0));
  EXPECT_EQ(shadow.currentShadows[0]->GetComponent<engine::SpriteRenderer>()->sortingOrder(), numerals::kShadowOrder);
  EXPECT_EQ(shadow.shadows, (std::vector<int>{7, 2}));
}

// A numeral a child carried and put down watches the next finger as it did before: its eyes show the same parts
// (the ringed white and the following pupil). The pick-up hides each eye's child 1, which nothing shows again, so
// an eye drawn partly by that child (a ring under the white) lost it on every numeral once carried.
TEST_F(NumeralTest, ACarriedNumeralsEyesWatchWithTheSamePartsAsBefore) {
  const auto shownParts = [](const Number& number) {
    std::vector<std::string> shown;
    for (const auto& eye : number.eyes) {
      for (const engine::SpriteRenderer* sprite : eye->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (sprite->enabled()) shown.push_back(sprite->gameObject().name());
      }
    }
    return shown;
  };
  for (const char* value : {"3", "8", "35"}) {
    SCOPED_TRACE(value);
    GameObject* numeral = MakeNumeral(value);
    const Number& number = Of(numeral);
    ASSERT_FALSE(number.eyes.empty());
    numerals::WatchFinger(*numeral, true);
    const std::vector<std::string> before = shownParts(number);
    EXPECT_EQ(before.size(), 2 * number.eyes.size());  // the eye itself and its following pupil
    numerals::WatchFinger(*numeral, false);
    numerals::LiftEyes(*numeral, true);
    numerals::LiftEyes(*numeral, false);
    numerals::WatchFinger(*numeral, true);
    EXPECT_EQ(shownParts(number), before);
  }
}

TEST_F(NumeralTest, ListsTooShortSkipThePieceWithOneLogLine) {
  GameObject* numeral = engine::Instantiate(NumberTemplate());
  Number& number = Of(numeral);
  number.number = "12";
  number.seriousClips.resize(5);
  number.numbersObjects.resize(2);  // no template for the 2
  number.eyePrefabs.resize(1);      // no template for the first digit's eye
  Frame();
  EXPECT_EQ(number.currentNumbers.size(), 1u);
  EXPECT_EQ(number.seriousClip, nullptr);
  EXPECT_NE(number.funnyClip, nullptr);
  EXPECT_TRUE(number.eyes.empty());
  EXPECT_EQ(log.Count("clip lists too short"), 1);
  EXPECT_EQ(log.Count("no digit template"), 1);

  GameObject* bad = engine::Instantiate(NumberTemplate());
  Of(bad).number = "1000";
  Frame();
  Frame();
  EXPECT_TRUE(Of(bad).currentNumbers.empty());
  EXPECT_EQ(log.Count("is not a value from 0 to 100"), 1);
}

}  // namespace

namespace {

TEST_F(NumeralTest, TheWandererHeadsForATargetInTheBoardAndPicksANewOneNearIt) {
  GameObject* wanderer = GameObject::Create("Wanderer");
  auto* changer = wanderer->AddComponent<NumberPositionChanger>();
  engine::Random::ClearScript();
  engine::Random::Script({3.0, 4.0});
  Frame();
  EXPECT_EQ(changer->newPosition, Vector3(3, 4, 0));
  const float before = Vector3::Distance(wanderer->transform().position(), changer->newPosition);
  Frame();
  EXPECT_LT(Vector3::Distance(wanderer->transform().position(), changer->newPosition), before);
  wanderer->transform().SetPosition({2.5f, 3.5f, 0});
  engine::Random::Script({-4.0, -5.0});
  Frame();
  EXPECT_EQ(changer->newPosition, Vector3(-4, -5, 0));
  // It turns its up axis toward the target while it heads straight for it (still farther than 1 unit away).
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_GT(Vector3::Distance(wanderer->transform().position(), changer->newPosition), 1.0f);
  const Vector3 up = wanderer->transform().up();
  const Vector3 toTarget = (changer->newPosition - wanderer->transform().position()).normalized();
  EXPECT_GT(Vector3::Dot(up, toTarget), 0.9f);
}

}  // namespace
