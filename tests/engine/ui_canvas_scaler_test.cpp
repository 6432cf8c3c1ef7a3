// The canvas scaler: the scale of a screen-space canvas for each mode against the screen size, the canvas rect it
// gives (screen / scale), elements anchored to the centre and to a corner following a changed screen, and the
// values it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// Builds one canvas with a scaler on the same object, for tests that set the screen size by hand.
// The World is a member and goes with the fixture, but the screen size is static state and has to
// be put back separately.
class CanvasScalerTest : public ::testing::Test {
 protected:
  CanvasScalerTest() {
    GameObject* go = GameObject::Create("Canvas");
    canvas = go->AddComponent<Canvas>();
    scaler = go->AddComponent<CanvasScaler>();
  }
  // Without the reset, a resolution set by one test would carry over into the next one in the same
  // process.
  ~CanvasScalerTest() override { Screen::Reset(); }

  // A rect under the canvas with equal anchors `anchor`, pivot `pivot`, size and anchoredPosition.
  RectTransform* Element(const char* name, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position) {
    GameObject* go = GameObject::Create(name);
    RectTransform* rt = EnsureRectTransform(*go);
    rt->SetParent(&canvas->transform(), false);
    // With both anchors at one point the rect does not stretch with the canvas: sizeDelta is its
    // whole size, and anchoredPosition is the offset of the pivot from that point, both in canvas
    // units.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  // The element's rect on the screen as (left, bottom, right, top) pixels of an overlay canvas.
  static Vector4 ScreenRect(const RectTransform& rt) {
    // Corner 0 is the bottom left and corner 2 the top right, so these two give all four edges of
    // an unrotated rect. On an overlay canvas, world units are screen pixels, so no camera is
    // needed.
    Vector3 corners[4];
    rt.GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  }

  World world;
  Canvas* canvas;
  CanvasScaler* scaler;
};

struct ScaleCase {
  const char* name;
  ScaleMode mode;
  ScreenMatchMode match;
  // Weight between the two ratios: 0 takes width / reference width, 1 takes height / reference
  // height.
  float matchWidthOrHeight;
  Vector2 reference;
  int width;
  int height;
  float scale;
};

// Adds the parameter to the shared fixture here, so the plain TEST_F cases below can use the same
// canvas without one.
class CanvasScale : public CanvasScalerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, ComesFromTheModeAndTheScreenAndSizesTheCanvas) {
  const ScaleCase& c = GetParam();
  Screen::SetResolution(c.width, c.height);
  scaler->SetUiScaleMode(c.mode);
  scaler->SetScreenMatchMode(c.match);
  scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
  scaler->SetReferenceResolution(c.reference);
  // The settings and the new resolution are all in place before this frame, which gives the canvas
  // its chance to take up the new scale and size before they are read.
  world.StepFrames(1, kFrame);
  EXPECT_NEAR(scaler->CurrentScale(), c.scale, 1e-4f);
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  // The rect is measured in canvas units, not pixels: 2400 x 1080 at scale 1.25 gives 1920 x 864.
  const Rect rect = canvas->rectTransform().rect();
  EXPECT_NEAR(rect.width, static_cast<float>(c.width) / c.scale, 0.01f);
  EXPECT_NEAR(rect.height, static_cast<float>(c.height) / c.scale, 0.01f);
  EXPECT_NEAR(canvas->rectTransform().localScale().x, c.scale, 1e-4f) << "the rect fills the screen";
}

constexpr ScaleMode kConstant = ScaleMode::ConstantPixelSize;
constexpr ScaleMode kWithScreen = ScaleMode::ScaleWithScreenSize;
constexpr ScreenMatchMode kMatch = ScreenMatchMode::MatchWidthOrHeight;

