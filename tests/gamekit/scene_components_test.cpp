// The small scene components: LookAtMouse turning towards the pointer, LineMaker's line and scroll,
// EarthAnimation's scroll, DialogAct3's fade, Common's removal of the first child, SetRandomSprite's draw.
// Each also runs with its designer pieces missing: it must do nothing rather than fault.
#include "gamekit/scene/common.h"
#include "gamekit/scene/dialog_act3.h"
#include "gamekit/scene/earth_animation.h"
#include "gamekit/scene/line_maker.h"
#include "gamekit/scene/look_at_mouse.h"
#include "gamekit/scene/set_random_sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Frames of a quarter second: every game time the tests look at is exact in binary.
constexpr double kQuarter = 0.25;

// Shared base of the component tests. The log is declared before the world and so outlives it,
// catching messages from the world's teardown too.
class SceneComponents : public ::testing::Test {
 protected:
  // The random source is global, so draws scripted by an earlier test are dropped and the seed is
  // fixed; otherwise results would depend on the order in which tests run.
  void SetUp() override {
    engine::Random::ClearScript();
    engine::Random::InitState(20240611);
  }
  void TearDown() override {
    engine::Random::ClearScript();
    engine::Screen::Reset();
  }

  // Counts errors and exceptions: the components must never fault on missing data.
  int Faults() const {
    int faults = 0;
    for (const engine::LogEntry& e : log.Entries()) {
      // Warnings are not counted: a component may report a missing piece, but it may not raise an
      // error or exception over it.
      if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) ++faults;
    }
    return faults;
  }

  engine::LogCapture log;
  engine::World world;
};

// ---- LookAtMouse -------------------------------------------------------------------------------------------

// An orthographic main camera at z -10 over the default 1920 x 1080 screen: 108 pixels per world unit, the
// world origin at the screen's centre.
GameObject* MakeMainCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  // The tag marks this as the camera that Camera::main() returns, which the angle test uses to
  // turn world positions into pixels.
  go->SetTag(engine::Camera::kMainCameraTag);
  go->transform().SetPosition({0.0f, 0.0f, -10.0f});
  // No orthographic size is set, so the scale of 108 pixels per unit rests on the camera's
  // default.
  go->AddComponent<engine::Camera>();
  return go;
}

// The angle is the pointer's direction, counted anticlockwise from the right, plus 270 degrees.
// Left is 180 + 270 = 450 and lower left is -135 + 270 = 135. A rotation of 270 turns the up axis
// to the right, which is why a pointer on the right expects that value.
struct FaceCase {
  const char* name;
  Vector3 objectAt;      // world position of the turning object
  Vector2 pointerShift;  // pointer, in pixels from the object's point on the screen
  float angle;           // degrees set, before wrapping
};
void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.name; }

class LookAtMouseAngles : public SceneComponents, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(LookAtMouseAngles, PointsTheUpAxisAtThePointer) {
  const FaceCase& c = GetParam();
  MakeMainCamera();
  GameObject* arrow = GameObject::Create("Arrow");
  arrow->transform().SetPosition(c.objectAt);
  auto* look = arrow->AddComponent<LookAtMouse>();
  look->face = true;

  // The shift is added in screen space to the object's own projected point, so a row means the
  // same direction wherever the object stands. A component that measured from the screen's centre
  // would fail the off-centre rows.
  const Vector3 self = engine::Camera::main()->WorldToScreenPoint(c.objectAt);
  engine::Input::InjectMouseMove({self.x + c.pointerShift.x, self.y + c.pointerShift.y});
  world.Step(kQuarter);

