// The off-mark rule of check-screen (engine/driver/off_mark_rule.h) on small screens the backend draws (the scene of
// tests/backend/support/frame_test_scene.h with an overlay canvas: canvas units are pixels, origin bottom-left)
// holding one box with a tick, as an engine Toggle and as a box the program names with its tick object, off and on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/drawn_frame.h"
#include "engine/driver/off_mark_rule.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"
#include "tests/backend/support/frame_test_scene.h"

namespace {

using namespace engine;

const Color kBoxGreen{0.2f, 0.45f, 0.25f, 1.0f};
const Color kGrey{0.63f, 0.63f, 0.63f, 1.0f};

// The tick picture: one sprite asset, shared by every image that shows it (no file: its placeholder colour).
SpriteRef Tick() {
  static const SpriteRef tick = [] {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "tick";
    sprite->width = sprite->height = 128.0f;
    return sprite;
  }();
  return tick;
}

struct BoxCase {
  const char* name;
  bool toggle;     // an engine Toggle; else a box the program names
  bool on;         // the control's state
  bool greyCopy;   // the box also shows a grey tick under its own (as the sign-up screen's rules box did)
  bool markShown;  // the tick object is shown whatever the state (a box that forgot to hide it)
  const char* fault;  // nullptr: no fault; else a part of it
};

class OffMarkRule : public frame_test::FrameRendererTest, public ::testing::WithParamInterface<BoxCase> {
 protected:
  void SetUp() override {
    FrameRendererTest::SetUp();
    canvas_ = AddOverlayCanvas(0);
  }
  void TearDown() override {
    driver::SetOnOffControls({});
    FrameRendererTest::TearDown();
  }

  Image* Panel(const char* name, Vector2 centre, Vector2 size, Color colour, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    RectTransform* rt = EnsureRectTransform(*go);
    rt->SetParent(parent != nullptr ? parent : &canvas_->transform(), false);
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    Image* image = go->AddComponent<Image>();
    image->SetColor(colour);
    return image;
  }

  std::vector<driver::ScreenFault> Faults() {
    Canvas::ForceUpdateCanvases();
    std::string error;
    EXPECT_TRUE(drawn_.Render(&error)) << error;
    return driver::OffMarkFaults(drawn_);
  }

  Canvas* canvas_ = nullptr;
  backend::DrawnFrame drawn_{""};
};

TEST_P(OffMarkRule, Box) {
  const BoxCase& c = GetParam();
  Image* box = Panel("Box", {100, 100}, {80, 80}, kBoxGreen, nullptr);
  if (c.greyCopy) Panel("Unticked", {40, 40}, {60, 60}, kGrey, &box->transform())->SetSprite(Tick());
  Image* tick = Panel("Tick", {40, 40}, {60, 60}, Color::white, &box->transform());
  tick->SetSprite(Tick());
  if (c.toggle) {
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->SetGraphic(tick);
    toggle->SetIsOnWithoutNotify(c.on);
    if (c.markShown) tick->SetEnabled(true);
  } else {
    tick->gameObject().SetActive(c.on || c.markShown);
    const GameObject* control = &box->gameObject();
    const GameObject* mark = &tick->gameObject();
    const bool on = c.on;
    driver::SetOnOffControls([control, mark, on](std::vector<driver::OnOffControl>& out) {
      out.push_back({control, mark, on});
    });
  }
  const std::vector<driver::ScreenFault> faults = Faults();
  if (c.fault == nullptr) {
    EXPECT_TRUE(faults.empty()) << faults.front().Line();
    return;
  }
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_STREQ(faults[0].rule, driver::kRuleOffMark);
  EXPECT_EQ(faults[0].path, "/Canvas/Box");
  EXPECT_NE(faults[0].text.find(c.fault), std::string::npos) << faults[0].text;
}

const BoxCase kBoxes[] = {
    {"ProgramBoxOffShowsAGreyTick", false, false, true, false,
     "it is off but /Canvas/Box/Unticked shows its on mark's picture \"tick\" at"},
    {"ProgramBoxOnShowsItsTickOverTheGreyOne", false, true, true, false, nullptr},
    {"ProgramBoxOffEmpty", false, false, false, false, nullptr},
    {"ProgramBoxOnTicked", false, true, false, false, nullptr},
    {"ProgramBoxOffWithItsTickLeftShown", false, false, false, true, "it is off but its on mark /Canvas/Box/Tick shows"},
    {"ToggleOffShowsAGreyTick", true, false, true, false,
     "it is off but /Canvas/Box/Unticked shows its on mark's picture \"tick\""},
    {"ToggleOffEmpty", true, false, false, false, nullptr},
    {"ToggleOn", true, true, true, false, nullptr},
    {"ToggleOffWithItsCheckmarkEnabled", true, false, false, true, "it is off but its on mark /Canvas/Box/Tick shows"},
};

INSTANTIATE_TEST_SUITE_P(Rules, OffMarkRule, ::testing::ValuesIn(kBoxes),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
