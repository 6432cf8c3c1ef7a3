// The sun-and-shadow lab: the shadow pose and its limits, the start angle, the bounded caster draw, and the sun,
// the sliding object and the zoom in its package.
#include "engine/content/package.h"
#include "engine/input.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "games/science/shadow/shadow_lab.h"
#include "games/science/shadow/shadow_rules.h"
#include "games/science/support/science_lab.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
using science::shadow::PoseShadow;
using science::shadow::ShadowPose;

const ShadowPose kCurrent{{0, -1, 5}, {10, 4, 6}, {1, 0.3f, 1}};
const ShadowPose kRight{{-2, -1, 0}, {0, 24, 26}, {3, 0.5f, 1}};
const ShadowPose kLeft{{2, -0.5f, 0}, {0, -16, -14}, {2, 0.1f, 1}};

void ExpectNear(Vector3 a, Vector3 b) { EXPECT_LT(Vector3::Distance(a, b), 1e-4f) << a.x << " " << a.y << " " << a.z; }

TEST(ShadowPoseTest, HalfwayToTheRightMaxPose) {
  const auto pose = PoseShadow(26.5f, 53.0f, kCurrent, kRight, kLeft);
  ASSERT_TRUE(pose.has_value());
  ExpectNear(pose->position, {-1, -1, 0});
  ExpectNear(pose->scale, {2, 0.4f, 0});
  ExpectNear(pose->rotation, {10, 10, 10});  // half of (right-max - current), no current term
}

TEST(ShadowPoseTest, NearTheLeftMaxPoseTheZAngleTakesTheAbsoluteFraction) {
  const auto pose = PoseShadow(-52.9f, 53.0f, kCurrent, kRight, kLeft);
  ASSERT_TRUE(pose.has_value());
  const float g = 52.9f / 53.0f;
  ExpectNear(pose->position, {2 * g, -1 + 0.5f * g, 0});
  ExpectNear(pose->scale, {1 + g, 0.3f - 0.2f * g, 0});
  ExpectNear(pose->rotation, {10, -g * (-16 - 4), g * (-14 - 6)});
}

TEST(ShadowPoseTest, NoTiltOrNoLimitPosesNothing) {
  EXPECT_FALSE(PoseShadow(0.0f, 53.0f, kCurrent, kRight, kLeft).has_value());
  EXPECT_FALSE(PoseShadow(10.0f, 0.0f, kCurrent, kRight, kLeft).has_value());
}

TEST(ShadowStartTest, TheStartAngleWrapsPast360) {
  EXPECT_FLOAT_EQ(science::shadow::StartAngle(325.0f), 55.0f);  // a sun at -35
  EXPECT_FLOAT_EQ(science::shadow::StartAngle(10.0f), 100.0f);
  EXPECT_FLOAT_EQ(science::shadow::StartAngle(270.0f), 360.0f);
}

TEST(ShadowStartTest, TheCasterIsDrawnAgainOutsideTheBandButNotForever) {
  int draws = 0;
  const float outside = science::shadow::DrawCasterX([&] { return ++draws < 3 ? 0.5f : 4.0f; }, 0, 1, 1);
  EXPECT_FLOAT_EQ(outside, 4.0f);
  EXPECT_EQ(draws, 3);
  draws = 0;
  const float capped = science::shadow::DrawCasterX([&] { return 0.1f * static_cast<float>(++draws); }, 0, 10, 1);
  EXPECT_EQ(draws, science::shadow::kMaxCasterDraws);
  EXPECT_FLOAT_EQ(capped, 0.1f * science::shadow::kMaxCasterDraws);
}