  // lastAngle holds the value as set, which may be 360 or more, so it is compared without
  // wrapping.
  EXPECT_NEAR(look->lastAngle(), c.angle, 1e-3f);
  const float wrapped = std::fmod(c.angle, 360.0f);
  // The engine may report the same rotation in another turn, so both sides are brought into one:
  // 450 is compared as 90, and a reading of -90 would become 270.
  EXPECT_NEAR(std::fmod(arrow->transform().eulerAngles().z + 360.0f, 360.0f), wrapped, 1e-2f);
  // A pointer exactly on the object has no direction to normalize, so that row checks the angle
  // alone.
  if (c.pointerShift.x != 0.0f || c.pointerShift.y != 0.0f) {
    const Vector3 up = arrow->transform().up();
    const Vector2 toPointer = c.pointerShift.normalized();
    EXPECT_NEAR(up.x, toPointer.x, 1e-4f);
    EXPECT_NEAR(up.y, toPointer.y, 1e-4f);
  }
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

// The last row pins the degenerate case: with no offset the direction counts as 0 degrees, which
// gives the same 270 as a pointer to the right.
INSTANTIATE_TEST_SUITE_P(
    Table, LookAtMouseAngles,
    ::testing::Values(FaceCase{"Above", {0, 0, 0}, {0, 200}, 360.0f},
                      FaceCase{"Right", {0, 0, 0}, {200, 0}, 270.0f},
                      FaceCase{"Left", {0, 0, 0}, {-200, 0}, 450.0f},
                      FaceCase{"Below", {0, 0, 0}, {0, -200}, 180.0f},
                      FaceCase{"UpperRight", {0, 0, 0}, {150, 150}, 315.0f},
                      FaceCase{"LowerLeft", {0, 0, 0}, {-150, -150}, 135.0f},
                      FaceCase{"AboveAnOffCentreObject", {3, -2, 0}, {0, 90}, 360.0f},
                      FaceCase{"RightOfAnOffCentreObject", {-4, 1.5f, 0}, {40, 0}, 270.0f},
                      FaceCase{"OnTheObject", {1, 1, 0}, {0, 0}, 270.0f}),
    [](const ::testing::TestParamInfo<FaceCase>& param) { return std::string(param.param.name); });

// One pointer position serves three frames, so what changes between them is the camera and the
// face flag, not the input.
TEST_F(SceneComponents, LookAtMouseKeepsItsRotationWhenNotFacingOrWithoutACamera) {
  GameObject* arrow = GameObject::Create("Arrow");
  arrow->transform().SetEulerAngles({0, 0, 33});
  auto* look = arrow->AddComponent<LookAtMouse>();
  engine::Input::InjectMouseMove({100, 100});

  look->face = true;  // no camera yet
  world.Step(kQuarter);
  EXPECT_NEAR(arrow->transform().eulerAngles().z, 33.0f, 1e-3f);

  // Created after the component has already run a frame. The turn expected further down therefore
  // needs the camera to be looked up again later, not just once at the start.
  MakeMainCamera();
  look->face = false;
  world.Step(kQuarter);
  EXPECT_NEAR(arrow->transform().eulerAngles().z, 33.0f, 1e-3f) << "face clear: the last rotation stays";

  look->face = true;
  world.Step(kQuarter);
  // The arrow projects to (960, 540), so the pointer at (100, 100) lies down and to the left and
  // the angle comes out near 117 degrees, well away from 33.
  EXPECT_GT(std::fabs(arrow->transform().eulerAngles().z - 33.0f), 1.0f) << "turns once face is set";
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

// ---- LineMaker ---------------------------------------------------------------------------------------------

class LineMakerTest : public SceneComponents {
 protected:
  void SetUp() override {
    // This override replaces the base version, so the base has to be called for the random source
    // to be reset.
    SceneComponents::SetUp();
    GameObject* from = GameObject::Create("From");
    from->transform().SetPosition({1, 2, 0});
    GameObject* to = GameObject::Create("To");
    to->transform().SetPosition({4, 5, 0});
    GameObject* go = GameObject::Create("Rope");
    // Added before LineMaker and before the first frame, so that Start finds it on the same
    // object.
    line = go->AddComponent<engine::LineRenderer>();
    maker = go->AddComponent<LineMaker>();
    maker->startPoint = &from->transform();
    maker->endPoint = &to->transform();
    world.Step(kQuarter);  // Start takes the line renderer
  }

  // Reads the material afresh at each call, so a test sees the current horizontal offset, not one
  // saved earlier.
  float Offset() { return line->material()->textureOffset.x; }

  engine::LineRenderer* line = nullptr;
  LineMaker* maker = nullptr;
};

TEST_F(LineMakerTest, DrawsBetweenThePointsAndScrollsHalfAUnitEveryHalfSecond) {
  maker->MakeLine();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 0));
  EXPECT_EQ(line->GetPosition(1), Vector3(4, 5, 0));
  EXPECT_TRUE(maker->lineAnimation().IsRunning());

