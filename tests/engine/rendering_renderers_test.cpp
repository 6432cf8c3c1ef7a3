// Rendering data: sprite renderer bounds through the transform, line renderer points / widths / colours /
// bounds, shared materials, and gradient evaluation.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/rendering/gradient.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/sprite_renderer.h"

namespace {

using engine::Bounds;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Compares with an absolute tolerance per component, loose enough for expected values rounded to
// five decimals, such as 0.35355 for a quarter of the square root of 2. The label goes into the
// message because a failure points at these lines, not at the caller.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << ".x";
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << ".y";
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what << ".z";
}

// Takes no label, so a two-argument call with braces resolves here and a three-argument one
// resolves to the vector overload. Alpha is compared as well, which the gradient cases depend on.
void ExpectNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << "r";
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << "g";
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << "b";
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << "a";
}

// 200 x 100 pixels at 100 per unit, pivot at the bottom centre: local x -1..1, y 0..1.
engine::SpriteRef WideSprite() {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "wide";
  // Pixels per unit is not set here, so the expected bounds rest on the default for a new sprite:
  // 200 pixels must come out as 2 units.
  sprite->width = 200;
  sprite->height = 100;
  sprite->pivot = {0.5f, 0.0f};
  return sprite;
}

// One row of the table: the parent's placement, the child's local placement, the renderer's
// settings and the bounds they must give.
struct BoundsCase {
  const char* name;
  Vector3 parentPosition;
  Vector3 parentScale;
  Vector3 position;      // local, under the parent
  float rotationZ;       // local degrees
  Vector3 scale;         // local
  bool flipX, flipY;
  bool sliced;           // Sliced over 4 x 2
  bool hasSprite;
  // In world space. Extents are half sizes and stay positive under a mirroring scale: x scale -2
  // on a half width of 1 gives 2.
  Vector3 center, extents;
};

class SpriteBounds : public testing::TestWithParam<BoundsCase> {
 protected:
  engine::World world;
};

// Builds a parent and child from the row, sets up the renderer and reads the bounds once at the
// end, so the result must reflect every setter called before.
TEST_P(SpriteBounds, FollowTheTransform) {
  const BoundsCase& c = GetParam();
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->transform().SetPosition(c.parentPosition);
  parent->transform().SetLocalScale(c.parentScale);
  engine::GameObject* go = engine::GameObject::Create("Picture");
  go->transform().SetParent(&parent->transform(), false);
  // The local values are written after parenting, so they are relative to the parent whatever the
  // parenting did to the transform.
  go->transform().SetLocalPosition(c.position);
  go->transform().SetLocalEulerAngles({0, 0, c.rotationZ});
  go->transform().SetLocalScale(c.scale);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  if (c.sliced) renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
  if (c.hasSprite) renderer->SetSprite(WideSprite());
  // Set after the draw mode and the sprite, so 4 x 2 is the last size written before the bounds
  // are read.
  if (c.sliced) renderer->SetSize({4, 2});
  renderer->SetFlipX(c.flipX);
  renderer->SetFlipY(c.flipY);

  const Bounds b = renderer->bounds();
  ExpectNear(b.center, c.center, "center");
  ExpectNear(b.extents, c.extents, "extents");
}

const Vector3 kOne{1, 1, 1};

// Rotation turns the box first and the parent's scale acts on the result. ParentMirrorAndRotation:
// x -1..1, y 0..1 turned by 90 degrees is x -1..0, y -1..1; scale (1, -2) makes y -2..2 and the
// parent's position moves x to 0..1, so center (0.5, 0) and extents (0.5, 2). Rotated45 has
// extents (1 + 0.5) * 0.70711 = 1.06066 on both axes. FlipY and a negative y scale cancel each
// other. SlicedSize keeps the sprite's pivot, so y runs 0..2. NoSprite collapses to a point at the
// object's position.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBounds,
    testing::Values(
        BoundsCase{"Plain", {}, kOne, {3, 4, 0}, 0, kOne, false, false, false, true, {3, 4.5f, 0}, {1, 0.5f, 0}},
        BoundsCase{"Rotated90", {}, kOne, {}, 90, kOne, false, false, false, true, {-0.5f, 0, 0}, {0.5f, 1, 0}},
        BoundsCase{"Rotated45", {}, kOne, {}, 45, kOne, false, false, false, true,
                   {-0.35355f, 0.35355f, 0}, {1.06066f, 1.06066f, 0}},
        BoundsCase{"MirroredX", {}, kOne, {}, 0, {-2, 1, 1}, false, false, false, true, {0, 0.5f, 0}, {2, 0.5f, 0}},
        BoundsCase{"MirroredY", {}, kOne, {}, 0, {1, -1, 1}, false, false, false, true, {0, -0.5f, 0}, {1, 0.5f, 0}},
        BoundsCase{"FlipY", {}, kOne, {}, 0, kOne, false, true, false, true, {0, -0.5f, 0}, {1, 0.5f, 0}},
        BoundsCase{"FlipYUnderMirror", {}, kOne, {}, 0, {1, -1, 1}, false, true, false, true, {0, 0.5f, 0},
                   {1, 0.5f, 0}},
        BoundsCase{"ParentMirrorAndRotation", {1, 0, 0}, {1, -2, 1}, {}, 90, kOne, false, false, false, true,
                   {0.5f, 0, 0}, {0.5f, 2, 0}},
        BoundsCase{"ZeroScale", {}, kOne, {2, 2, 0}, 0, {0, 1, 1}, false, false, false, true, {2, 2.5f, 0},
                   {0, 0.5f, 0}},
        BoundsCase{"SlicedSize", {}, kOne, {}, 0, kOne, true, false, true, true, {0, 1, 0}, {2, 1, 0}},
        BoundsCase{"NoSprite", {}, kOne, {3, 4, 0}, 30, {2, 2, 2}, false, false, false, false, {3, 4, 0}, {}}),
    [](const testing::TestParamInfo<BoundsCase>& c) { return std::string(c.param.name); });