class ShadowLabTest : public ::testing::Test {
 protected:
  ShadowLabTest() {
    ScienceLab<Memorize_ShadowGame_OnHandler> loaded("SunShadowLabGame");
    package_ = loaded.package;
    lab = loaded.lab;
    if (lab != nullptr) lab->SetActive(true);
    w.Frames(2);
  }
  GameObject* Find(const std::string& path) const { return GameObject::FindIncludingInactive("Lab/" + path); }
  Memorize_ShadowGame_Sun* Sun() const { return Find("Sky")->GetComponent<Memorize_ShadowGame_Sun>(); }
  float SunTilt() const {
    const float z = Find("Sky/SunPivot")->transform().eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
  // The screen point at `degrees` about the sun point, 200 pixels out.
  engine::Vector2 AtAngle(float degrees) const {
    const Vector3 pivot = w.camera->WorldToScreenPoint(Find("Sky/SunPivot")->transform().position());
    const float r = degrees / 57.29578f;
    return {pivot.x + 200.0f * std::cos(r), pivot.y + 200.0f * std::sin(r)};
  }

  TracingWorld w;
  std::shared_ptr<const engine::content::LoadedPackage> package_;
  GameObject* lab = nullptr;
};

TEST_F(ShadowLabTest, StartPlacesTheSunInItsRangeAndTheCasterBesideTheReceiver) {
  ASSERT_NE(lab, nullptr);
  EXPECT_GE(SunTilt(), -35.0f - 1e-3f);
  EXPECT_LE(SunTilt(), 34.0f + 1e-3f);
  EXPECT_NEAR(Sun()->angle, SunTilt() + 90.0f, 1e-3f);
  const float casterX = Find("Tree")->transform().position().x;
  const float receiverX = Find("Wall")->transform().position().x;
  EXPECT_FALSE(casterX > receiverX - 1.5f && casterX < receiverX + 1.5f);
  EXPECT_FLOAT_EQ(Find("Tree")->transform().position().y, -3.0f);
  EXPECT_FLOAT_EQ(Find("Tree/Shadow")->transform().localPosition().z, 0.0f);
  EXPECT_FLOAT_EQ(Find("Tree/Shadow")->transform().localScale().z, 0.0f);
}

TEST_F(ShadowLabTest, TheDraggedSunTurnsOnlyWithinItsLimitAndTheShadowFollows) {
  const Vector3 sunAt = w.camera->WorldToScreenPoint(Find("Sky/SunPivot/Sun")->transform().position());
  engine::Input::InjectTouchDown(0, {sunAt.x, sunAt.y});
  w.Frames();
  engine::Input::InjectTouchMove(0, AtAngle(116.5f));  // a = 26.5: halfway to the right-max pose
  w.Frames();
  EXPECT_NEAR(SunTilt(), 26.5f, 1e-2f);
  EXPECT_NEAR(Find("Tree/Shadow")->transform().localPosition().x, 0.5f, 1e-3f);  // away from the sun
  EXPECT_NEAR(Find("Tree/Shadow")->transform().localScale().x, 1.45f, 1e-3f);
  engine::Input::InjectTouchMove(0, AtAngle(143.0f));  // a = 53: outside, nothing moves
  w.Frames();
  EXPECT_NEAR(SunTilt(), 26.5f, 1e-2f);
  engine::Input::InjectTouchMove(0, AtAngle(170.0f));
  w.Frames();
  EXPECT_NEAR(SunTilt(), 26.5f, 1e-2f);
  engine::Input::InjectTouchUp(0);
  w.Frames();
  EXPECT_FALSE(Sun()->DragStart);
}

class ShadowAwayFromTheSunTest : public ShadowLabTest, public ::testing::WithParamInterface<float> {};

// Wherever the sun stands on its arc, the tree's shadow lies on the far side of the tree, on the ground, and the
// lower the sun the longer it is.
TEST_P(ShadowAwayFromTheSunTest, TheShadowFallsOnTheSideAwayFromTheSun) {
  const float tilt = GetParam();
  Find("Sky/SunPivot")->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, tilt < 0 ? tilt + 360.0f : tilt));
  Sun()->UpdateShadows();
  const float sunSide = Find("Sky/SunPivot/Sun")->transform().position().x - Find("Sky/SunPivot")->transform().position().x;
  const engine::Transform& shadow = Find("Tree/Shadow")->transform();
  const engine::Transform& tree = Find("Tree")->transform();
  const float shadowSide = shadow.position().x - tree.position().x;
  EXPECT_LT(sunSide * shadowSide, 0.0f) << "sun side " << sunSide << ", shadow side " << shadowSide;
  // The shadow's far end stays on the ground, never above the tree's foot.
  const float farEnd = shadow.TransformPoint({shadowSide > 0 ? 0.5f : -0.5f, 0, 0}).y;
  EXPECT_LE(farEnd, tree.position().y + 1e-3f);
  EXPECT_GT(shadow.localScale().x, 1.0f);
  // The caster is drawn at least its picture's width in from either edge of the view, so a shadow reaching no
  // farther than that from the tree is whole on the screen wherever the tree stands.
  const engine::Bounds drawn = Find("Tree/Shadow")->GetComponent<engine::SpriteRenderer>()->bounds();
  const float treeWidth = Find("Tree/Sprite")->GetComponent<engine::SpriteRenderer>()->bounds().size().x;
  EXPECT_LE(std::max(tree.position().x - drawn.min().x, drawn.max().x - tree.position().x), treeWidth);
}

INSTANTIATE_TEST_SUITE_P(SunTilts, ShadowAwayFromTheSunTest, ::testing::Values(-52.0f, -35.0f, -10.0f, -1.0f, 1.0f, 10.0f, 35.0f, 52.0f));