  // The scroll waits before it steps: nothing at 0.25 s, 0.5 at 0.5 s, then another 0.5 at 1.0 s
  // and 1.5 s. The repeated values are the frames in the middle of a wait.
  const std::vector<float> offsetAfterFrame{0.0f, 0.5f, 0.5f, 1.0f, 1.0f, 1.5f};
  for (std::size_t frame = 0; frame < offsetAfterFrame.size(); ++frame) {
    SCOPED_TRACE("after " + std::to_string((frame + 1) * 0.25) + " s");
    world.Step(kQuarter);
    EXPECT_FLOAT_EQ(Offset(), offsetAfterFrame[frame]);
  }
  EXPECT_FLOAT_EQ(line->material()->textureOffset.y, 0.0f);

  maker->HideLine();
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_FALSE(maker->lineAnimation().IsRunning());
  // Two seconds, long enough for four more steps if the scroll were still running.
  world.StepFrames(8, kQuarter);
  EXPECT_FLOAT_EQ(Offset(), 1.5f) << "hidden: the texture stands still";
}

TEST_F(LineMakerTest, SecondMakeLineLeavesTheFirstScrollRunningAfterHideLine) {
  maker->MakeLine();
  world.Step(kQuarter);
  maker->MakeLine();  // a quarter second later: a second scroll, half a step out of phase
  // Counted from the first call, the first scroll steps at 0.5 s and the second, started at 0.25
  // s, at 0.75 s. Two more frames reach 0.75 s, giving 2 x 0.5 = 1.0.
  world.StepFrames(2, kQuarter);
  EXPECT_FLOAT_EQ(Offset(), 1.0f) << "both scrolls have stepped once";

  maker->HideLine();  // stops only the later scroll
  EXPECT_EQ(line->positionCount(), 0);
  // The clock goes from 0.75 s to 1.75 s. The surviving scroll steps at 1.0 s and 1.5 s, taking
  // the offset from 1.0 to 2.0; with both running it would reach 3.0.
  world.StepFrames(4, kQuarter);
  EXPECT_FLOAT_EQ(Offset(), 2.0f) << "the first scroll goes on alone";
}

TEST_F(LineMakerTest, LineFollowsThePointsWhereTheyAreAtTheCall) {
  // Moved after Start but before MakeLine, so a position remembered at Start would fail the next
  // check.
  maker->startPoint->SetPosition({-1, -1, 0});
  maker->MakeLine();
  EXPECT_EQ(line->GetPosition(0), Vector3(-1, -1, 0));
  maker->endPoint->SetPosition({9, 9, 0});
  EXPECT_EQ(line->GetPosition(1), Vector3(4, 5, 0)) << "drawn once, not tracked";
}

TEST_F(SceneComponents, LineMakerWithMissingPiecesDrawsNothing) {
  struct Case {
    const char* name;
    bool lineRenderer, start, end;
  };
  // Each case leaves out exactly one piece, so a guard for one cannot hide the lack of another.
  for (const Case& c : {Case{"no start point", true, false, true}, Case{"no end point", true, true, false},
                        Case{"no line renderer", false, true, true}}) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name);
    engine::LineRenderer* line = c.lineRenderer ? go->AddComponent<engine::LineRenderer>() : nullptr;
    auto* maker = go->AddComponent<LineMaker>();
    if (c.start) maker->startPoint = &GameObject::Create("A")->transform();
    if (c.end) maker->endPoint = &GameObject::Create("B")->transform();
    world.Step(kQuarter);
    maker->MakeLine();
    EXPECT_FALSE(maker->lineAnimation().IsRunning());
    if (line != nullptr) {
      EXPECT_EQ(line->positionCount(), 0);
    }
    // Hiding a line that was never drawn must also be harmless, with no scroll to stop and
    // possibly no renderer to clear.
    maker->HideLine();
    // One second would hold two scroll steps, so an offset still at zero shows that no scroll was
    // started.
    world.StepFrames(4, kQuarter);
    if (line != nullptr) {
      EXPECT_FLOAT_EQ(line->material()->textureOffset.x, 0.0f);
    }
  }
  // A line end destroyed after it was set reads as missing too.
  GameObject* go = GameObject::Create("Destroyed end");
  auto* line = go->AddComponent<engine::LineRenderer>();
  auto* maker = go->AddComponent<LineMaker>();
  maker->startPoint = &GameObject::Create("A")->transform();
  GameObject* end = GameObject::Create("B");
  maker->endPoint = &end->transform();
  engine::Object::DestroyImmediate(end);
  maker->MakeLine();
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

// ---- EarthAnimation ----------------------------------------------------------------------------------------

