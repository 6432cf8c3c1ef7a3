// The placing rules and the faint rule of check-screen (engine/driver/placing_rules.h) on small scenes drawn by the
// backend: a 200 x 200 screen, an orthographic camera of size 1 (one world unit is 100 pixels, the origin the
// screen's centre) over a blue sky. Each case builds its scene and names its places and held pieces; check-screen
// passes or fails with the rule's message.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/drawn_frame.h"
#include "engine/driver/placing_rules.h"
#include "engine/driver/script.h"
#include "engine/driver/script_runner.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"

namespace {

using namespace engine;

const Color kSky{0.2f, 0.4f, 0.8f, 1.0f};
const Color kInk{0.1f, 0.1f, 0.15f, 1.0f};
const Color kPale{0.95f, 0.95f, 0.95f, 1.0f};
const Color kWood{0.35f, 0.2f, 0.1f, 1.0f};

struct Scene {
  std::vector<GameObject*> pictures;
  driver::Placing placing;

  // A flat square sprite of `units` a side at the world point, under `parent` when given.
  GameObject* Square(const char* name, Vector3 at, float units, int order, Color colour, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent != nullptr) go->transform().SetParent(&parent->transform(), false);
    go->transform().SetPosition(at);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = units * 100.0f;
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    renderer->SetColor(colour);
    return go;
  }
  // A letter's part: dark ink in a pale rim (a pale square, its dark middle a child).
  GameObject* Part(const char* name, Vector3 at, float units) {
    GameObject* part = Square(name, at, units, 5, kPale);
    Square("Ink", at, units * 0.7f, 6, kInk, part);
    return part;
  }
  // A place still to fill: pale in a dark rim, or (`filledLook`) drawn as its part is.
  GameObject* Place(Vector3 at, float units, bool filledLook) {
    if (filledLook) return Part("Place", at, units);
    GameObject* place = Square("Place", at, units, 1, kInk);
    Square("Inside", at, units * 0.7f, 2, kPale, place);
    return place;
  }
};

struct PlacingCase {
  const char* name;
  std::function<void(Scene&)> build;
  const char* failure;  // nullptr: check-screen passes; else a part of its message
};

class PlacingRulesTest : public ::testing::TestWithParam<PlacingCase> {
 protected:
  void SetUp() override {
    Screen::SetResolution(200, 200);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(1.0f);
    camera->SetBackgroundColor(kSky);
  }
  void TearDown() override {
    driver::RegisterPlacing({});
    Screen::Reset();
  }

  driver::RunResult CheckScreen() {
    driver::RegisterPlacing([this](driver::Placing& out) { out = scene_.placing; });
    driver::RunnerOptions options;
    options.drawnScreen = [this](std::string* error) -> const driver::DrawnScreen* {
      return frame_.Render(error) ? &frame_ : nullptr;
    };
    options.pictures = [this](std::vector<GameObject*>& out) {
      out.insert(out.end(), scene_.pictures.begin(), scene_.pictures.end());
    };
    const driver::Script script = driver::ParseScript("wait 0.02\ncheck-screen\n", "case.script");
    EXPECT_TRUE(script.ok());
    driver::ScriptRunner runner(world_, options, script);
    return runner.Run(script);
  }

  World world_;
  Scene scene_;
  backend::DrawnFrame frame_{""};
};

TEST_P(PlacingRulesTest, CheckScreen) {
  const PlacingCase& c = GetParam();
  c.build(scene_);
  const driver::RunResult result = CheckScreen();
  if (c.failure == nullptr) {
    EXPECT_EQ(result.status, driver::RunStatus::Passed) << result.message;
  } else {
    EXPECT_EQ(result.status, driver::RunStatus::Failed);
    EXPECT_NE(result.message.find(c.failure), std::string::npos) << result.message;
  }
}

const PlacingCase kCases[] = {
    // A place still to fill, drawn as its part is (the crab's beach: the same dark ink in the same rim), looks
    // filled; one drawn the other way round, pale in a dark rim, does not, its part smaller on a holder or not.
    {"PlaceDrawnAsItsPartLooksFilled",
     [](Scene& s) {
       GameObject* place = s.Place({-0.45f, 0.3f, 0}, 0.8f, true);
       s.placing.waiting.push_back({place, s.Part("Part", {0.5f, -0.5f, 0}, 0.5f)});
     },
     "/Place: a place still to fill looks filled: 5% of what it shows stands 1.5:1 or more from its piece (/Part)"},
    {"PlaceDrawnTheOtherWayRound",
     [](Scene& s) {
       GameObject* place = s.Place({-0.45f, 0.3f, 0}, 0.8f, false);
       s.placing.waiting.push_back({place, s.Part("Part", {0.5f, -0.5f, 0}, 0.5f)});
     },
     nullptr},
    {"PartThatShowsNothingIsNotCompared",
     [](Scene& s) {
       GameObject* place = s.Place({-0.45f, 0.3f, 0}, 0.8f, true);
       GameObject* part = s.Part("Part", {0.5f, -0.5f, 0}, 0.5f);
       part->SetActive(false);
       s.placing.waiting.push_back({place, part});
     },
     nullptr},
    // A part at rest on its slot lies inside it (to 3 px); one drawn past it (Peh's body over its slot and the
    // tray's rim) is a fault; a part that is not named as held is not asked.
    {"PartInsideItsSlot",
     [](Scene& s) {
       s.Square("Tray", {0, -0.3f, 0}, 1.2f, 0, kWood);
       GameObject* slot = s.Square("Slot", {0, -0.4f, 0}, 0.6f, 3, kPale);
       GameObject* part = s.Part("Part", {0.02f, -0.4f, 0}, 0.5f);
       s.pictures.push_back(part);
       s.placing.held.push_back({part, slot});
     },
     nullptr},
    {"PartDrawnPastItsSlot",
     [](Scene& s) {
       s.Square("Tray", {0, -0.3f, 0}, 1.2f, 0, kWood);
       GameObject* slot = s.Square("Slot", {0, -0.4f, 0}, 0.6f, 3, kPale);
       GameObject* part = s.Part("Part", {0.1f, -0.3f, 0}, 0.7f);
       s.pictures.push_back(part);
       s.placing.held.push_back({part, slot});
     },
     "/Part: it is drawn past what holds it: it lies at (75.0, 35.0) to (145.0, 105.0), /Slot at (70.0, 30.0) to "
     "(130.0, 90.0)"},
    // A picture of play (the letter's outline) drawn under half opaque shows nowhere: too faint; drawn at 0.9 it
    // stands out from the sky.
    {"FaintOutline",
     [](Scene& s) {
       s.pictures.push_back(s.Square("Outline", {0, 0, 0}, 0.8f, 1, {1.0f, 1.0f, 1.0f, 0.3f}));
     },
     "/Outline: it is drawn too faint to make out: at an opacity of 0.30, under half, it shows nowhere"},
    {"OutlineOpaqueEnough",
     [](Scene& s) {
       s.pictures.push_back(s.Square("Outline", {0, 0, 0}, 0.8f, 1, {1.0f, 1.0f, 1.0f, 0.9f}));
     },
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Rules, PlacingRulesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlacingCase>& param) { return std::string(param.param.name); });

}  // namespace