// Covers two rules: assigning a material shares the object between renderers, and material()
// creates one where sharedMaterial() would report null.
TEST(Materials, AreSharedAndNeverNull) {
  engine::World world;
  auto river = std::make_shared<engine::Material>();
  river->name = "river";
  auto* a = engine::GameObject::Create("A")->AddComponent<engine::SpriteRenderer>();
  auto* b = engine::GameObject::Create("B")->AddComponent<engine::LineRenderer>();
  a->SetSharedMaterial(river);
  b->SetMaterial(river);
  // Written through one renderer and read through the other: this passes only if neither setter
  // nor material() makes a private copy.
  a->material()->textureOffset = {0.25f, 0};
  EXPECT_EQ(b->material().get(), river.get());
  EXPECT_FLOAT_EQ(b->sharedMaterial()->textureOffset.x, 0.25f);

  auto* bare = engine::GameObject::Create("C")->AddComponent<engine::LineRenderer>();
  // Must come before the first material() call, which fills the empty slot.
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
  const engine::MaterialRef& made = bare->material();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(bare->material().get(), made.get()) << "the default material is made once";
}

class Lines : public testing::Test {
 protected:
  // The constructor body runs after all members are initialised, so the world exists when the
  // object is created, and the nullptr initialiser cannot overwrite the pointer set here.
  Lines() { line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>(); }
  // Declared before the world, so it is constructed first and destroyed last, and spans the
  // world's whole life.
  engine::LogCapture log;
  engine::World world;
  engine::LineRenderer* line = nullptr;
};

TEST_F(Lines, PositionsAreIndexChecked) {
  line->SetPositionCount(2);
  line->SetPosition(1, {3, 4, 0});
  // With a count of 2 the valid indices are 0 and 1. Index 2 and index -1 are each dropped with
  // one message; writing past the end does not grow the line.
  line->SetPosition(2, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0), Vector3::zero);
  EXPECT_EQ(line->GetPosition(1), Vector3(3, 4, 0));
  // A read out of range returns zero and logs once, under its own method name, so the two counts
  // below stay separate.
  EXPECT_EQ(line->GetPosition(5), Vector3::zero);
  EXPECT_EQ(log.Count("LineRenderer.SetPosition"), 2) << log.Joined();
  EXPECT_EQ(log.Count("LineRenderer.GetPosition"), 1) << log.Joined();

  // A negative count is treated as 0. SetPositions then sets the count itself, so no
  // SetPositionCount(3) is needed first.
  line->SetPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);
  const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  line->SetPositions(points);
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(2), Vector3(1, 1, 0));
}

TEST_F(Lines, WidthsAndColoursAlongTheLine) {
  line->SetStartWidth(1);
  line->SetEndWidth(3);
  line->SetWidthMultiplier(0.5f);
  // Halfway between 1 and 3 is 2, times the multiplier 0.5 gives 1. Position 7 is clamped to the
  // end of the line: 3 * 0.5 = 1.5.
  EXPECT_FLOAT_EQ(line->GetWidthAt(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line->GetWidthAt(7), 1.5f);

  line->SetStartColor(Color(1, 0, 0, 0.5f));
  line->SetEndColor(Color::blue);
  ExpectNear(line->startColor(), Color(1, 0, 0, 0.5f));
  // Alpha is blended along with the colour: halfway from 0.5 to 1 is 0.75.
  ExpectNear(line->GetColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.75f));
  ExpectNear(line->endColor(), Color::blue);
  EXPECT_EQ(line->colorGradient().colorKeys.size(), 2u) << "the properties write the end keys, no new ones";

  // Replaces the two-key gradient with one built from empty lists; writing the end colour alone
  // must then change the start colour too.
  line->SetColorGradient(engine::Gradient({}, {}));
  line->SetEndColor(Color::green);
  SCOPED_TRACE("a single key is both ends");
  ExpectNear(line->startColor(), Color::green);
}

