// The screen-ratio layout helpers: the background fit modes across the usual screen ratio buckets, the canvas
// helpers, fitting an object inside a container, sizing a sprite after a UI image, and what each does when its
// data is missing (nothing, and never a NaN or a zero scale).
#include "gamekit/layout/background_fitter.h"
#include "gamekit/layout/background_scaler.h"
#include "gamekit/layout/center_point.h"
#include "gamekit/layout/raito_scr.h"
#include "gamekit/layout/rescale_object_dependent.h"
#include "gamekit/layout/sample_sprite.h"
#include "gamekit/layout/set_canvas_camera.h"

#include "engine/engine.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"
#include "levels/game_manager.h"
#include "support/unit_sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Mode = BackgroundFitter::ScaleMode;
// The layout tests don't measure elapsed time; what matters to them is how many frames have run.
constexpr double kFrame = 1.0 / 50.0;

engine::SpriteRef MakeSprite(float widthUnits, float heightUnits) {
  return test_support::UnitSprite(widthUnits, heightUnits);
}

// The size given is the size at scale 1, so the drawn size is this multiplied by the object's
// scale.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, float widthUnits, float heightUnits) {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(MakeSprite(widthUnits, heightUnits));
  return renderer;
}

// std::isfinite is false for NaN and for both infinities, so this catches the usual results of
// dividing by a zero size.
bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Counts entries at the given level or above, so a count for Warning includes errors as well.
int CountAtLeast(const engine::LogCapture& log, engine::LogLevel level) {
  int n = 0;
  for (const engine::LogEntry& e : log.Entries()) n += e.level >= level ? 1 : 0;
  return n;
}

// The members are public because the scene builders in MissingOrEmptyDataLeavesEveryScaleAlone
// receive a plain Layout& and call MakeMainCamera through it, which protected access would not
// allow.
class Layout : public ::testing::Test {
 public:
  // The screen resolution is static state that outlives a test, so it is put back here, or the
  // next test would start with this one's size.
  ~Layout() override { engine::Screen::Reset(); }

  // A main camera at the origin looking along +z, half a view height of `halfHeight` units.
  engine::Camera* MakeMainCamera(float halfHeight = 4.5f) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    // The tag is what makes this the main camera; an untagged camera is not picked up as one,
    // which the SetCanvasCamera tests rely on.
    object->SetTag(engine::Camera::kMainCameraTag);
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height, so 4.5 gives a view 9 units high, and 16
    // wide at 16:9 or 12 wide at 4:3.
    camera->SetOrthographicSize(halfHeight);
    return camera;
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }

  engine::LogCapture log;
  engine::World world;
};

// ---- BackgroundFitter across ratio buckets ----

struct FitCase {
  // Used as the test's name by the suite below, so it has to be unique and made of letters, digits
  // and underscores.
  const char* name;
  int screenWidth, screenHeight;
  float bucketWidth, bucketHeight;  // the ratio bucket a game's layout table would key on
  float spriteWidth, spriteHeight;  // world units at scale 1
  float startScale;
  Mode mode;
  float expectedWidth, expectedHeight;  // the drawn size afterwards; the view is 9 units high
};

const FitCase kFitCases[] = {
    {"Horizontal16x9FillsTheWidth", 1920, 1080, 16, 9, 20, 10, 1, Mode::Horizontal, 16, 8},
    {"Horizontal16x9TooTallFitsTheHeight", 1920, 1080, 16, 9, 20, 14, 1, Mode::Horizontal, 16 * 9 / 11.2f, 9},
    {"Both16x9StretchesToTheView", 1920, 1080, 16, 9, 20, 14, 1, Mode::Both, 16, 9},
    {"Vertical16x9TooWideFitsTheWidth", 1920, 1080, 16, 9, 20, 10, 1, Mode::Vertical, 16, 8},
    {"Vertical16x9FillsTheHeight", 1920, 1080, 16, 9, 10, 10, 1, Mode::Vertical, 9, 9},
    {"HorizontalKeepsTheStartingScale", 1920, 1080, 16, 9, 40, 20, 0.5f, Mode::Horizontal, 16, 8},
    {"Horizontal4x3FillsTheWidth", 2048, 1536, 4, 3, 20, 10, 1, Mode::Horizontal, 12, 6},
    {"Vertical4x3TooWideFitsTheWidth", 2048, 1536, 4, 3, 20, 10, 1, Mode::Vertical, 12, 6},
    {"Both4x3SquashesASquare", 2048, 1536, 4, 3, 10, 10, 1, Mode::Both, 12, 9},
    {"Horizontal16x10FillsTheWidth", 2560, 1600, 16, 10, 20, 10, 1, Mode::Horizontal, 14.4f, 7.2f},
    {"Vertical16x10FillsTheHeight", 2560, 1600, 16, 10, 10, 10, 1, Mode::Vertical, 9, 9},
    {"Horizontal19_5x9TooTallFitsTheHeight", 2340, 1080, 19.5f, 9, 20, 14, 1, Mode::Horizontal, 19.5f * 9 / 13.65f, 9},
    {"Horizontal20x9TooTallFitsTheHeight", 2400, 1080, 20, 9, 20, 10, 1, Mode::Horizontal, 18, 9},
    {"Both20x9StretchesASquare", 2400, 1080, 20, 9, 10, 10, 1, Mode::Both, 20, 9},
};

