/*
 * Feeds made-up touch and mouse events into the engine's input and checks what each frame shows of
 * them. Injected events wait in a queue until Frame() starts a new frame; the getters then read a
 * snapshot that stays fixed until the next one. When one frame's events would hide the start or
 * end of a press, the later ones are held back for following frames. Input is static state shared
 * by all tests, so the fixture resets it before and after each. Phases() and Button0() turn the
 * snapshot into short strings that the tests compare.
 */
#include "engine/input.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // One frame of the loop at 60 frames a second.
  static void Frame() { Input::BeginFrame(1.0f / 60.0f); }

  // The phases of the snapshot, one letter each (B M S E C), in touches() order, with finger ids: "0B 1S".
  static std::string Phases() {
    std::string text;
    for (const Touch& t : Input::touches()) {
      if (!text.empty()) text += ' ';
      text += std::to_string(t.fingerId);
      // Uses the phase's number as an index, so the letters must keep the order of the TouchPhase
      // values.
      text += "BMSEC"[static_cast<int>(t.phase)];
    }
    return text;
  }

  // Mouse button 0 as "down held up" flags: e.g. "D H -".
  static std::string Button0() {
    // The three flags are joined without spaces: "DH-" is a button that went down in this frame
    // and is held.
    std::string text;
    text += Input::GetMouseButtonDown(0) ? 'D' : '-';
    text += Input::GetMouseButton(0) ? 'H' : '-';
    text += Input::GetMouseButtonUp(0) ? 'U' : '-';
    return text;
  }

  // Catches warnings. Several tests end by checking that it is empty, which shows that their
  // events were all accepted.
  engine::LogCapture log_;
};

TEST_F(InputTest, OneTouchGoesThroughItsPhasesFrameByFrame) {
  Input::InjectTouchDown(0, {100, 200});
  EXPECT_EQ(Input::touchCount(), 0) << "injected events wait for the next frame";

  Frame();
  EXPECT_EQ(Phases(), "0B");
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  EXPECT_EQ(Button0(), "DH-");

  Frame();
  EXPECT_EQ(Phases(), "0S");
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 1.0f / 60.0f);
  EXPECT_EQ(Button0(), "-H-");

  Input::InjectTouchMove(0, {110, 200});
  // Moves from (100, 200) to (110, 200) and on to (120, 190) count as one change of (20, -10).
  Input::InjectTouchMove(0, {120, 190});
  Frame();
  EXPECT_EQ(Phases(), "0M");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -10)) << "moves within a frame add up";
  // The touch last changed when it began, two frames ago, and the stationary frame between adds
  // its time.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 2.0f / 60.0f) << "time since the touch last changed";
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(120, 190, 0));

  Input::InjectTouchMove(0, {130, 190});
  // Two real moves that cancel out leave the position of the last frame, so the phase is
  // stationary and not moved.
  Input::InjectTouchMove(0, {120, 190});
  Frame();
  EXPECT_EQ(Phases(), "0S") << "back where it started the frame";

  Input::InjectTouchUp(0);
  Frame();
  EXPECT_EQ(Phases(), "0E");
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 190));
  EXPECT_EQ(Button0(), "--U");

  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Button0(), "---");
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(120, 190, 0)) << "the mouse stays where it was";
  EXPECT_TRUE(log_.Entries().empty()) << log_.Joined();
}

TEST_F(InputTest, ReadingManyTimesInAFrameGivesTheSameSnapshot) {
  Input::InjectTouchDown(3, {1, 2});
  Frame();
  // Queued after the frame began, so neither event may show until another Frame() call, however
  // often the getters are read.
  Input::InjectTouchMove(3, {5, 5});
  Input::InjectTouchUp(3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Phases(), "3B");
    EXPECT_EQ(Button0(), "DH-");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 2));
  }
}

// One quick tap sequence. The three lists run side by side with one entry per frame, and an empty
// event string is a frame without new input.
struct TapCase {
  const char* name;
  std::vector<std::string> events;        // injected before each frame: "d" down, "m" move, "u" up, "c" cancel
  std::vector<std::string> phases;        // Phases() after each frame
  std::vector<std::string> mouseButton;   // Button0() after each frame
};

class QuickTapTest : public InputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(QuickTapTest, EachBeganAndEndShowsForOneFrame) {
  const TapCase& c = GetParam();
  // The loop indexes all three lists by frame, so a row with lists of unequal length must stop
  // here.
  ASSERT_EQ(c.events.size(), c.phases.size());
  ASSERT_EQ(c.events.size(), c.mouseButton.size());
  float x = 10;
  for (std::size_t frame = 0; frame < c.events.size(); ++frame) {
    for (char e : c.events[frame]) {
      if (e == 'd') Input::InjectTouchDown(0, {x, 10});
      // Shifts x by 5 first, so that each move really changes the position.
      if (e == 'm') Input::InjectTouchMove(0, {x += 5, 10});
      if (e == 'u') Input::InjectTouchUp(0);
      if (e == 'c') Input::InjectTouchCancel(0);
    }
    Frame();
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(Phases(), c.phases[frame]);
    EXPECT_EQ(Button0(), c.mouseButton[frame]);
  }
  EXPECT_TRUE(log_.Entries().empty()) << log_.Joined();
}

