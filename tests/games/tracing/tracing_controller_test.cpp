// The tracing controllers end to end in a small world: touches on markers in order, fill and completion, the
// callback order over a compound, a lift or a leaving finger as one mistake with the fill running back, the
// marker-before-area rule, the reverse rule at item creation, the demonstration hand's timing, duplicates, and the
// sample handler's pen.
#include "games/tracing/controller/custom_tracing_controller.h"
#include "games/tracing/sample/sample_tracing.h"

#include "engine/physics/physics2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "games/tracing/maths/fill_rules.h"
#include "games/tracing/support/letter_json.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// A letter-journey game that only records: the Custom layer with itself as handler and play-space source.
class JourneyProbe : public CustomTracingController<JourneyProbe>, public ITracingHandler, public ITraceScript {
  ENGINE_COMPONENT(JourneyProbe, CustomTracingController<JourneyProbe>)

 public:
  // Each callback appends its name and index to one list, so a single comparison checks the order,
  // the count and the absence of other callbacks.
  void EndTracing() override { calls.push_back("End"); }
  void MistakeTracing() override { calls.push_back("Mistake"); }
  void CompleteTracedLetter(int i) override { calls.push_back("Letter " + std::to_string(i)); }
  void CompleteTracedPartOfLetter(int i) override { calls.push_back("Part " + std::to_string(i)); }

  void Update_playSpace(TraceInfos* info) override { playSpaces.push_back(info); }
  int SpaceIndex() const override { return space; }
  int PathsCount() const override { return screens; }
  int WhereToGoNext() const override { return g; }
  int WhereTogo() const override { return w; }
  engine::Animator* CharacterAnimator() const override { return nullptr; }
  void SetIgonreInput(bool) override {}
  void SetShouldMigrate(bool) override {}

  std::vector<std::string> calls;
  std::vector<TraceInfos*> playSpaces;
  // The answers the controller gets through ITraceScript. A value that matters to the creation of
  // the first letter, such as g, must be set before the first frame, because the item is made when
  // the controller starts.
  int space = 1, screens = 4, g = 0, w = 0;

 protected:
  void Start() override {
    // When the base start refuses, the probe stops here and does not register itself as the
    // handler.
    if (!StartFromChild()) return;
    SetRefrence(this);
  }
  void Update() override { CustomTracingController::Update(); }
};

// A stroke of three markers at x -2, 0 and 2. Its area is 5 by 1 around the row, so it reaches
// half a unit beyond the outer markers and half a unit above and below; rows two units apart
// therefore do not overlap.
StrokeSpec Row(const std::string& name, float y, std::string fill = "Linear") {
  StrokeSpec s{name, std::move(fill), {{-2, y, 0}, {0, y, 0}, {2, y, 0}}};
  s.areaCentre = {0, y};
  s.areaSize = {5.0f, 1.0f};
  return s;
}

// A stroke that one touch completes: a single marker and, as areaSize keeps its zero default, no
// area collider.
StrokeSpec Dot(const std::string& name, Vector3 at) {
  StrokeSpec s{name, "Point", {at}};
  s.secondNumber = false;
  return s;
}

// A level of one letter with one three-marker row at y 0, played by the controller type.
LevelSpec OneRow(const char* controller) {
  LevelSpec level;
  level.templates = {ShapeTemplate(ShapeSpec{"Letter", {Row("Path-1-2", 0)}})};
  level.controller = controller;
  return level;
}

class TracingControllerTest : public ::testing::Test {
 protected:
  GameObject* Level(LevelSpec level) {
    GameObject* root = w.Build(LevelPackage(level));
    w.Frames(2);  // the controller starts and creates the item; the item's components start
    return root;
  }
  // Presses the first point and moves through the rest, one frame for each, and leaves the finger
  // down so that the caller decides when to lift. The list must not be empty.
  void Trace(const std::vector<Vector3>& points) {
    w.Down(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) w.Move(points[i]);
  }
  // Points on a horizontal line, both ends included; the defaults give nine, from -2 to 2. The
  // small tolerance keeps the last point when the repeated additions round slightly above the end.
  static std::vector<Vector3> Along(float y, float from = -2, float to = 2, float step = 0.5f) {
    std::vector<Vector3> out;
    for (float x = from; x <= to + 1e-4f; x += step) out.push_back({x, y, 0});
    return out;
  }
  TracingPath* Stroke(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go != nullptr ? go->GetComponent<TracingPath>() : nullptr;
  }