// Joins the fixture to the table, so each row runs as a separate test with its own world and a
// screen reset afterwards.
class BackgroundFit : public Layout, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BackgroundFit, FitsTheViewOfTheRatioBucket) {
  const FitCase& c = GetParam();
  // Set before the frame in which the fitter acts, because the width of the view follows from the
  // screen's ratio.
  engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
  MakeMainCamera(4.5f);

  // The ratio the games key their tables on: width / height as floats, equal to the bucket's own quotient.
  engine::GameObject* ratioObject = engine::GameObject::Create("Ratio");
  auto* ratio = ratioObject->AddComponent<RaitoScr>();
  // Called by name, the way content reaches it. The assertion stops the test here if the name is
  // not found, since SRRatio would then not have been measured.
  ASSERT_TRUE(engine::CallMethod(*ratio, "GetRatio"));
  // Exact equality is intended. Floating-point division rounds the true quotient, so equal ratios
  // of exactly represented numbers give the same float, as 2340 / 1080 and 19.5 / 9 do; a table
  // keyed on the ratio needs that match.
  EXPECT_EQ(ratio->SRRatio, c.bucketWidth / c.bucketHeight);
  EXPECT_EQ(ratio->SRRatio, GameManager::MeasureScreenRatio(c.screenWidth, c.screenHeight));

  engine::GameObject* background = engine::GameObject::Create("Background");
  background->transform().SetLocalScale({c.startScale, c.startScale, 1.0f});
  // Dividing by the starting scale makes the object appear at spriteWidth x spriteHeight before
  // the fit. For the row with 40 x 20 at scale 0.5 the sprite is made 80 x 40 and drawn at 40 x
  // 20, so a fitter that ignored the existing scale would miss the expected 16 x 8.
  engine::SpriteRenderer* renderer = AddSprite(*background, c.spriteWidth / c.startScale, c.spriteHeight / c.startScale);
  auto* fitter = background->AddComponent<BackgroundFitter>();
  fitter->mode = c.mode;
  Frames(1);

  // The bounds include the object's scale, so this is the size as drawn and not the sprite's own
  // size.
  const engine::Vector3 size = renderer->bounds().size();
  EXPECT_NEAR(size.x, c.expectedWidth, 1e-3f);
  EXPECT_NEAR(size.y, c.expectedHeight, 1e-3f);
  EXPECT_FLOAT_EQ(fitter->cameraHeight, 4.5f);
  // Both camera fields hold half sizes: at 16:9 the half width is 4.5 * 16 / 9 = 8, for a view 16
  // units wide.
  EXPECT_NEAR(fitter->cameraWidth, 4.5f * c.bucketWidth / c.bucketHeight, 1e-4f);
  EXPECT_EQ(fitter->spriteRenderer.Get(), renderer);
  // Mode::Both also leaves a z scale of 0; for the other modes z is not checked.
  if (c.mode == Mode::Both) {
    EXPECT_EQ(background->transform().localScale().z, 0.0f);
  }

  // Acts once: a later screen change is not followed.
  const engine::Vector3 scale = background->transform().localScale();
  engine::Screen::SetResolution(1000, 1000);
  Frames(2);
  EXPECT_EQ(background->transform().localScale(), scale);
}