// Wherever the start draws put the receiver and the caster, the wall's and the tree's pictures lie whole in the
// view: the receiver's height is drawn over a span four picture heights long, so its picture's offset and height
// decide whether it crosses the top or the bottom edge.
TEST_F(ShadowLabTest, TheStartDrawsKeepTheReceiverAndTheCasterWholeInTheView) {
  auto* part = Find("Director")->GetComponent<Memorize_ShadowGame_Part1>();
  const float near = w.camera->nearClipPlane();
  const Vector3 low = w.camera->ViewportToWorldPoint({0, 0, near});
  const Vector3 high = w.camera->ViewportToWorldPoint({1, 1, near});
  for (int draw = 0; draw < 200; ++draw) {
    part->RandomizeReciver();
    part->RandomizeShadowMaster();
    for (const char* path : {"Wall/Sprite", "Tree/Sprite"}) {
      const engine::Bounds drawn = Find(path)->GetComponent<engine::SpriteRenderer>()->bounds();
      EXPECT_GE(drawn.min().x, low.x - 1e-3f) << path << " at draw " << draw;
      EXPECT_LE(drawn.max().x, high.x + 1e-3f) << path << " at draw " << draw;
      EXPECT_GE(drawn.min().y, low.y - 1e-3f) << path << " at draw " << draw;
      EXPECT_LE(drawn.max().y, high.y + 1e-3f) << path << " at draw " << draw;
    }
  }
}

TEST_F(ShadowLabTest, TheSlidingObjectStopsHalfItsWidthShortOfTheEdge) {
  GameObject* box = Find("Box");
  box->transform().SetPosition({0, -2.5f, 0});  // the view here is 10 wide: edges at -5 and 5
  w.Frames();
  w.Down({0, -2.5f, 0});
  w.Move({3, -1.5f, 0});
  EXPECT_NEAR(box->transform().position().x, 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(box->transform().position().y, -2.5f);
  w.Move({4, -1.5f, 0});
  EXPECT_NEAR(box->transform().position().x, 4.0f, 1e-3f);
  w.Move({5, -1.5f, 0});  // 5 would pass 5 - 0.5: the box stays
  EXPECT_NEAR(box->transform().position().x, 4.0f, 1e-3f);
  w.Up();
  EXPECT_FALSE(box->GetComponent<Memorize_ShadowGame_DragObject>()->DragStart);
}

TEST_F(ShadowLabTest, ZoomingInAndOutReturnsTheCameraAndTheCanvasRendersThroughItAgain) {
  auto* part = Find("Director")->GetComponent<Memorize_ShadowGame_Part1>();
  auto* canvas = Find("Director")->GetComponent<engine::Canvas>();
  const Vector3 start = w.camera->transform().position();
  const float size = w.camera->orthographicSize();
  part->ZoomInCamera();
  w.Frames(120);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::WorldSpace);
  EXPECT_LT(w.camera->orthographicSize(), size - 0.2f);
  part->ZoomOutCamera();
  w.Frames(900);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->worldCamera(), w.camera);
  EXPECT_LT(std::fabs(w.camera->orthographicSize() - size), 0.05f);
  EXPECT_LT(engine::Vector2::Distance({start.x, start.y}, {w.camera->transform().position().x,
                                                           w.camera->transform().position().y}),
            0.05f);
}

TEST_F(ShadowLabTest, TheZoomButtonsStayOnTheScreenAndATapOnZoomOutBringsTheCameraBack) {
  const float size = w.camera->orthographicSize();
  const auto tap = [&](const std::string& name) {
    GameObject* button = GameObject::FindIncludingInactive("Lab/ZoomButtons/" + name);
    ASSERT_NE(button, nullptr) << name;
    const auto* canvas = button->GetComponentInParent<engine::Canvas>();
    const bool overlay = canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    const engine::Vector2 at =
        engine::RectTransformUtility::WorldToScreenPoint(overlay ? nullptr : w.camera, button->transform().position());
    ASSERT_TRUE(at.x > 0 && at.x < 1000 && at.y > 0 && at.y < 1000) << name << " at " << at.x << " " << at.y;
    engine::Input::InjectTouchDown(0, {at.x, at.y});
    w.Frames();
    engine::Input::InjectTouchUp(0);
    w.Frames();
  };
  tap("ZoomIn");
  w.Frames(240);
  EXPECT_LT(w.camera->orthographicSize(), size - 0.5f);
  tap("ZoomOut");
  w.Frames(900);
  EXPECT_LT(std::fabs(w.camera->orthographicSize() - size), 0.05f);
}

}  // namespace