// "du" before one frame shows the down now and the up in the next frame. "dudu" needs four frames,
// B E B E, before the touch is gone. A move queued together with an up gets no frame of its own:
// "mu" shows just the end.
INSTANTIATE_TEST_SUITE_P(
    Sequences, QuickTapTest,
    ::testing::Values(
        TapCase{"DownUpBetweenFrames", {"du", "", ""}, {"0B", "0E", ""}, {"DH-", "--U", "---"}},
        TapCase{"DownMoveUpBetweenFrames", {"dmu", "", ""}, {"0B", "0E", ""}, {"DH-", "--U", "---"}},
        TapCase{"TwoTapsBetweenFrames", {"dudu", "", "", "", ""}, {"0B", "0E", "0B", "0E", ""},
                {"DH-", "--U", "DH-", "--U", "---"}},
        TapCase{"UpAndNewDownInOneFrame", {"d", "ud", "", ""}, {"0B", "0E", "0B", "0S"},
                {"DH-", "--U", "DH-", "-H-"}},
        TapCase{"MoveThenUpInOneFrame", {"d", "mu", ""}, {"0B", "0E", ""}, {"DH-", "--U", "---"}},
        TapCase{"Cancel", {"d", "c", ""}, {"0B", "0C", ""}, {"DH-", "--U", "---"}},
        TapCase{"DownCancelBetweenFrames", {"dc", "", ""}, {"0B", "0C", ""}, {"DH-", "--U", "---"}}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return std::string(p.param.name); });

TEST_F(InputTest, SeveralFingersKeepTheirOrderAndTheMouseFollowsTheFirst) {
  // Touches are listed in the order they went down, not by finger id, so 5 stands before 2 and
  // leads the mouse.
  Input::InjectTouchDown(5, {10, 10});
  Input::InjectTouchDown(2, {50, 50});
  Frame();
  EXPECT_EQ(Phases(), "5B 2B");
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(10, 10, 0));

  Input::InjectTouchMove(2, {60, 50});
  Input::InjectTouchUp(5);
  Frame();
  EXPECT_EQ(Phases(), "5E 2M");
  EXPECT_EQ(Button0(), "--U");

  // Finger 2 went down while 5 led the mouse, so it does not inherit the mouse when 5 lifts. The
  // mouse stays at (10, 10) until a new finger goes down with none leading.
  Input::InjectTouchMove(2, {70, 50});
  Frame();
  EXPECT_EQ(Phases(), "2M");
  EXPECT_EQ(Button0(), "---") << "a touch already down does not take over the mouse";
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(10, 10, 0));

  Input::InjectTouchDown(7, {90, 90});
  Frame();
  EXPECT_EQ(Phases(), "2S 7B");
  EXPECT_EQ(Button0(), "DH-");
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(90, 90, 0));
  // GetTouch takes a place in the list, not a finger id: index 1 is finger 7.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
}

TEST_F(InputTest, RealMouseFollowsTheSameOneFrameRule) {
  Input::InjectMouseDown(1, {30, 40});
  // Down and up arrive together, so the release is held for the next frame, just as with a touch.
  Input::InjectMouseUp(1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonUp(1));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(30, 40, 0));
  EXPECT_EQ(Button0(), "---");

  // Events keep their order: the move queued behind the held release shows in the same frame as
  // it.
  Input::InjectMouseMove({35, 45});
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(35, 45, 0)) << "the move waited behind the release";

  Input::InjectMouseDown(0, {1, 1});
  Frame();
  EXPECT_EQ(Button0(), "DH-");
  EXPECT_EQ(Input::touchCount(), 0) << "the mouse makes no touches";

  // The values just outside the button range 0 to 2; both read as not pressed.
  for (int bad : {-1, 3}) {
    EXPECT_FALSE(Input::GetMouseButton(bad));
    EXPECT_FALSE(Input::GetMouseButtonDown(bad));
  }
}

TEST_F(InputTest, BadEventsAndIndexesAreIgnoredWithAWarning) {
  // Five of these six events are refused with one warning each; only the first down on finger 1
  // counts. The second must not move it, so its position stays (5, 5).
  Input::InjectTouchMove(4, {1, 1});   // no touch on finger 4
  Input::InjectTouchUp(4);
  Input::InjectTouchDown(1, {5, 5});
  Input::InjectTouchDown(1, {9, 9});   // already down
  Input::InjectMouseDown(7, {0, 0});   // no such button
  Input::InjectTouchDown(2, {NAN, 0});
  Frame();
  EXPECT_EQ(Phases(), "1B");
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 5));
  EXPECT_EQ(log_.Entries().size(), 5u) << log_.Joined();

  log_.Clear();
  // One touch exists, so index 1 is past the end. The caller gets a stand-alone Touch with finger
  // id -1 and phase Canceled, plus a warning.
  const Touch missing = Input::GetTouch(1);
  EXPECT_EQ(missing.fingerId, -1);
  EXPECT_EQ(missing.phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
  EXPECT_EQ(log_.Count("out of range"), 2) << log_.Joined();
}

TEST_F(InputTest, ResetForgetsQueueSnapshotAndMouse) {
  Input::InjectTouchDown(0, {1, 1});
  Frame();
  // Left in the queue on purpose. If Reset kept it, the next Frame() would find an up without a
  // touch and log a warning, which the last check would catch.
  Input::InjectTouchUp(0);
  Input::Reset();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Button0(), "---");
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(0, 0, 0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(log_.Entries().empty()) << log_.Joined();
}

}  // namespace