// Expand takes the smaller ratio, Shrink the larger. For 2400 x 1080 against 1440 x 1080 the
// ratios are 1.6667 and 1, so Expand gives 1 and Shrink 1.6667. At 2048 x 1536 both ratios are
// 1.4222. A reference width of 0 is read as 1, which avoids a division by zero and gives 640 / 1 =
// 640.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScale,
    ::testing::Values(
        ScaleCase{"ConstantIgnoresTheScreen", kConstant, kMatch, 0.0f, {800, 600}, 2400, 1080, 1.0f},
        ScaleCase{"MatchWidth", kWithScreen, kMatch, 0.0f, {1920, 1080}, 2400, 1080, 1.25f},
        ScaleCase{"MatchHeight", kWithScreen, kMatch, 1.0f, {1920, 1080}, 2400, 1080, 1.0f},
        // Halfway blends in log space: sqrt(2 x 0.5) = 1, not the mean 1.25.
        ScaleCase{"MatchHalfwayIsTheGeometricMean", kWithScreen, kMatch, 0.5f, {1000, 1000}, 2000, 500, 1.0f},
        ScaleCase{"ExpandTakesTheSmallerRatio", kWithScreen, ScreenMatchMode::Expand, 0.0f, {1440, 1080}, 2048,
                  1536, 2048.0f / 1440.0f},
        ScaleCase{"ExpandOnAWideScreen", kWithScreen, ScreenMatchMode::Expand, 0.0f, {1440, 1080}, 2400, 1080, 1.0f},
        ScaleCase{"ExpandOnASmallScreen", kWithScreen, ScreenMatchMode::Expand, 0.0f, {1440, 1080}, 1280, 720,
                  720.0f / 1080.0f},
        ScaleCase{"ShrinkTakesTheLargerRatio", kWithScreen, ScreenMatchMode::Shrink, 0.0f, {1440, 1080}, 2400, 1080,
                  2400.0f / 1440.0f},
        ScaleCase{"AReferenceOfZeroCountsAsOne", kWithScreen, kMatch, 0.0f, {0, 1080}, 640, 480, 640.0f}),
    [](const ::testing::TestParamInfo<ScaleCase>& param) { return std::string(param.param.name); });

TEST_F(CanvasScalerTest, CentredAndCornerElementsFollowAChangedScreen) {
  scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(ScreenMatchMode::Expand);
  scaler->SetReferenceResolution({1440, 1080});
  // Expand never leaves the canvas smaller than the reference in either direction, so an element
  // 1400 wide fits inside the 1440 on each screen tried.
  RectTransform* centred = Element("Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {1400, 100}, {0, 0});
  RectTransform* corner = Element("Corner", {1, 0}, {1, 0}, {200, 100}, {-30, 30});

  struct Step {
    int width;
    int height;
    Vector4 centred;  // left, bottom, right, top in pixels
    Vector4 corner;
  };
  // At 1280 x 720 the scale is min(0.8889, 0.6667) = 0.6667. The centred element is then 933.33
  // pixels wide, from 640 - 466.67 = 173.33, and the corner's inset of 30 units shrinks to 20
  // pixels.
  for (const Step& step : {Step{1920, 1080, {260, 490, 1660, 590}, {1690, 30, 1890, 130}},
                           Step{2048, 1536, {28.4444f, 696.8889f, 2019.5556f, 839.1111f},
                                {1720.8889f, 42.6667f, 2005.3333f, 184.8889f}},
                           Step{1280, 720, {173.3333f, 326.6667f, 1106.6667f, 393.3333f},
                                {1126.6667f, 20, 1260, 86.6667f}}}) {
    SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
    // The same two elements live through all the steps, so this tests a layout that is updated,
    // not one built afresh for each size.
    Screen::SetResolution(step.width, step.height);
    world.StepFrames(1, kFrame);
    const Vector4 c = ScreenRect(*centred);
    const Vector4 k = ScreenRect(*corner);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(c[i], step.centred[i], 0.01f) << "centred, edge " << i;
      EXPECT_NEAR(k[i], step.corner[i], 0.01f) << "corner, edge " << i;
    }
  }
}

TEST_F(CanvasScalerTest, BadValuesAreRefusedOrClamped) {
  LogCapture log;
  scaler->SetScaleFactor(2.0f);
  scaler->SetScaleFactor(0.0f);
  // NaN needs its own case because it compares false with everything, so a test for "0 or less"
  // alone would let it in. After both refusals the earlier 2 must still be there.
  scaler->SetScaleFactor(std::nanf(""));
  EXPECT_EQ(scaler->scaleFactor(), 2.0f);
  EXPECT_TRUE(log.Contains("CanvasScaler.scaleFactor must be above 0"));
  // Unlike the scale factor, this value is clamped into 0 to 1 and not refused: 3 becomes 1 and -1
  // becomes 0.
  scaler->SetMatchWidthOrHeight(3.0f);
  EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
  scaler->SetMatchWidthOrHeight(-1.0f);
  EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f);
  scaler->SetReferencePixelsPerUnit(-5.0f);
  EXPECT_EQ(scaler->referencePixelsPerUnit(), 100.0f);

  // A disabled scaler leaves the canvas's own factor in use.
  canvas->SetScaleFactor(0.5f);
  // The scaler's 2 wins while it is enabled, yet the canvas still stores the 0.5 just set.
  // Disabling the scaler brings it out at once, with no frame stepped in between.
  EXPECT_EQ(canvas->scaleFactor(), 2.0f);
  scaler->SetEnabled(false);
  EXPECT_EQ(canvas->scaleFactor(), 0.5f);
}

}  // namespace
