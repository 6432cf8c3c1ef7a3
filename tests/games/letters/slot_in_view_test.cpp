// A bottom slot fitted to the view: a span moves the least that brings it inside, one already inside stays, and one
// wider than the view is centred on it.
#include "games/letters/complete_sentence/slot_in_view.h"

#include <gtest/gtest.h>

namespace {

TEST(SlotInView, ASpanMovesTheLeastThatBringsItInsideTheView) {
  struct Case {
    const char* what;
    float at, reachLeft, reachRight, low, high, kept;
  };
  const Case cases[] = {
      {"inside: stays", 3.44f, 0.4f, 0.4f, -5.9f, 5.9f, 3.44f},
      {"past the right side: in by its overhang", 5.67f, 0.48f, 0.48f, -5.9f, 5.9f, 5.42f},
      {"past the left side: in by its overhang", -5.61f, 0.5f, 0.3f, -5.9f, 5.9f, -5.4f},
      {"a lopsided span: its own right reach", 5.67f, 0.1f, 0.6f, -5.9f, 5.9f, 5.3f},
      {"wider than the view: centred on it", 5.67f, 7.0f, 7.0f, -5.9f, 5.9f, 0.0f},
      {"a view off the origin", 5.67f, 0.4f, 0.4f, 0.0f, 6.0f, 5.6f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(sentence::KeptBetween(c.at, c.reachLeft, c.reachRight, c.low, c.high), c.kept, 1e-5f) << c.what;
  }
}

}  // namespace
