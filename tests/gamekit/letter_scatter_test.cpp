// The scatter-and-glide of the drag games: twelve places in their order, a shuffle by twelve drawn swaps that
// never gives two pieces one place, and a glide that brings every piece in together after 1 / speed seconds.
#include "gamekit/scatter/letter_scatter.h"

#include "engine/engine.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::Vector3;

TEST(LetterScatter, TwelvePlacesTopRowFirstAndEveryPieceOnItsOwnPlace) {
  std::vector<Vector3> slots, targets;
  std::vector<int> order;
  engine::Random::InitState(7);
  for (int round = 0; round < 50; ++round) {
    scatter::Scatter(4, slots, order, targets);
    ASSERT_EQ(slots.size(), 12u);
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 12u);
    std::set<std::pair<float, float>> taken;
    for (const Vector3& t : targets) taken.insert({t.x, t.y});
    EXPECT_EQ(taken.size(), 4u);
  }
  EXPECT_EQ(slots[0], Vector3(-5.61f, 2.67f, 0));
  EXPECT_EQ(slots[5], Vector3(5.67f, 2.67f, 0));
  EXPECT_EQ(slots[6], Vector3(-5.61f, -2.84f, 0));
  EXPECT_EQ(slots[11], Vector3(5.67f, -2.84f, 0));
  scatter::Scatter(20, slots, order, targets);
  EXPECT_EQ(targets.size(), 12u);
}

TEST(LetterScatter, TheSwapsAreTheDrawnPairsInOrder) {
  std::vector<Vector3> slots, targets;
  std::vector<int> order;
  // Swap 0 with 11, then 3 with 3 (nothing), then ten swaps of 1 with 2 (an even number: nothing).
  engine::Random::Script({0, 11, 3, 3, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2});
  scatter::Scatter(3, slots, order, targets);
  EXPECT_EQ(order, (std::vector<int>{11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
  EXPECT_EQ(targets[0], slots[11]);
  EXPECT_EQ(targets[1], slots[1]);
}

TEST(LetterScatter, TheGlideArrivesTogetherAfterTheReciprocalOfItsSpeed) {
  engine::World world;
  std::vector<engine::Ref<engine::GameObject>> pieces = {engine::Ref(engine::GameObject::Create("A")),
                                                         engine::Ref(engine::GameObject::Create("B"))};
  const std::vector<Vector3> from = {{0, 0, 0}, {1, 1, 0}};
  const std::vector<Vector3> to = {{4, 0, 0}, {1, -3, 0}};
  float timer = 0;
  int frames = 0;
  while (!scatter::GlideStep(pieces, from, to, timer, 2.0f, 0.05f)) {
    ++frames;
    ASSERT_LT(frames, 100);
    if (frames == 5) {
      EXPECT_EQ(pieces[0]->transform().localPosition(), Vector3(2, 0, 0));  // t = 0.5
    }
  }
  EXPECT_EQ(frames, 9);  // the tenth frame reaches t = 1
  EXPECT_EQ(timer, 0.0f);
  EXPECT_EQ(pieces[1]->transform().localPosition(), Vector3(1, -3, 0));
  // A speed of 0 would never arrive: it lands at once.
  timer = 0;
  EXPECT_TRUE(scatter::GlideStep(pieces, to, from, timer, 0.0f, 0.02f));
  EXPECT_EQ(pieces[0]->transform().localPosition(), Vector3(0, 0, 0));
}

}  // namespace