TEST_F(SceneComponents, EarthAnimationScrollsByGameTime) {
  GameObject* go = GameObject::Create("Earth");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  auto shared = std::make_shared<engine::Material>();
  // Both renderers get the same material object. Scrolling has to write to that object: a private
  // copy would leave the offset read through shared at zero.
  renderer->SetSharedMaterial(shared);
  GameObject* other = GameObject::Create("Other earth");
  other->AddComponent<engine::SpriteRenderer>()->SetSharedMaterial(shared);
  go->AddComponent<EarthAnimation>();

  // The scroll speed is 0.05 per second, so eight quarter-second frames give 0.1. The first frame
  // has to contribute as well, or the sum would be 0.0875.
  world.StepFrames(8, kQuarter);  // two seconds, the first frame included (Start then Update)
  EXPECT_NEAR(shared->textureOffset.x, 0.05f * 2.0f, 1e-6f);
  EXPECT_FLOAT_EQ(shared->textureOffset.y, 0.0f);

  // At half speed the next eight frames add one second of game time, for a total of 3 s and an
  // offset of 0.15. Scrolling by unscaled time would reach 0.2.
  engine::Time::SetTimeScale(0.5f);
  world.StepFrames(8, kQuarter);  // two seconds of frames, one of game time
  EXPECT_NEAR(shared->textureOffset.x, 0.05f * 3.0f, 1e-6f);
  EXPECT_EQ(other->GetComponent<engine::SpriteRenderer>()->material(), shared) << "a shared material scrolls for all";
}