  TracingWorld w;
};

TEST_F(TracingControllerTest, TheSampleHandlerPaintsBlueTurnsRedAfterAMistakeAndBlueAgainAfterAStroke) {
  LevelSpec level;
  level.templates = {ShapeTemplate(ShapeSpec{"Letter", {Row("Path-1-2", 2), Row("Path-2-3", 0), Row("Path-3-4", -2)}})};
  level.controller = "SampleTracing";
  Level(level);
  auto* game = GameObject::Find("Game")->GetComponent<SampleTracing>();
  ASSERT_TRUE(game->isRunning);
  TracingPath* first = Stroke("ShapeParent/Letter/Path-1-2");
  TracingPath* second = Stroke("ShapeParent/Letter/Path-2-3");
  TracingPath* third = Stroke("ShapeParent/Letter/Path-3-4");
  ASSERT_NE(first, nullptr);

  Trace(Along(2));
  EXPECT_TRUE(first->completed);
  EXPECT_EQ(first->fillImage.Get()->color(), (engine::Color{0, 0, 1, 1}));
  w.Up();

  // The points -2 to 0 pass the first two of the three markers, so the zero checked after the lift
  // is a real reset and not a stroke that never began.
  Trace(Along(0, -2, 0));  // half-way, then lift
  w.Up();
  EXPECT_EQ(second->tracedPoints, 0);
  EXPECT_EQ(game->PencilColor[0], (engine::Color{1, 0, 0, 1}));
  Trace(Along(0));
  EXPECT_TRUE(second->completed);
  EXPECT_EQ(second->fillImage.Get()->color(), (engine::Color{1, 0, 0, 1})) << "the pen after the mistake";
  w.Up();
  Trace(Along(-2));
  EXPECT_EQ(third->fillImage.Get()->color(), (engine::Color{0, 0, 1, 1})) << "blue again after a stroke";
  EXPECT_TRUE(third->completed);
  EXPECT_TRUE(game->shape.Get()->completed);
  EXPECT_TRUE(game->allDone);
}

TEST_F(TracingControllerTest, ALiftCountsOneMistakeAndTheFillRunsBack) {
  Level(OneRow("JourneyProbe"));
  auto* game = GameObject::Find("Game")->GetComponent<JourneyProbe>();
  TracingPath* stroke = Stroke("ShapeParent/Letter/Path-1-2");
  // The finger passes the markers at -2 and 0 and stops at 1, short of the marker at 2. The fill
  // follows the finger and not the marker count: 3 of 4 units is 0.75.
  Trace(Along(0, -2, 1));
  EXPECT_EQ(stroke->tracedPoints, 2);
  EXPECT_NEAR(stroke->FillAmount(), 0.75f, 1e-4f);
  w.Up();
  EXPECT_EQ(game->calls, (std::vector<std::string>{"Mistake"}));
  EXPECT_EQ(stroke->tracedPoints, 0);
  const Curve* curve = stroke->curve.Get();
  // After the reset only the first marker is active again, so the stroke has to be restarted from
  // its beginning.
  EXPECT_TRUE(curve->points[0].Get()->gameObject().activeSelf());
  EXPECT_FALSE(curve->points[1].Get()->gameObject().activeSelf());
  EXPECT_FALSE(curve->points[2].Get()->gameObject().activeSelf());
  const float before = stroke->FillAmount();
  // The fill is expected to shrink over several frames instead of jumping to zero: lower after
  // five frames, and exactly zero after a further second.
  w.Frames(5);
  EXPECT_LT(stroke->FillAmount(), before);
  w.Frames(60);
  EXPECT_EQ(stroke->FillAmount(), 0.0f);
  w.Up();
  EXPECT_EQ(game->calls.size(), 1u) << "a lift without an active stroke is no mistake";
}

