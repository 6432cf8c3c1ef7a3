// The authored video-list screen (content/scenes/video.scene.json): its buttons reach the player's entry points
// and its seek bar, through an EventTrigger on the bar's press and release, leads the video while held and
// follows it otherwise; a press and release without movement leaves the position where the bar was.
#include <gtest/gtest.h>

#include <string>

#include "analytics/video/video_manager.h"
#include "engine/audio/video_stand_in.h"
#include "engine/content/scene_file.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "tests/support/content_dir.h"

namespace {

constexpr const char* kFirst = "https://videos.example/kidlearn/1.mp4";
constexpr const char* kSecond = "https://videos.example/kidlearn/2.mp4";

class VideoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::VideoStandIn::Clear();
    engine::VideoStandIn::SetLength(kFirst, 10.0);
    engine::VideoStandIn::SetLength(kSecond, 20.0);
    engine::Screen::SetResolution(1920, 1080);
    (void)VideoManager::StaticType();  // from a static library this program would not otherwise pull in
    std::string error;
    ASSERT_TRUE(engine::content::LoadSceneFile(testsupport::ContentDir() / "scenes" / "video.scene.json", {}, &error))
        << error;
    manager = engine::GameObject::Find("VideoScreen")->GetComponent<VideoManager>();
    ASSERT_NE(manager, nullptr);
    player = manager->an.Get();
    bar = manager->scrolbarVid.Get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bar, nullptr);
    Frames(1);
  }
  void TearDown() override {
    engine::VideoStandIn::Clear();
    engine::Screen::Reset();
  }

  void Frames(int n) { world.StepFrames(n, 0.1); }
  // The screen point at the centre of an object's rect (an overlay canvas: world units are pixels).
  static engine::Vector2 CentreOf(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    if (go == nullptr) return {};
    const engine::Vector3 p = go->transform().position();
    return {p.x, p.y};
  }
  void Press(engine::Vector2 at) {
    engine::Input::InjectTouchDown(0, at);
    Frames(1);
  }
  void MoveTo(engine::Vector2 at) {
    engine::Input::InjectTouchMove(0, at);
    Frames(1);
  }
  void Release() {
    engine::Input::InjectTouchUp(0);
    Frames(1);
  }
  void Tap(const char* path) {
    Press(CentreOf(path));
    Release();
  }
  // The screen point of the bar at which the handle's centre stands for `value`.
  engine::Vector2 BarPointFor(float value) {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(&bar->transform());
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const float size = bar->size();
    const float t = value * (1.0f - size) + size * 0.5f;
    return {corners[0].x + t * (corners[2].x - corners[0].x), (corners[0].y + corners[2].y) * 0.5f};
  }

  engine::LogCapture log;
  engine::World world;
  VideoManager* manager = nullptr;
  engine::VideoPlayer* player = nullptr;
  engine::Scrollbar* bar = nullptr;
};

TEST_F(VideoSceneTest, TheButtonsReachThePlayer) {
  EXPECT_EQ(player->url(), kFirst);
  EXPECT_FALSE(engine::GameObject::Find("Previous")) << "hidden at the first video";
  Tap("Canvas/Screen/Next");
  EXPECT_EQ(player->url(), kSecond);
  Tap("Canvas/Screen/Previous");
  EXPECT_EQ(player->url(), kFirst);

  Tap("Canvas/Screen/PlayButton");
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(engine::GameObject::Find("PlayButton/Caption")->GetComponent<engine::Text>()->text(), "Pause");
  Tap("Canvas/Screen/MuteButton");
  EXPECT_TRUE(player->GetDirectAudioMute(0));
  EXPECT_EQ(log.Count("Exception"), 0) << log.Joined();
}

TEST_F(VideoSceneTest, TheSeekBarLeadsTheVideoWhileHeldAndFollowsItOtherwise) {
  Tap("Canvas/Screen/PlayButton");
  Frames(25);
  ASSERT_GT(player->time(), 1.0);
  EXPECT_NEAR(bar->value(), player->time() / 10.0, 0.02) << "the bar follows the video";

  // Pressed on the handle and let go without moving: the video goes to where the bar was, no further.
  const float at = bar->value();
  Press(BarPointFor(at));
  EXPECT_TRUE(manager->setbar) << "the bar's press reached SetScrollbar through the trigger";
  EXPECT_NEAR(bar->value(), at, 1e-4);
  EXPECT_NEAR(player->time(), at * 10.0, 1e-3);
  Frames(3);
  EXPECT_NEAR(player->time(), at * 10.0, 1e-3) << "held: the video stays with the bar";
  Release();
  EXPECT_FALSE(manager->setbar) << "the release reached it too";

  // Pressed and dragged: the video follows the finger, and after the release the bar follows the video again.
  Press(BarPointFor(at));
  MoveTo(BarPointFor(0.5f));
  MoveTo(BarPointFor(0.75f));
  EXPECT_NEAR(bar->value(), 0.75f, 1e-3);
  EXPECT_NEAR(player->time(), 7.5, 0.01);
  Release();
  EXPECT_FALSE(manager->setbar);
  Frames(5);
  EXPECT_GT(bar->value(), 0.75f);
  EXPECT_NEAR(bar->value(), player->time() / 10.0, 0.02);
}

}  // namespace