TEST_F(SceneComponents, EarthAnimationWithoutASpriteRendererDoesNothing) {
  GameObject* go = GameObject::Create("Bare earth");
  go->AddComponent<EarthAnimation>();
  world.StepFrames(4, kQuarter);
  // The lookup result stays null after several frames, so Update must check it before touching a
  // material.
  EXPECT_EQ(go->GetComponent<EarthAnimation>()->spriteRenderer(), nullptr);
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

// ---- DialogAct3 --------------------------------------------------------------------------------------------

class DialogFade : public SceneComponents {
 protected:
  void SetUp() override {
    SceneComponents::SetUp();
    bubble = GameObject::Create("Bubble");
    picture = bubble->AddComponent<engine::SpriteRenderer>();
    // The three colour channels differ, so a fade that swaps them or writes one value to all of
    // them is noticed.
    picture->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // The fade sits on an object of its own. If it were on the bubble, hiding the bubble would
    // stop the fade's updates and it could not show the bubble again.
    GameObject* driver = GameObject::Create("Dialog driver");
    fade = driver->AddComponent<DialogAct3>();
    fade->sp = picture;
    fade->dialog = bubble;
    bubble->SetActive(false);  // shown by the fade itself
  }

  GameObject* bubble = nullptr;
  engine::SpriteRenderer* picture = nullptr;
  DialogAct3* fade = nullptr;
};

TEST_F(DialogFade, FadesOverTwoSecondsThenHidesTheBubble) {
  struct Moment {
    int frame;  // quarter-second frames stepped so far
    float alpha;
    bool shown;
  };
  // Each frame shows the opacity left before that frame's decrease of 0.125.
  const std::vector<Moment> timeline{{1, 1.0f, true},   {2, 0.875f, true},  {4, 0.625f, true},
                                     {5, 0.5f, true},   {8, 0.125f, true},  {9, 0.125f, false},
                                     {12, 0.125f, false}};
  int stepped = 0;
  for (const Moment& m : timeline) {
    SCOPED_TRACE("after frame " + std::to_string(m.frame));
    // Moments hold absolute frame numbers, so the loop steps just the difference from the last
    // one; the list must stay in ascending order.
    world.StepFrames(m.frame - stepped, kQuarter);
    stepped = m.frame;
    EXPECT_NEAR(picture->color().a, m.alpha, 1e-6f);
    EXPECT_EQ(bubble->activeSelf(), m.shown);
    EXPECT_NEAR(picture->color().r, 0.2f, 1e-6f);
    EXPECT_NEAR(picture->color().g, 0.4f, 1e-6f);
    EXPECT_NEAR(picture->color().b, 0.6f, 1e-6f);
  }
  EXPECT_LE(fade->times, 0.0f);

  // Raising times above zero is enough to restart the fade. Five frames follow: four show 0.5,
  // 0.375, 0.25 and 0.125, and the fifth hides the bubble.
  fade->times = 0.5f;  // a new fade from half opacity
  world.Step(kQuarter);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_NEAR(picture->color().a, 0.5f, 1e-6f);
  world.StepFrames(4, kQuarter);
  EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(DialogFade, KeepsThePictureColourTakenAtStart) {
  // The first frame runs Start, which stores the picture's colour; later frames write that stored
  // colour back with a new alpha, overriding outside tints.
  world.Step(kQuarter);
  picture->SetColor({0.9f, 0.9f, 0.9f, 1.0f});  // someone else tints it afterwards
  world.Step(kQuarter);
  EXPECT_NEAR(picture->color().r, 0.2f, 1e-6f);
  EXPECT_NEAR(fade->temp().b, 0.6f, 1e-6f);
}

TEST_F(DialogFade, MissingPictureStillHidesAndMissingBubbleIsSkipped) {
  fade->sp = nullptr;
  // Nine frames is the length of a full fade including the frame that hides the bubble, so the
  // countdown must run even without a picture.
  world.StepFrames(9, kQuarter);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_FLOAT_EQ(picture->color().a, 1.0f) << "the picture it does not hold is left alone";

  // The bubble is already hidden here. With the reference cleared, a full fade from 1.0 has to
  // pass without showing it again.
  fade->times = 1.0f;
  fade->dialog = nullptr;
  fade->sp = picture;
  world.StepFrames(12, kQuarter);
  EXPECT_FALSE(bubble->activeSelf());
  // Comparisons with a NaN are false, so neither a test for time left nor one for time used up
  // holds. The frame is checked just for raising no fault.
  fade->times = std::nanf("");
  world.Step(kQuarter);
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

// ---- Common ------------------------------------------------------------------------------------------------

TEST_F(SceneComponents, CommonRemovesTheFirstChildThreeSecondsAfterStart) {
  GameObject* root = GameObject::Create("Card");
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  GameObject* grandchild = GameObject::Create("Grandchild");
  first->transform().SetParent(&root->transform());
  second->transform().SetParent(&root->transform());
  grandchild->transform().SetParent(&first->transform());
  // These references read as false once their object is destroyed, so the checks below can ask
  // about removed objects without touching a dangling pointer.
  engine::Ref<GameObject> firstRef(first), secondRef(second), grandchildRef(grandchild);
  root->AddComponent<Common>();

  world.StepFrames(12, kQuarter);  // Start in frame 1 at 0.25 s; due at 3.25 s, frame 13
  EXPECT_TRUE(firstRef);
  world.Step(kQuarter);
  EXPECT_FALSE(firstRef) << "removed 3 s after Start";
  EXPECT_FALSE(grandchildRef) << "with its subtree";
  EXPECT_TRUE(secondRef);
  // Five more seconds, longer than a second 3 s wait, so a repeating removal would have taken the
  // next child.
  world.StepFrames(20, kQuarter);
  EXPECT_TRUE(secondRef) << "only once";
}

TEST_F(SceneComponents, CommonRemovesWhateverIsFirstWhenTheTimeComes) {
  GameObject* root = GameObject::Create("Card");
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  first->transform().SetParent(&root->transform());
  second->transform().SetParent(&root->transform());
  engine::Ref<GameObject> firstRef(first), secondRef(second);
  root->AddComponent<Common>();
  world.Step(kQuarter);
  // Reordered after Start has run. The child must be picked when the wait ends, at frame 13, not
  // remembered from the beginning; the 14 frames stepped in all go past that point.
  second->transform().SetAsFirstSibling();
  world.StepFrames(13, kQuarter);
  EXPECT_TRUE(firstRef);
  EXPECT_FALSE(secondRef);
}

TEST_F(SceneComponents, CommonWithoutChildrenOrDeactivatedRemovesNothing) {
  GameObject* lonely = GameObject::Create("Lonely");
  lonely->AddComponent<Common>();

  GameObject* parked = GameObject::Create("Parked");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&parked->transform());
  engine::Ref<GameObject> childRef(child);
  parked->AddComponent<Common>();
  // Start runs on both objects while they are active, so the wait is already under way when one is
  // switched off.
  world.Step(kQuarter);
  parked->SetActive(false);  // ends the wait
  // Four seconds inactive and then four active: each stretch alone exceeds the 3 s wait, so
  // neither a wait that kept running nor one that began again on activation would go unnoticed.
  world.StepFrames(16, kQuarter);
  parked->SetActive(true);
  world.StepFrames(16, kQuarter);
  EXPECT_TRUE(childRef) << "the wait ended with the deactivation; Start does not run twice";
  EXPECT_EQ(lonely->transform().childCount(), 0);
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

// ---- SetRandomSprite ---------------------------------------------------------------------------------------

engine::SpriteRef MakeSprite(const std::string& name, float width, float height, float pixelsPerUnit = 100.0f) {
  // At the default 100 pixels per unit an image's native size equals the sprite's width and height
  // in pixels, which lets the tests compare sizes directly. Other values are passed in to build
  // unusable sprites.
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->width = width;
  sprite->height = height;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

class RandomSprite : public SceneComponents {
 protected:
  void SetUp() override {
    SceneComponents::SetUp();
    GameObject* go = GameObject::Create("Card picture");
    image = go->AddComponent<engine::Image>();
    picker = go->AddComponent<SetRandomSprite>();
    // The sizes all differ, so a size check also tells which picture was applied. No frame is
    // stepped here: each test prepares its draws or list before Start makes the first choice.
    picker->sprites = {MakeSprite("cat", 200, 100), MakeSprite("dog", 120, 240), MakeSprite("fish", 64, 32)};
  }

  engine::Vector2 Size() const { return image->rectTransform().sizeDelta(); }

  engine::Image* image = nullptr;
  SetRandomSprite* picker = nullptr;
};

TEST_F(RandomSprite, StartShowsTheDrawnPictureAtItsOwnSize) {
  // Scripted before the first frame because Start makes the draw. Index 1 selects the second
  // entry, the dog.
  engine::Random::Script({1});
  world.Step(kQuarter);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->name, "dog");
  EXPECT_EQ(Size(), Vector2(120, 240));
}

TEST_F(RandomSprite, SeededDrawsReachEveryPictureTheLastIncluded) {
  // Start uses up the first draw after the seed, so the recorded run begins with the second.
  world.Step(kQuarter);
  std::set<std::string> seen;
  std::vector<std::string> firstRun;
  for (int i = 0; i < 60; ++i) {
    picker->SetSprite();
    firstRun.push_back(image->sprite()->name);
    seen.insert(image->sprite()->name);
  }
  // The last entry matters most: an upper bound that is one too low would never show the fish.
  EXPECT_EQ(seen, (std::set<std::string>{"cat", "dog", "fish"}));

  engine::Random::InitState(20240611);
  // Start has already run, so this frame draws nothing and the sequence is still at its beginning.
  world.Step(kQuarter);
  picker->SetSprite();  // the draw Start made under this seed
  for (int i = 0; i < 60; ++i) {
    picker->SetSprite();
    ASSERT_EQ(image->sprite()->name, firstRun[static_cast<std::size_t>(i)]) << "same seed, same pictures";
  }
}

TEST_F(RandomSprite, EmptyListOrUnusablePictureLeavesTheImageAsItWas) {
  const engine::SpriteRef before = MakeSprite("before", 10, 10);
  // A known picture at its native 10 x 10 is the baseline that each rejected draw has to leave
  // untouched.
  image->SetSprite(before);
  image->SetNativeSize();

  // Cleared before the first frame, so both Start and the later direct call meet an empty list.
  picker->sprites.clear();
  world.Step(kQuarter);  // Start with an empty list
  picker->SetSprite();
  EXPECT_EQ(image->sprite(), before);

  struct Case {
    const char* name;
    engine::SpriteRef sprite;
  };
  // Each sprite is the list's sole entry, so the draw cannot avoid it. The NaN width needs its own
  // row because it passes a plain check for zero or less, every ordered comparison with it being
  // false.
  for (const Case& c : {Case{"empty entry", nullptr}, Case{"zero width", MakeSprite("flat", 0, 50)},
                        Case{"zero pixels per unit", MakeSprite("dense", 50, 50, 0)},
                        Case{"not a number", MakeSprite("nan", std::nanf(""), 50)}}) {
    SCOPED_TRACE(c.name);
    picker->sprites = {c.sprite};
    picker->SetSprite();
    EXPECT_EQ(image->sprite(), before);
    // The size is checked as well as the sprite, since the picture must be judged before either is
    // changed.
    EXPECT_EQ(Size(), Vector2(10, 10));
  }
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

TEST_F(SceneComponents, SetRandomSpriteWithoutAnImageDoesNothing) {
  GameObject* go = GameObject::Create("No image");
  auto* picker = go->AddComponent<SetRandomSprite>();
  picker->sprites = {MakeSprite("cat", 20, 20)};
  world.Step(kQuarter);
  picker->SetSprite();
  // The picker must do without the image, not add one of its own.
  EXPECT_EQ(go->GetComponent<engine::Image>(), nullptr);
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

}  // namespace