TEST_F(TracingControllerTest, LeavingTheStrokeAreaWithTheLimitOnIsAMistakeWithoutALift) {
  Level(OneRow("JourneyProbe"));
  auto* game = GameObject::Find("Game")->GetComponent<JourneyProbe>();
  // The area spans y -0.5 to 0.5, so the last point at y 3 is well outside it. Up() is not called,
  // which leaves the exit as the only possible cause of the mistake.
  Trace({{-2, 0, 0}, {-1, 0, 0}, {-1, 3, 0}});
  EXPECT_EQ(game->calls, (std::vector<std::string>{"Mistake"}));
  EXPECT_EQ(Stroke("ShapeParent/Letter/Path-1-2")->tracedPoints, 0);
}

TEST_F(TracingControllerTest, AMarkerWinsOverTheStrokeAreaThatTheEnginePickWouldChoose) {
  Level(OneRow("JourneyProbe"));
  GameObject* area = GameObject::Find("ShapeParent/Letter/Path-1-2/Area");
  // The higher sorting order puts the area in front of the marker for the engine's own pick. The
  // assertion below proves that it does; without it the test could pass merely because the marker
  // was picked anyway.
  area->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(10);
  ASSERT_TRUE(engine::Physics2D::OverlapPoint({-2, 0})->CompareTag("Collider"));
  w.Down({-2, 0, 0});
  EXPECT_EQ(Stroke("ShapeParent/Letter/Path-1-2")->tracedPoints, 1);
}

TEST_F(TracingControllerTest, ARadialStrokeWaitsForTheCompleteOffsetAndFollowsTheFingerBack) {
  // Four markers on a circle of radius 2, clockwise from the top: top, right, bottom, left. The
  // area size stays zero, so this stroke has no area collider.
  StrokeSpec ring{"Path-1-2", "Radial", {{0, 2, 0}, {2, 0, 0}, {0, -2, 0}, {-2, 0, 0}}, "Radial360", 2, true};
  LevelSpec level;
  level.templates = {ShapeTemplate(ShapeSpec{"Letter", {ring}})};
  level.controller = "JourneyProbe";
  level.controllerFields = {{"quarterRestriction", false}};
  level.enableTracingLimit = false;
  Level(level);
  auto* game = GameObject::Find("Game")->GetComponent<JourneyProbe>();
  TracingPath* stroke = Stroke("ShapeParent/Letter/Path-1-2");
  // The last marker lies at 270 degrees, a fill of 0.75. All four markers are then traced while
  // the stroke is still open, so from here on the fill alone decides its completion.
  Trace({{0, 2, 0}, {2, 0, 0}, {0, -2, 0}, {-2, 0, 0}});
  ASSERT_EQ(stroke->tracedPoints, 4);
  const Vector3 c = stroke->curve.Get()->centroid;
  // The inverse of the radial fill: a fraction of the turn, measured clockwise from the top,
  // becomes a point around the centroid. Sine therefore gives x and cosine y; 0.5 is 180 degrees,
  // the point 1.5 straight below the centre. Only the angle counts for the fill, so the radius
  // need not match the markers'.
  auto at = [&](float fill) {
    const float a = fill * 360.0f / tracing::kDegrees;
    return Vector3{c.x + 1.5f * std::sin(a), c.y + 1.5f * std::cos(a), 0};
  };
  w.Move(at(0.84f));
  EXPECT_NEAR(game->fillAmount, 0.84f, 1e-3f);
  EXPECT_FALSE(stroke->completed);
  w.Move(at(0.5f));
  EXPECT_NEAR(game->fillAmount, 0.5f, 1e-3f) << "moving back lowers the fill";
  // Slightly above 0.85, so that rounding on the way through pixels and angles cannot leave the
  // fill just under the threshold.
  w.Move(at(0.8505f));
  EXPECT_TRUE(stroke->completed);
  w.Frames(60);
  EXPECT_FLOAT_EQ(stroke->FillAmount(), 1.0f) << "it fills itself";
  EXPECT_EQ(game->calls, (std::vector<std::string>{"Part 0", "Letter 0", "End"}));
}

