// The window: it opens at the size asked for, draws frames, turns the left mouse button into touch 0 (origin
// bottom-left) and SDL fingers into touches, plays scripted touches with the desktop's pointer (the X server's own
// pointer and button events, read back by the window), and reports its closing. Needs a display: ctest runs it under Xvfb
// (backend_window_xvfb); without one every test is skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backend/desktop_window.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"

namespace {

using namespace engine;

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!backend::DisplayAvailable()) GTEST_SKIP() << "no display";
    int width = 320;
    int height = 240;
    std::string error;
    ASSERT_TRUE(window_.Open(width, height, &error)) << error;
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    Screen::SetResolution(width, height);
    // The window system's own first events (the pointer entering the new window) come and go before the test's.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Frame());
  }
  void TearDown() override {
    window_.Close();
    Screen::Reset();
  }
  static void Push(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    SDL_PushEvent(&event);
  }
  // One app frame: the window's events queued by the last AfterFrame are seen by this Step.
  bool Frame() {
    world_.Step(1.0 / 60.0);
    return window_.AfterFrame();
  }

  World world_;
  backend::DesktopWindow window_{"test", "", 1.0 / 60.0};
};

TEST_F(DesktopWindowTest, TheLeftButtonIsTouchZeroFromTheBottomLeft) {
  Push(SDL_MOUSEBUTTONDOWN, 100, 40);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100.0f);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 200.0f);
  EXPECT_TRUE(Input::GetMouseButton(0));

  Push(SDL_MOUSEMOTION, 110, 50);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 190.0f);

  Push(SDL_MOUSEBUTTONUP, 110, 50);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(DesktopWindowTest, MovingWithoutAButtonMovesOnlyTheMouse) {
  Push(SDL_MOUSEMOTION, 30, 40);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 30.0f);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 200.0f);
}

TEST_F(DesktopWindowTest, FingersAreTouchesFromOneOn) {
  SDL_Event event{};
  event.type = SDL_FINGERDOWN;
  event.tfinger.fingerId = 77;
  event.tfinger.x = 0.5f;
  event.tfinger.y = 0.25f;
  SDL_PushEvent(&event);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 160.0f);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 180.0f);
  event.type = SDL_FINGERUP;
  SDL_PushEvent(&event);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Each scripted step moves the X server's pointer or presses its button; the window reads the events that come
// back at once, so the very next frame has the touch, at the point's pixel, with the mouse state to match.
TEST_F(DesktopWindowTest, ScriptedTouchesArriveThroughTheDesktopPointer) {
  using engine::driver::TouchAction;
  struct Step {
    TouchAction action;
    Vector2 point;
    TouchPhase phase;
    Vector2 seen;
  };
  const Step steps[] = {
      {TouchAction::Down, {100.2f, 200.4f}, TouchPhase::Began, {100.0f, 200.0f}},
      {TouchAction::Move, {150.0f, 120.0f}, TouchPhase::Moved, {150.0f, 120.0f}},
      {TouchAction::Move, {319.9f, 0.0f}, TouchPhase::Moved, {319.0f, 1.0f}},  // the far edges: the last pixels
      {TouchAction::Up, {}, TouchPhase::Ended, {319.0f, 1.0f}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.action));
    std::string error;
    ASSERT_TRUE(window_.Touch(step.action, 0, step.point, &error)) << error;
    world_.Step(1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, step.phase);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, step.seen.x);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, step.seen.y);
    if (step.action != TouchAction::Up) {
      EXPECT_TRUE(Input::GetMouseButton(0));
    }
    ASSERT_TRUE(window_.AfterFrame());
  }
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);  // SDL's own record of the pointer, from the X server's events
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 239);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::touchCount(), 0);
}

// The window is on the driver it asked for (never SDL's offscreen fallback), and the one desktop pointer is finger 0
// only: another finger is refused, saying why.
TEST_F(DesktopWindowTest, TheWindowIsOnItsOwnDriverAndHasOnePointer) {
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), backend::WindowVideoDriver().c_str());
  std::string error;
  EXPECT_FALSE(window_.Touch(engine::driver::TouchAction::Down, 1, {10.0f, 10.0f}, &error));
  EXPECT_NE(error.find("finger 1 cannot be made with --mouse: the desktop has one pointer"), std::string::npos) << error;
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsTheRun) {
  ASSERT_TRUE(Frame());
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  EXPECT_FALSE(Frame());
  EXPECT_FALSE(Frame());
}

// The driver a window asks for, from the environment: the person's SDL_VIDEODRIVER first, then X11, then Wayland.
TEST(WindowVideoDriver, FollowsTheEnvironment) {
  struct Case {
    const char* sdl;
    const char* display;
    const char* wayland;
    const char* driver;
  };
  const Case cases[] = {{nullptr, ":5", nullptr, "x11"},      {nullptr, ":5", "wayland-0", "x11"},
                        {nullptr, nullptr, "wayland-0", "wayland"}, {"kmsdrm", ":5", nullptr, "kmsdrm"},
                        {"", "", "", ""},                       {nullptr, nullptr, nullptr, ""}};
  const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (had[i]) saved[i] = v;
  }
  for (const Case& c : cases) {
    const char* values[] = {c.sdl, c.display, c.wayland};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) {
        setenv(names[i], values[i], 1);
      } else {
        unsetenv(names[i]);
      }
    }
    EXPECT_EQ(backend::WindowVideoDriver(), c.driver) << (c.sdl ? c.sdl : "-") << " " << (c.display ? c.display : "-");
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i]) {
      setenv(names[i], saved[i].c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

}  // namespace
