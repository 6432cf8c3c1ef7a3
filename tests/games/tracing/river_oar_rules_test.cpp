// The oar quiz's draws: a wrong oar never speaks the right clip and the draw always ends; the right oar's index
// stays among the oars.
#include "games/tracing/river/oar_rules.h"

#include "engine/assets/audio_clip.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// Each call makes a separate object, so clips are told apart by pointer; two clips with equal
// contents still count as different.
engine::AudioClipRef MakeClip() { return std::make_shared<engine::AudioClip>(); }

TEST(OarRules, AWrongClipIsAnyClipButTheRightOne) {
  engine::Random::InitState(7);
  const engine::AudioClipRef right = MakeClip();
  const engine::AudioClipRef a = MakeClip();
  const engine::AudioClipRef b = MakeClip();
  // The list holds the right clip twice and a null, so the draw must pass over every entry equal
  // to the right clip as well as empty slots.
  const std::vector<engine::AudioClipRef> all{right, nullptr, a, right, b};
  std::set<const engine::AudioClip*> seen;
  for (int i = 0; i < 200; ++i) {
    const engine::AudioClipRef wrong = oars::WrongClip(all, {right});
    ASSERT_NE(wrong, nullptr);
    EXPECT_NE(wrong, right);
    seen.insert(wrong.get());
  }
  // Null and the right clip are ruled out inside the loop, so two distinct pointers can only be a
  // and b.
  EXPECT_EQ(seen.size(), 2u) << "both other clips are drawn";
}

TEST(OarRules, WithNoOtherClipThereIsNone) {
  const engine::AudioClipRef right = MakeClip();
  EXPECT_EQ(oars::WrongClip({}, {right}), nullptr);
  EXPECT_EQ(oars::WrongClip({right, right, nullptr}, {right}), nullptr);
  EXPECT_NE(oars::WrongClip({right}, {}), nullptr) << "without a right clip every clip differs";
}

TEST(OarRules, WrongOarsNeverRepeatAClipAndRunOutWithoutLooping) {
  const engine::AudioClipRef right = MakeClip();
  const engine::AudioClipRef a = MakeClip();
  const engine::AudioClipRef b = MakeClip();
  // The second argument is the list of clips not to draw again. It starts with the right clip and
  // grows by each wrong one, so the third call finds all three excluded.
  std::vector<engine::AudioClipRef> used{right};
  const engine::AudioClipRef first = oars::WrongClip({right, a, b}, used);
  used.push_back(first);
  const engine::AudioClipRef second = oars::WrongClip({right, a, b}, used);
  used.push_back(second);
  EXPECT_NE(first, second);
  // The draw is random, so either order is accepted.
  EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
  EXPECT_EQ(oars::WrongClip({right, a, b}, used), nullptr) << "a third wrong oar gets no clip";
}

TEST(OarRules, TheRightOarIsAmongTheOars) {
  engine::Random::InitState(3);
  // With no oars the result is an empty optional, so a caller must check it before dereferencing.
  EXPECT_FALSE(oars::RightOarIndex(0).has_value());
  std::set<int> three;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(oars::RightOarIndex(1), 0);
    const int two = *oars::RightOarIndex(2);
    EXPECT_TRUE(two == 0 || two == 1);
    three.insert(*oars::RightOarIndex(3));
    EXPECT_LT(*oars::RightOarIndex(5), 3) << "only the first three oars are drawn";
  }
  // The set is compared whole: 200 draws must reach each of the three indices and nothing outside
  // them.
  EXPECT_EQ(three, (std::set<int>{0, 1, 2}));
}

}  // namespace
