// The sample tracing package of content/: both letters traced with touches as a child would, through the package's
// own manager, hands and strokes.
#include "games/tracing/sample/sample_tracing.h"

#include "engine/content/package.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

class SampleTracingContentTest : public ::testing::Test {
 protected:
  // The package is loaded and instantiated before the frames run, and Game is looked up only
  // afterwards. A failed load is reported by EXPECT_NE, since the ASSERT macros return from their
  // function and cannot be used in a constructor.
  SampleTracingContentTest() {
    std::string error;
    package_ = engine::content::LoadPackageFile(KIDLEARN_CONTENT_DIR "/levels/tracing/sample-tracing.package.json", {},
                                                &error);
    EXPECT_NE(package_, nullptr) << error;
    if (package_ != nullptr) engine::content::InstantiatePackage(*package_);
    w.Frames(2);
    game = GameObject::Find("Game")->GetComponent<SampleTracing>();
  }
  // The path is relative to Shapes, such as "Be/Path-1-2". Null means that no such object stands
  // there now or that it has no TracingPath.
  TracingPath* Stroke(const std::string& path) {
    GameObject* go = GameObject::Find("Shapes/" + path);
    return go != nullptr ? go->GetComponent<TracingPath>() : nullptr;
  }
  // Presses at the first point, drags through the rest and lifts at the last. A list of one point
  // is a tap, which is how the dots are traced. The list must not be empty, because front() is
  // read at once.
  void Trace(const std::vector<Vector3>& points) {
    w.Down(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) w.Move(points[i]);
    w.Up();
  }
  // The bowl of Nun: from the right round the bottom to the left, radius 2.5 about (0, 0.5).
  static std::vector<Vector3> Bowl(float toDegrees) {
    std::vector<Vector3> out;
    // Steps of 7.5 degrees give 25 points for 180, both ends included.
    for (float a = 0; a <= toDegrees + 1e-3f; a += 7.5f) {
      const float r = a / 57.29578f;
      // The negated angle makes the finger go clockwise: 0 degrees is (2.5, 0.5), 90 is (0, -2)
      // and 180 is (-2.5, 0.5).
      out.push_back({2.5f * std::cos(-r), 0.5f + 2.5f * std::sin(-r), 0});
    }
    return out;
  }

  TracingWorld w;
  std::shared_ptr<const engine::content::LoadedPackage> package_;
  SampleTracing* game = nullptr;
};

TEST_F(SampleTracingContentTest, BeIsTracedStrokeByStrokeAndAMistakeTurnsThePenRed) {
  ASSERT_NE(game, nullptr);
  TracingPath* bowl = Stroke("Be/Path-1-2");
  TracingPath* dot = Stroke("Be/Path-3-3");
  ASSERT_NE(bowl, nullptr);
  std::vector<Vector3> half;
  // Lifting at x = 0, halfway along the stroke from 3 to -3, leaves it incomplete and counts as
  // the mistake.
  for (float x = 3; x >= 0; x -= 0.25f) half.push_back({x, 0.5f, 0});
  Trace(half);
  EXPECT_FALSE(bowl->completed);
  EXPECT_EQ(game->PencilColor[0], (engine::Color{1, 0, 0, 1}));
  std::vector<Vector3> whole;
  for (float x = 3; x >= -3; x -= 0.25f) whole.push_back({x, 0.5f, 0});
  Trace(whole);
  EXPECT_TRUE(bowl->completed);
  // The retry is filled with the red left by the mistake; the dot after it is blue, so the red
  // lasts only until a stroke is completed.
  EXPECT_EQ(bowl->fillImage.Get()->color(), (engine::Color{1, 0, 0, 1}));
  Trace({{-0.2f, -1.8f, 0}});
  EXPECT_TRUE(dot->completed);
  EXPECT_EQ(dot->fillImage.Get()->color(), (engine::Color{0, 0, 1, 1}));
  EXPECT_TRUE(game->allDone);
}

TEST_F(SampleTracingContentTest, NunIsTracedRoundItsBowlAndThenItsDot) {
  ASSERT_NE(game, nullptr);
  // The index is chosen first, because CreateShape takes no argument; the frames then let the
  // letter change before anything is looked up.
  game->SelectedShap(1);
  game->CreateShape();
  w.Frames(2);
  EXPECT_EQ(GameObject::Find("Shapes/Be"), nullptr) << "the previous letter is gone";
  TracingPath* bowl = Stroke("Nun/Path-1-2");
  ASSERT_NE(bowl, nullptr);
  Trace(Bowl(180));
  EXPECT_TRUE(bowl->completed) << "fill " << game->fillAmount << ", markers " << bowl->tracedPoints;
  Trace({{-0.4f, 1.85f, 0}});
  EXPECT_TRUE(Stroke("Nun/Path-3-3")->completed);
  EXPECT_TRUE(game->allDone);
}

}  // namespace