INSTANTIATE_TEST_SUITE_P(RatioBuckets, BackgroundFit, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

// ---- Canvas helpers ----

TEST_F(Layout, BackgroundScalerTurnsACameraCanvasIntoAWorldCanvasCoveringTheView) {
  struct ScreenCase {
    int width, height;
    float viewWidth;  // the view is 9 units high
  };
  for (const ScreenCase& s : {ScreenCase{1920, 1080, 16}, ScreenCase{2048, 1536, 12}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    // Each screen size gets a scene of its own. GameObject::Create takes no world, so the test
    // relies on new objects landing in this inner one, the world that is stepped below.
    engine::World scoped;
    engine::Screen::SetResolution(s.width, s.height);
    engine::Camera* camera = MakeMainCamera(4.5f);
    engine::GameObject* object = engine::GameObject::Create("Backdrop");
    auto* canvas = object->AddComponent<engine::Canvas>();
    // The canvas starts in camera mode, so the component has to switch the mode as well as set the
    // scale.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    object->AddComponent<BackgroundScaler>();
    scoped.StepFrames(1, kFrame);

    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::WorldSpace);
    EXPECT_EQ(canvas->worldCamera(), camera);
    const engine::Vector3 scale = object->transform().localScale();
    // For 1920 x 1080 this is 16 / 1920 = 0.00833 and the y scale is 9 / 1080, the same value, so
    // the canvas is not distorted. For 2048 x 1536 both come to 0.00586.
    EXPECT_NEAR(scale.x, s.viewWidth / static_cast<float>(s.width), 1e-6f);
    EXPECT_NEAR(scale.y, 9.0f / static_cast<float>(s.height), 1e-6f);
    EXPECT_EQ(scale.z, 1.0f);
    // The rect keeps the screen's size, so it spans the whole view in world units.
    const engine::Rect rect = canvas->rectTransform().rect();
    EXPECT_NEAR(rect.width * scale.x, s.viewWidth, 1e-4f);
    EXPECT_NEAR(rect.height * scale.y, 9.0f, 1e-4f);
  }
}

TEST_F(Layout, SetCanvasCameraPointsTheCanvasAtTheMainCamera) {
  engine::GameObject* decoy = engine::GameObject::Create("Other Camera");
  // This camera is created first and is already assigned to the canvas, so taking the first camera
  // found, or doing nothing, would fail the test.
  auto* other = decoy->AddComponent<engine::Camera>();  // not tagged: never the main camera
  engine::Camera* main = MakeMainCamera();
  engine::GameObject* object = engine::GameObject::Create("Canvas");
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetWorldCamera(other);
  auto* setter = object->AddComponent<SetCanvasCamera>();
  Frames(1);
  EXPECT_EQ(canvas->worldCamera(), main);
  // The test does not set this field, so the component must have found the canvas on its own
  // object.
  EXPECT_EQ(setter->canvas.Get(), canvas);
}

// ---- RescaleObjectDependent ----

struct RescaleCase {
  const char* name;
  float objectWidth, objectHeight;  // sprite size in units at scale 1
  float objectScale;
  float expectedScale;
};

// The expected scale is the object's scale times the smaller of container half size * 0.5 / object
// half size over x and y. The container's half sizes are 2 and 1. A 2 x 2 object gives min(1, 0.5)
// = 0.5; the 1 x 1 object at scale 2 is measured the same, so it ends at 2 * 0.5 = 1.
TEST_F(Layout, RescaleObjectDependentFitsTheObjectToHalfTheContainerAlongTheTighterAxis) {
  // The container's renderers sit on two children, side by side: together they span 4 x 2.
  const RescaleCase cases[] = {
      {"TwoByTwoShrinksByTheHeight", 2, 2, 1, 0.5f},
      {"ScaledObjectIsMeasuredAsDrawn", 1, 1, 2, 1.0f},   // spans 2 x 2 at scale 2
      {"SmallObjectCountsAsAUnitBox", 0.5f, 0.5f, 1, 1.0f},  // measured as 1 x 1
      {"WideObjectShrinksByTheWidth", 8, 1, 1, 0.25f},   // half-width 4: 2 x 0.5 / 4
  };
  for (const RescaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World scoped;
    // The capture is shared by all the cases, so without this a line logged for an earlier one
    // could satisfy the Contains checks below.
    log.Clear();
    engine::GameObject* container = engine::GameObject::Create("Bloob");
    // Two 2 x 2 sprites centred at x = -1 and x = 1 cover -2 to 2 by -1 to 1. The container has no
    // renderer of its own, so its bounds have to be gathered from the children.
    for (float x : {-1.0f, 1.0f}) {
      engine::GameObject* half = engine::GameObject::Create("Half");
      half->transform().SetParent(&container->transform());
      half->transform().SetLocalPosition({x, 0.0f, 0.0f});
      AddSprite(*half, 2, 2);
    }
    engine::GameObject* object = engine::GameObject::Create("Fitted");
    // Placed far from the container, so that bounds mixing the two would show up in both the size
    // and the logged centre.
    object->transform().SetPosition({20.0f, 0.0f, 0.0f});
    object->transform().SetLocalScale({c.objectScale, c.objectScale, 1.0f});
    AddSprite(*object, c.objectWidth, c.objectHeight);
    auto* fit = container->AddComponent<RescaleObjectDependent>();
    fit->Object = engine::Ref<engine::GameObject>(object);
    scoped.StepFrames(1, kFrame);

    // The fitted scale is uniform in x and y, while z ends at 0 and not at its earlier 1.
    EXPECT_EQ(object->transform().localScale(), engine::Vector3(c.expectedScale, c.expectedScale, 0.0f));
    EXPECT_EQ(fit->BloobBound.size(), engine::Vector3(4.0f, 2.0f, 1.0f)) << "the unit box gives z its 1";
    // Extents are half sizes: 4 x 2 x 1 is logged as 2, 1 and 0.5.
    EXPECT_TRUE(log.Contains("BloobBound Center: (0.00, 0.00, 0.00), Extents: (2.00, 1.00, 0.50)")) << log.Joined();
    EXPECT_TRUE(log.Contains("ObjectBound Center: (20.00")) << log.Joined();
  }
}

// ---- SampleSprite ----

TEST_F(Layout, SampleSpriteScalesTheObjectAfterTheImageRect) {
  engine::Screen::SetResolution(1920, 1080);
  engine::GameObject* imageObject = engine::GameObject::Create("Picture");
  auto* image = imageObject->AddComponent<engine::Image>();
  image->rectTransform().SetSizeDelta({300.0f, 150.0f});
  engine::GameObject* target = engine::GameObject::Create("Sprite");
  engine::GameObject* holder = engine::GameObject::Create("Sampler");
  // The component sits on a third object, so the test also shows that the scale goes to the object
  // in `go` and not to the component's own.
  auto* sample = holder->AddComponent<SampleSprite>();
  sample->go = engine::Ref<engine::GameObject>(target);
  sample->img = engine::Ref<engine::Image>(image);
  sample->test1 = MakeSprite(2, 1);  // 200 x 100 "pixels"
  Frames(1);

  EXPECT_FLOAT_EQ(sample->heghtscreen, 900.0f);
  EXPECT_FLOAT_EQ(sample->widthscreen, 1600.0f);
  // The three values agree with each other: 1920 / 1600 and 1080 / 900 are both 1.2.
  EXPECT_FLOAT_EQ(sample->offsety, 1.2f);
  const engine::Vector3 scale = target->transform().localScale();
  // The image's width over the sprite's, divided by the screen factor: 300 / 200 / 1.2 = 1.25. The
  // y scale comes to 1.25 too, because the image and the sprite are both twice as wide as they are
  // high.
  EXPECT_NEAR(scale.x, 300.0f / 200.0f / 1.2f, 1e-5f);
  EXPECT_NEAR(scale.y, 150.0f / 100.0f / 1.2f, 1e-5f);
  EXPECT_EQ(scale.z, 0.0f);
}

// ---- Missing data: nothing changes, nothing breaks ----

TEST_F(Layout, MissingOrEmptyDataLeavesEveryScaleAlone) {
  struct Case {
    const char* name;
    // Builds the scene and returns the object whose scale must stay (1, 1, 1).
    std::function<engine::GameObject*(Layout&)> build;
  };
  const Case cases[] = {
      {"FitterWithoutRenderer",
       [](Layout& t) {
         // The camera is supplied so that the absent renderer is what stops the fitter.
         t.MakeMainCamera();
         auto* o = engine::GameObject::Create("Background");
         o->AddComponent<BackgroundFitter>();
         return o;
       }},
      {"FitterWithoutSprite",
       [](Layout& t) {
         t.MakeMainCamera();
         auto* o = engine::GameObject::Create("Background");
         o->AddComponent<engine::SpriteRenderer>();
         o->AddComponent<BackgroundFitter>()->mode = Mode::Horizontal;
         return o;
       }},
      {"FitterWithZeroSizedSprite",
       [](Layout& t) {
         t.MakeMainCamera();
         auto* o = engine::GameObject::Create("Background");
         auto sprite = std::make_shared<engine::Sprite>();
         // The sprite exists but has no width; dividing the view's width by it would give
         // infinity.
         sprite->width = 0.0f;
         o->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
         o->AddComponent<BackgroundFitter>()->mode = Mode::Both;
         return o;
       }},
      {"FitterWithoutMainCamera",
       [](Layout&) {
         auto* o = engine::GameObject::Create("Background");
         AddSprite(*o, 20, 10);
         o->AddComponent<BackgroundFitter>();
         return o;
       }},
      {"FitterUnderAViewOfZeroHeight",
       [](Layout& t) {
         // The view has no height, so fitting a sprite to it would give a scale of 0 and make the
         // object vanish.
         t.MakeMainCamera(0.0f);
         auto* o = engine::GameObject::Create("Background");
         AddSprite(*o, 20, 10);
         o->AddComponent<BackgroundFitter>()->mode = Mode::Vertical;
         return o;
       }},
      {"ScalerWithoutMainCamera",
       [](Layout&) {
         auto* o = engine::GameObject::Create("Canvas");
         o->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
         o->AddComponent<BackgroundScaler>();
         return o;
       }},
      {"ScalerWithoutCanvas",
       [](Layout& t) {
         t.MakeMainCamera();
         auto* o = engine::GameObject::Create("Canvas");
         // Supplies the rect without a canvas, so the missing canvas is the fault under test.
         engine::EnsureRectTransform(*o);
         o->AddComponent<BackgroundScaler>();
         return o;
       }},
      {"ScalerOverAnEmptyRect",
       [](Layout& t) {
         t.MakeMainCamera();
         auto* o = engine::GameObject::Create("Canvas");
         o->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
         // One empty side is enough for the canvas to be left alone, even though the height is a
         // usable 100.
         o->GetComponent<engine::RectTransform>()->SetSizeDelta({0.0f, 100.0f});
         o->AddComponent<BackgroundScaler>();
         return o;
       }},
      {"RescaleWithoutObject",
       [](Layout&) {
         auto* o = engine::GameObject::Create("Bloob");
         AddSprite(*o, 4, 2);
         o->AddComponent<RescaleObjectDependent>();
         return o;
       }},
      {"RescaleWithADestroyedObject",
       [](Layout&) {
         auto* container = engine::GameObject::Create("Bloob");
         auto* gone = engine::GameObject::Create("Gone");
         container->AddComponent<RescaleObjectDependent>()->Object = engine::Ref<engine::GameObject>(gone);
         // The reference was taken while the object was alive, and the object goes before the
         // first frame, so the component meets a reference that was set and now reads as missing.
         engine::Object::DestroyImmediate(gone);
         return container;
       }},
      {"SampleWithoutImage",
       [](Layout&) {
         auto* target = engine::GameObject::Create("Sprite");
         auto* s = engine::GameObject::Create("Sampler")->AddComponent<SampleSprite>();
         s->go = engine::Ref<engine::GameObject>(target);
         s->test1 = MakeSprite(2, 1);
         // Returns the object that would be scaled, not the sampler; watching the sampler would
         // prove nothing.
         return target;
       }},
      {"SampleWithoutSprite",
       [](Layout&) {
         auto* target = engine::GameObject::Create("Sprite");
         auto* s = engine::GameObject::Create("Sampler")->AddComponent<SampleSprite>();
         s->go = engine::Ref<engine::GameObject>(target);
         s->img = engine::Ref<engine::Image>(engine::GameObject::Create("Picture")->AddComponent<engine::Image>());
         return target;
       }},
      {"SampleWithAZeroSizedSprite",
       [](Layout&) {
         auto* target = engine::GameObject::Create("Sprite");
         auto* s = engine::GameObject::Create("Sampler")->AddComponent<SampleSprite>();
         s->go = engine::Ref<engine::GameObject>(target);
         s->img = engine::Ref<engine::Image>(engine::GameObject::Create("Picture")->AddComponent<engine::Image>());
         auto sprite = std::make_shared<engine::Sprite>();
         sprite->height = 0.0f;
         s->test1 = sprite;
         return target;
       }},
      {"SampleWithAReferenceWidthOfZero",
       [](Layout&) {
         auto* target = engine::GameObject::Create("Sprite");
         auto* s = engine::GameObject::Create("Sampler")->AddComponent<SampleSprite>();
         s->go = engine::Ref<engine::GameObject>(target);
         s->img = engine::Ref<engine::Image>(engine::GameObject::Create("Picture")->AddComponent<engine::Image>());
         s->test1 = MakeSprite(2, 1);
         // This field can be set by name from content, as the table in the last test lists, so a
         // zero may arrive with scene data.
         s->width = 0.0f;
         return target;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World scoped;
    log.Clear();
    engine::GameObject* watched = c.build(*this);
    // Tracks the object's life separately from the raw pointer, so that the assertion below stops
    // the test before a destroyed object is read.
    const engine::Ref<engine::GameObject> alive(watched);
    // Two frames, so that a warning repeated on every frame would raise the count to 2.
    scoped.StepFrames(2, kFrame);
    ASSERT_TRUE(alive);
    const engine::Vector3 scale = watched->transform().localScale();
    EXPECT_TRUE(Finite(scale));
    EXPECT_EQ(scale, engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(CountAtLeast(log, engine::LogLevel::Error), 0) << log.Joined();
    // This count includes errors, but the check above has shown there are none, so the one entry
    // is a warning.
    EXPECT_EQ(CountAtLeast(log, engine::LogLevel::Warning), 1) << "one warning names the bad data\n" << log.Joined();
  }
}

TEST_F(Layout, SetCanvasCameraWithoutCanvasOrMainCameraChangesNothing) {
  engine::GameObject* decoy = engine::GameObject::Create("Other Camera");
  auto* other = decoy->AddComponent<engine::Camera>();
  engine::GameObject* object = engine::GameObject::Create("Canvas");
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetWorldCamera(other);
  object->AddComponent<SetCanvasCamera>();
  // A second setter, on an object with no canvas at all. Nothing is asserted about it directly;
  // the frame below simply has to complete.
  engine::GameObject::Create("Bare")->AddComponent<SetCanvasCamera>();
  Frames(1);
  EXPECT_EQ(canvas->worldCamera(), other) << "no main camera: the designer's camera stays";
}

// ---- The names content uses ----

TEST_F(Layout, ScenesCanNameEveryComponentItsFieldsAndEntryPoints) {
  struct Named {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
  };
  const Named table[] = {
      {"BackgroundFitter", {"mode"}, {}},
      {"BackgroundScaler", {}, {}},
      {"SetCanvasCamera", {}, {}},
      {"RescaleObjectDependent", {"Object"}, {"ScaleObjectInsideBloob"}},
      {"SampleSprite", {"go", "test1", "img", "height", "width", "heghtscreen", "widthscreen", "offsety"}, {}},
      {"RaitoScr", {"SRRatio"}, {"GetRatio"}},
      {"CenterPoint", {}, {}},
  };
  for (const Named& n : table) {
    SCOPED_TRACE(n.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Find(n.type);
    // An assertion and not an expectation, because the lines below dereference the pointer. A
    // failure here also ends the test for the remaining rows.
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->create, nullptr) << "made by name from content";
    for (const char* field : n.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* method : n.methods) EXPECT_NE(type->FindMethod(method), nullptr) << method;
  }
  // CenterPoint has no fields or methods in the table, so what is checked is that it can be added
  // to an object and then found by its type.
  engine::GameObject::Create("Centre")->AddComponent<CenterPoint>();
  EXPECT_NE(engine::Object::FindObjectOfType<CenterPoint>(), nullptr);
}

}  // namespace
