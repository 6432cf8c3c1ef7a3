// The clock's components in a small world: the display's sweep stopping on the displayed time (3:30, and 00:00
// with both hands on 12), the button that only steps the digits, and a release without a drag that still asks
// the display once.
#include "games/numbers/clock/digital_clock.h"
#include "games/numbers/clock/minute_hand_drag.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/math/quaternion.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::GameObject;

// Links a drag script and a display to the same two hands, so both work on the same transforms. A
// test sets the hands with Hands and the digits with Show, then steps the world. Drag and display
// also point at each other, so both must exist before those links are set.
class ClockScene : public testing::Test {
 protected:
  ClockScene() {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    minute = GameObject::Create("MinuteHand");
    hour = GameObject::Create("HourHand");
    GameObject* dragObject = GameObject::Create("Drag");
    drag = dragObject->AddComponent<Memorize_Clock_Game_Drag_Tick_Script>();
    drag->target1 = engine::Ref<engine::Transform>(&minute->transform());
    drag->target2 = engine::Ref<engine::Transform>(&hour->transform());
    display = GameObject::Create("Display")->AddComponent<Memorize_Digital_Clock>();
    // Index and digit must agree: Show picks Spr[7] for a 7, and the display reads its time back
    // from the sprites shown.
    for (int d = 0; d < 10; ++d) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = "digit-" + std::to_string(d);
      display->Spr.push_back(sprite);
    }
    for (auto* digit : {&display->HourNumOne, &display->HourNumTwo, &display->MinNumOne, &display->MinNumTwo}) {
      GameObject* object = GameObject::Create("Digit");
      object->AddComponent<engine::Image>();
      *digit = engine::Ref<GameObject>(object);
    }
    display->BikTik = engine::Ref<GameObject>(minute);
    display->LitTik = engine::Ref<GameObject>(hour);
    display->BigTikScript = engine::Ref<Memorize_Clock_Game_Drag_Tick_Script>(drag);
    drag->DigitalClock = engine::Ref<Memorize_Digital_Clock>(display);
  }

  // Clock angles grow clockwise but z rotation grows the other way, hence the minus signs: a hand
  // on 3 is at z -90.
  void Hands(float minuteClock, float hourClock) {
    minute->transform().SetRotation(engine::Quaternion::Euler(0, 0, -minuteClock));
    hour->transform().SetRotation(engine::Quaternion::Euler(0, 0, -hourClock));
  }
  void Show(int hours, int minutes) {
    const int digits[] = {hours / 10, hours % 10, minutes / 10, minutes % 10};
    const engine::Ref<GameObject>* objects[] = {&display->HourNumOne, &display->HourNumTwo, &display->MinNumOne,
                                                &display->MinNumTwo};
    for (int i = 0; i < 4; ++i) {
      (*objects[i])->GetComponent<engine::Image>()->SetSprite(display->Spr[static_cast<std::size_t>(digits[i])]);
    }
  }
  // A hand on 12 has z 0 and so gives 360 here, which is why checks near 12 take the remainder by
  // 360.
  static float ClockAngle(const GameObject* hand) { return 360.0f - hand->transform().localEulerAngles().z; }
  // Frames until the sweep stops (at most `limit`).
  int Sweep(int limit) {
    display->GotoClockToTime();
    int frames = 0;
    while (display->BigTikShouldGo && frames++ < limit) world.Step(1.0 / 60.0);
    // When the sweep stops by itself this is the number of steps taken; at the limit the last
    // failed comparison still counts, so a limit of 5000 returns 5001.
    return frames;
  }

  engine::LogCapture log;
  engine::World world;
  GameObject* minute;
  GameObject* hour;
  Memorize_Clock_Game_Drag_Tick_Script* drag;
  Memorize_Digital_Clock* display;
};

TEST_F(ClockScene, TheSweepStopsOnTheDisplayedHalfPast) {
  Hands(60, 62);  // 2:10 (the base: 2 o'clock passed)
  world.Step(1.0 / 60.0);
  // The hour hand at 62 has passed the mark at 60, and the first step takes that mark as the base.
  EXPECT_EQ(drag->LitFirstRotate, -60.0f);
  Show(3, 30);
  const int frames = Sweep(5000);
  EXPECT_FALSE(display->BigTikShouldGo);
  // The minute hand turns one degree a frame: an hour is 360 frames, and 20 minutes at 6 degrees
  // each are 120 more.
  EXPECT_EQ(frames, 360 + 120);  // a whole turn to 3:10, then 20 minutes on
  EXPECT_NEAR(ClockAngle(minute), 180.0f, 0.01f);
  // Three hours at 30 degrees plus half a degree for each of the 30 minutes make 105.
  EXPECT_NEAR(ClockAngle(hour), 105.0f, 0.2f);
}

TEST_F(ClockScene, TheSweepToMidnightStopsWithBothHandsOnTwelve) {
  Hands(300, 340);  // 11:50
  world.Step(1.0 / 60.0);
  Show(0, 0);
  Sweep(5000);
  EXPECT_FALSE(display->BigTikShouldGo);
  EXPECT_NEAR(std::fmod(ClockAngle(minute), 360.0f), 0.0f, 0.01f);
  // The hour hand may end just short of 12 or just past it, so the shorter way round is measured:
  // 359.8 counts as 0.2.
  const float hourClock = std::fmod(ClockAngle(hour), 360.0f);
  EXPECT_LT(std::min(hourClock, 360.0f - hourClock), 0.5f);
}

TEST_F(ClockScene, ButtonsStepTheDigitsAndLeaveTheHands) {
  Hands(90, 95);
  world.Step(1.0 / 60.0);
  Show(11, 59);
  // Both values wrap from 11:59, and the minutes carry nothing into the hours, so the display
  // reads 00:00 and not 01:00.
  display->AddHour();
  display->AddMin();
  EXPECT_EQ(display->returnTime(), (std::array<std::string, 2>{"00", "00"}));
  EXPECT_NEAR(ClockAngle(minute), 90.0f, 0.01f);
  // A digit that shows no sprite of the list: the time cannot be read and nothing moves.
  display->HourNumOne->GetComponent<engine::Image>()->SetSprite(nullptr);
  display->AddHour();
  EXPECT_FALSE(display->DisplayedTime().has_value());
  display->GotoClockToTime();
  EXPECT_FALSE(display->BigTikShouldGo);
}

TEST_F(ClockScene, AReleaseWithoutADragChecksOnce) {
  // 97.5 is the exact hour angle for 3:15: 90 plus half of 15.
  Hands(90, 97.5f);
  display->time = "3:15";
  display->WrongMin = 2;
  world.Step(1.0 / 60.0);
  engine::Input::InjectTouchDown(0, {10, 10});
  world.Step(1.0 / 60.0);
  engine::Input::InjectTouchUp(0);
  world.Step(1.0 / 60.0);
  // The extra step shows that the check is not repeated in the frame after the release.
  world.Step(1.0 / 60.0);
  const auto correct = std::count_if(log.Entries().begin(), log.Entries().end(),
                                     [](const engine::LogEntry& e) { return e.message == "Time Is Correct"; });
  EXPECT_EQ(correct, 1);
  EXPECT_FALSE(drag->DragStart);
}

}  // namespace