TEST_F(TracingControllerTest, ACompoundOfTwoByTwoStrokesReportsInOrderAndTheHandRestartsOnTheSecond) {
  LevelSpec level;
  level.templates = {CompoundTemplate(
      "Compound", {ShapeSpec{"First", {Dot("Path-1-1", {-3, 1, 0}), Dot("Path-2-2", {-1, 1, 0})}},
                   ShapeSpec{"Second", {Dot("Path-1-1", {1, -1, 0}), Dot("Path-2-2", {3, -1, 0})}}})};
  level.controller = "JourneyProbe";
  level.enableTracingLimit = false;
  Level(level);
  auto* game = GameObject::Find("Game")->GetComponent<JourneyProbe>();
  auto* hand = GameObject::Find("TracingHand")->GetComponent<PathObjectMove>();
  w.Frames(30);
  EXPECT_TRUE(hand->isRunning) << "0.5 s after the item was made";

  w.Down({-3, 1, 0});
  w.Up();
  // This touch must leave no trace in the calls: neither a part nor a mistake.
  w.Down({1, -1, 0});  // the second shape's markers are hidden until the first is done
  w.Up();
  EXPECT_EQ(game->calls, (std::vector<std::string>{"Part 0"}));
  w.Down({-1, 1, 0});
  EXPECT_EQ(game->calls, (std::vector<std::string>{"Part 0", "Part 1", "Letter 0"}));
  EXPECT_EQ(game->shape.Get()->gameObject().name(), "Second");
  EXPECT_FALSE(hand->isRunning);
  // The Down() above already stepped the frame that completed the first shape. These 58 frames
  // stay just under one second after it, and the three that follow pass it, so the delay is pinned
  // from both sides.
  w.Frames(58);
  EXPECT_FALSE(hand->isRunning);
  w.Frames(3);
  EXPECT_TRUE(hand->isRunning) << "1.0 s later on the second shape";
  EXPECT_EQ(hand->curve.Get(), Stroke("ShapeParent/Compound/Second/Path-1-1")->curve.Get());
  // The finger was still down from the touch that finished the first shape. Lifting it adds no
  // "Mistake", because that stroke was already complete.
  w.Up();
  w.Down({1, -1, 0});
  w.Up();
  w.Down({3, -1, 0});
  // The part index starts again at 0 in each shape, while the letter index counts the shapes of
  // the compound. "End" comes once, after the last letter.
  EXPECT_EQ(game->calls,
            (std::vector<std::string>{"Part 0", "Part 1", "Letter 0", "Part 0", "Part 1", "Letter 1", "End"}));
  EXPECT_TRUE(game->allDone);
  EXPECT_EQ(game->index, 0);
}

TEST_F(TracingControllerTest, TheReverseRuleRunsForEveryNewLetterAndMaySwapItsPasses) {
  nlohmann::json letter = CompoundTemplate("Compound", {ShapeSpec{"First", {Dot("Path-1-1", {-3, 1, 0})}},
                                                        ShapeSpec{"Second", {Dot("Path-1-1", {3, 1, 0})}}});
  // Turns the plain compound into a journey letter: a TraceInfos on the root that marks it as a
  // vertical double trace, and an inactive extra child.
  letter["components"].push_back({{"type", "TraceInfos"}, {"fields", {{"mode", "Vertical"}}}});
  letter["children"].push_back({{"name", "Badkonak"}, {"active", false}});
  LevelSpec level;
  level.templates = {letter};
  level.controller = "JourneyProbe";
  // Built without the Level() helper, which would step two frames at once: g has to be in place
  // before the controller starts and creates the first letter.
  GameObject* root = w.Build(LevelPackage(level));
  auto* game = root->transform().Find("Game")->gameObject().GetComponent<JourneyProbe>();
  game->g = 0;  // vertical, g 0: the passes swap, no reverse
  w.Frames(2);
  auto* compound = GameObject::Find("ShapeParent/Compound")->GetComponent<CompoundShape>();
  EXPECT_EQ(compound->shapes[0].Get()->gameObject().name(), "Second");
  EXPECT_FALSE(game->reverse);
  ASSERT_EQ(game->playSpaces.size(), 1u);
  EXPECT_EQ(game->playSpaces[0], game->traceInfo.Get());
  EXPECT_EQ(game->traceInfo.Get()->howManyTrace, 2);

  game->g = 2;  // vertical, g 2: reverse, passes kept
  // Together with the letter made at the start these two calls make three, which gives
  // ClearShapes() two older ones to remove and the newest to keep.
  game->CreateShape();
  game->CreateShape();
  EXPECT_TRUE(game->reverse);
  EXPECT_EQ(game->shapes.size(), 3u);
  game->ClearShapes();
  // The destroyed letters are looked for only after a frame has passed.
  w.Frames();
  EXPECT_EQ(game->shapes.size(), 1u);
  EXPECT_EQ(game->shapes[0].Get(), game->newestItem.Get());
  int compounds = 0;
  for (auto* c : engine::Object::FindObjectsOfType<CompoundShape>(true)) compounds += c != nullptr ? 1 : 0;
  EXPECT_EQ(compounds, 1) << "the two older letters are gone";
}