TEST_F(Lines, BoundsInWorldAndLocalSpace) {
  line->transform().SetPosition({10, 0, 0});
  line->SetStartWidth(0.2f);
  line->SetEndWidth(0.2f);
  const std::vector<Vector3> points{{0, 0, 0}, {2, 1, 0}};
  line->SetPositions(points);

  Bounds b = line->bounds();  // world space: the transform does not move the points
  ExpectNear(b.center, {1, 0.5f, 0}, "world center");
  // The points span 2 x 1, so the half sizes are 1 and 0.5; half the width, 0.1, is added on x and
  // y but not on z.
  ExpectNear(b.extents, {1.1f, 0.6f, 0}, "world extents");

  line->SetUseWorldSpace(false);
  b = line->bounds();
  // The points are now relative to the object at x = 10, so the center moves from 1 to 11.
  ExpectNear(b.center, {11, 0.5f, 0}, "local center");

  // Without points the bounds shrink to the object's position, and the line width adds nothing.
  line->SetPositionCount(0);
  b = line->bounds();
  ExpectNear(b.center, {10, 0, 0}, "empty center");
  ExpectNear(b.extents, {}, "empty extents");
}

// ---- gradient ------------------------------------------------------------------------------------------------

struct GradientCase {
  const char* name;
  engine::GradientMode mode;
  float t;
  Color expected;
};

// Needs no world: a gradient is a plain value that can be evaluated on its own.
class GradientEvaluate : public testing::TestWithParam<GradientCase> {};

// Colour keys listed out of order (blue at 1 before red at 0); alpha 0 until 0.25, 1 from 0.75.
TEST_P(GradientEvaluate, Table) {
  const GradientCase& c = GetParam();
  // Each key is a value followed by its time, so {1.0f, 0.75f} is alpha 1 at time 0.75. Colour and
  // alpha have separate key lists and are looked up independently.
  const engine::Gradient g({{Color::blue, 1.0f}, {Color::red, 0.0f}}, {{0.0f, 0.25f}, {1.0f, 0.75f}}, c.mode);
  ExpectNear(g.Evaluate(c.t), c.expected);
}

// Blend at 0.5 mixes red and blue equally, and alpha is (0.5 - 0.25) / (0.75 - 0.25) = 0.5. Fixed
// takes the first key at or after t without mixing: at 0.25 the colour is already the blue key at
// 1, while the alpha key sits exactly at 0.25 and still gives 0. Times outside 0..1 are clamped,
// and NaN gives the same result as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientEvaluate,
    testing::Values(GradientCase{"BlendStart", engine::GradientMode::Blend, 0.0f, {1, 0, 0, 0}},
                    GradientCase{"BlendQuarter", engine::GradientMode::Blend, 0.25f, {0.75f, 0, 0.25f, 0}},
                    GradientCase{"BlendMiddle", engine::GradientMode::Blend, 0.5f, {0.5f, 0, 0.5f, 0.5f}},
                    GradientCase{"BlendEnd", engine::GradientMode::Blend, 1.0f, {0, 0, 1, 1}},
                    GradientCase{"ClampedBelow", engine::GradientMode::Blend, -3.0f, {1, 0, 0, 0}},
                    GradientCase{"ClampedAbove", engine::GradientMode::Blend, 3.0f, {0, 0, 1, 1}},
                    GradientCase{"NotANumber", engine::GradientMode::Blend, std::nanf(""), {1, 0, 0, 0}},
                    GradientCase{"FixedAtKey", engine::GradientMode::Fixed, 0.0f, {1, 0, 0, 0}},
                    GradientCase{"FixedBetweenTakesLaterKey", engine::GradientMode::Fixed, 0.5f, {0, 0, 1, 1}},
                    GradientCase{"FixedAtAlphaKey", engine::GradientMode::Fixed, 0.25f, {0, 0, 1, 0}}),
    [](const testing::TestParamInfo<GradientCase>& c) { return std::string(c.param.name); });

TEST(Gradient, EmptyAndSingleKeys) {
  ExpectNear(engine::Gradient().Evaluate(0.3f), Color::white);
  ExpectNear(engine::Gradient({}, {}).Evaluate(0.3f), Color::white);
  // With one key in each list there is nothing to blend, so the result is the same before, at and
  // after the key's time.
  const engine::Gradient one({{Color(0.2f, 0.4f, 0.6f, 0.0f), 0.5f}}, {{0.3f, 0.9f}});
  for (float t : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(t);
    ExpectNear(one.Evaluate(t), Color(0.2f, 0.4f, 0.6f, 0.3f));  // a colour key's own alpha is ignored
  }
}

}  // namespace
