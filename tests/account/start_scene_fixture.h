#pragma once
// The authored start scene (content/scenes/start.scene.json) in the start-screen test world (start_fixture.h),
// driven as a finger would: Tap touches the centre of an element through the input and the UI, after checking
// that the whole element is on the screen and that the UI's topmost hit there belongs to it. The screen size is
// whatever the test set before SetUp (the engine's default 1920x1080 otherwise).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "analytics/google_ads.h"
#include "engine/camera.h"
#include "engine/content/scene_file.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "gamekit/audio_manager.h"
#include "tests/account/start_fixture.h"
#include "tests/support/content_dir.h"

namespace starttest {

class StartSceneFixture : public StartScreenFixture {
 protected:
  using GetUiData = Main::Data::GetUiData;

  void SetUp() override {
    // The scene's types from static libraries this program would not otherwise pull in.
    (void)Game::Asset::AudioManager::StaticType();
    (void)GoogleAds::StaticType();
    (void)engine::Camera::StaticType();
    (void)engine::EventSystem::StaticType();
    (void)engine::Canvas::StaticType();
    (void)engine::CanvasScaler::StaticType();
    (void)engine::GraphicRaycaster::StaticType();
    std::string error;
    ASSERT_TRUE(engine::content::LoadSceneFile(testsupport::ContentDir() / "scenes" / "start.scene.json", {}, &error))
        << error;
    engine::GameObject* object = engine::GameObject::Find("StartScreen");
    ASSERT_NE(object, nullptr);
    screen = object->GetComponent<GetUiData>();
    ASSERT_NE(screen, nullptr);
    StepFrames(1);
  }

  // The element's rect on the screen: every corner inside the screen.
  static ::testing::AssertionResult OnScreen(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return ::testing::AssertionFailure() << object.Path() << " is not shown";
    engine::Vector2 corners[4];
    if (!ScreenCorners(object, corners)) {
      return ::testing::AssertionFailure() << object.Path() << " has no RectTransform";
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    constexpr float kSlack = 0.01f;  // rounding of the scaled corners
    for (const engine::Vector2& p : corners) {
      if (p.x < -kSlack || p.y < -kSlack || p.x > width + kSlack || p.y > height + kSlack) {
        return ::testing::AssertionFailure() << object.Path() << " has a corner at (" << p.x << ", " << p.y
                                             << "), off the " << width << " x " << height << " screen";
      }
    }
    return ::testing::AssertionSuccess();
  }
  static ::testing::AssertionResult OnScreen(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    if (object == nullptr) return ::testing::AssertionFailure() << path << " is not shown";
    return OnScreen(*object);
  }

  // On the screen, and a tap at its centre reaches it: the nearest click handler up from the UI's topmost hit
  // there is the element.
  ::testing::AssertionResult Tappable(const engine::GameObject& object) {
    if (::testing::AssertionResult shown = OnScreen(object); !shown) return shown;
    auto* ui = world->FindService<engine::UiPointerInput>();
    if (ui == nullptr) return ::testing::AssertionFailure() << "the scene has no UI raycaster";
    engine::Canvas::ForceUpdateCanvases();
    const engine::RaycastResult hit = ui->Raycast(CentreOf(object));
    if (!hit.gameObject) return ::testing::AssertionFailure() << "a tap on " << object.Path() << " hits nothing";
    const engine::GameObject* handler = hit.gameObject.Get();
    while (handler != nullptr && handler->GetComponent<engine::IPointerClickHandler>() == nullptr) {
      const engine::Transform* parent = handler->transform().parent();
      handler = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    if (handler != &object) {
      return ::testing::AssertionFailure() << "a tap on " << object.Path() << " reaches "
                                           << (handler != nullptr ? handler->Path() : hit.gameObject->Path());
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult Tappable(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    if (object == nullptr) return ::testing::AssertionFailure() << path << " is not shown";
    return Tappable(*object);
  }

  // A finger's tap on the element's centre: down, a frame, up, a frame.
  void Tap(const engine::GameObject& object) {
    ASSERT_TRUE(Tappable(object));
    engine::Input::InjectTouchDown(0, CentreOf(object));
    StepFrames(1);
    engine::Input::InjectTouchUp(0);
    StepFrames(1);
  }
  void Tap(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    ASSERT_NE(object, nullptr) << path << " is not shown";
    Tap(*object);
  }
  void TapKeys(std::initializer_list<const char*> keys) {
    for (const char* key : keys) Tap(std::string("Canvas/RootUi/Keypad/") + key);
  }

  // Start button, then the phone step shown.
  void ReachPhoneEntry() {
    Tap("Canvas/Splash/StartButton");
    ASSERT_TRUE(StepUntil([&] { return screen->uiState == GetUiData::UiState::ImportPhoneNumber; })) << log.Joined();
  }
  // From the phone step: a new number, to the code step (the stand-in's next code is `code`).
  void EnterNewNumber(const char* code) {
    TapKeys({"Key9", "Key1", "Key2", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7"});
    server->SetNextCode(code);
    Tap("Canvas/RootUi/Enter");
    ASSERT_TRUE(SettleAnswer()) << log.Joined();
    ASSERT_EQ(screen->uiState, GetUiData::UiState::ImportOtp);
  }
  // From the code step: the rules ticked and the code confirmed, to the registration box (with the picker).
  void ConfirmCode(const char* code) {
    Tap("Canvas/RootUi/OtpBox/Rules/RulesToggle");
    for (const char* digit = code; *digit != '\0'; ++digit) Tap(std::string("Canvas/RootUi/Keypad/Key") + *digit);
    Tap("Canvas/RootUi/Enter");
    ASSERT_TRUE(SettleAnswer()) << log.Joined();
    ASSERT_EQ(screen->uiState, GetUiData::UiState::ImportPassword);
    ASSERT_TRUE(Shown(screen->registerBox));
  }
  void ReachRegistration() {
    ReachPhoneEntry();
    EnterNewNumber("97531");
    ConfirmCode("97531");
  }
  // The registered sample parent's number to the sign-in password box.
  void ReachSignInPassword() {
    server->AddSampleUser();
    ReachPhoneEntry();
    for (const char* digit = standin::kSamplePhoneNumber; *digit != '\0'; ++digit) {
      Tap(std::string("Canvas/RootUi/Keypad/Key") + *digit);
    }
    Tap("Canvas/RootUi/Enter");
    ASSERT_TRUE(SettleAnswer()) << log.Joined();
    ASSERT_EQ(screen->userState, GetUiData::UserState::Login);
    ASSERT_EQ(screen->uiState, GetUiData::UiState::ImportPassword);
  }

 private:
  // The corners of the object's rect in screen pixels (bottom-left first, clockwise); false without a rect.
  static bool ScreenCorners(const engine::GameObject& object, engine::Vector2 out[4]) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform());
    if (rect == nullptr) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas != nullptr ? canvas->rootCanvas()->eventCamera() : nullptr;
    for (int i = 0; i < 4; ++i) out[i] = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
    return true;
  }
  static engine::Vector2 CentreOf(const engine::GameObject& object) {
    engine::Vector2 corners[4];
    return ScreenCorners(object, corners) ? (corners[0] + corners[2]) * 0.5f : engine::Vector2{};
  }
};

}  // namespace starttest