TEST_F(TracingControllerTest, ADuplicateControllerRemovesItselfAndDoesNothingMore) {
  Level(OneRow("SampleTracing"));
  GameObject* copy = GameObject::Create("Copy");
  // The duplicate is expected to destroy its own object, after which the raw pointers dangle. The
  // Ref reads as null then, so it can still be asked.
  const engine::Ref<GameObject> copyRef(copy);
  auto* duplicate = copy->AddComponent<SampleTracing>();
  w.Frames(2);
  EXPECT_EQ(copyRef.Get(), nullptr);
  EXPECT_EQ(SampleTracing::Instance(), GameObject::Find("Game")->GetComponent<SampleTracing>());
  (void)duplicate;
  EXPECT_EQ(engine::Object::FindObjectsOfType<Shape>().size(), 1u) << "no second item was made";
}

TEST_F(TracingControllerTest, BadSetUpIsReportedAndCreatesNothing) {
  LevelSpec level;
  // Three records of which only the first has a template; the ids count from 0, so selecting 1
  // picks the first empty one.
  level.templates = {ShapeTemplate(ShapeSpec{"Letter", {Row("Path-1-2", 0)}}), nullptr, nullptr};
  level.controller = "JourneyProbe";
  Level(level);
  auto* game = GameObject::Find("Game")->GetComponent<JourneyProbe>();
  ShapesManager::Shape::selectedShapeID = 1;  // the record left without a template
  game->CreateShape();
  EXPECT_TRUE(w.log.Contains("catalogue item 1 has no template"));
  // The reference is static and outlives this test, so it is put back at the end; later tests look
  // up the manager by that name.
  ShapesManager::shapesManagerReference.clear();
  game->Init();
  EXPECT_TRUE(w.log.Contains("You have to start the game from the <b>Main</b> scene"));
  ShapesManager::shapesManagerReference = "SShapesManager";
}

// distance is how far above the last marker the finger ends, and completes is whether the given
// controller accepts that as the end of the stroke.
struct LineCase {
  const char* controller;
  float distance;
  bool completes;
};

// The shared fixture is a plain Test, so the parameter interface is added beside it.
class LineModeTest : public TracingControllerTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineModeTest, TheCompletionDistanceOfEachLayer) {
  const LineCase& c = GetParam();
  StrokeSpec wide = Row("Path-1-2", 0);
  wide.markerRadius = 3.5f;  // the last marker can be touched 2.9 away from its centre
  LevelSpec level;
  level.templates = {ShapeTemplate(ShapeSpec{"Letter", {wide}})};
  level.controller = c.controller;
  level.enableTracingLimit = false;
  Level(level);
  auto* game = GameObject::Find("Game")->GetComponent<TracingControllerCore>();
  // Switches from filling to line drawing, where the finger's distance from the last marker
  // decides completion in place of a fill amount.
  game->SetTracingMode(true);
  // The finger ends exactly c.distance above the marker at x 2, still inside its radius of 3.5.
  // All three markers are therefore traced in every case, and the result depends on the distance
  // limit alone.
  Trace({{-2, 0, 0}, {0, 0, 0}, {2, c.distance, 0}});
  TracingPath* stroke = Stroke("ShapeParent/Letter/Path-1-2");
  ASSERT_EQ(stroke->tracedPoints, 3);
  EXPECT_EQ(stroke->completed, c.completes);
}

// The same 2.9 completes a stroke in the probe's layer and not in the sample's, so the two limits
// differ: the sample's lies between 0.4 and 2.9, the probe's is not below 2.9.
INSTANTIATE_TEST_SUITE_P(Layers, LineModeTest,
                         ::testing::Values(LineCase{"JourneyProbe", 2.9f, true},
                                           LineCase{"SampleTracing", 2.9f, false},
                                           LineCase{"SampleTracing", 0.4f, true}));

}  // namespace
