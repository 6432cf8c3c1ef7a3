// The video-list player: the list walked in order with no wrap at either end, the buttons always matching the
// position (also for short lists), designer data that is empty or out of range, play / pause and mute, and the
// seek bar that follows the video or leads it while held.
#include "analytics/video/video_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/video_stand_in.h"
#include "engine/engine.h"

namespace {

class VideoListTest : public ::testing::Test {
 protected:
  VideoListTest() {
    engine::VideoStandIn::Clear();
    screen = engine::GameObject::Create("VideoScreen");
    screen->SetActive(false);
    player = screen->AddComponent<engine::VideoPlayer>();
    player->SetPlayOnAwake(false);
    manager = screen->AddComponent<VideoManager>();
    manager->an = player;
    manager->time = engine::GameObject::Create("Counter")->AddComponent<engine::Text>();
    manager->scrolbarVid = engine::GameObject::Create("SeekBar")->AddComponent<engine::Scrollbar>();
    previous = engine::GameObject::Create("Previous");
    next = engine::GameObject::Create("Next");
    manager->listButtonManage = {previous, next};
  }
  ~VideoListTest() override { engine::VideoStandIn::Clear(); }

  // The links and start index must be in place before SetActive, since the manager first works on
  // them once the screen is live. The index is passed on unchecked so that tests can start outside
  // the list.
  void Open(std::vector<std::string> links, int currentLink = 0) {
    manager->links = std::move(links);
    manager->currentLink = currentLink;
    screen->SetActive(true);
    Frames(1);
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }
  // "index prev next", the buttons as 1 shown / 0 hidden.
  std::string Position() const {
    // Reads each button's own active flag. For example, "0 0 1" is the first of several videos:
    // nothing before it, something after it.
    return std::to_string(manager->currentLink) + (previous->activeSelf() ? " 1" : " 0") +
           (next->activeSelf() ? " 1" : " 0");
  }

  static constexpr double kFrame = 0.1;
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* screen = nullptr;
  engine::VideoPlayer* player = nullptr;
  VideoManager* manager = nullptr;
  engine::GameObject* previous = nullptr;
  engine::GameObject* next = nullptr;
};

TEST_F(VideoListTest, WalksTheListInOrderWithoutWrapping) {
  Open({"https://v/a", "https://v/b", "https://v/c"});
  EXPECT_EQ(player->url(), "https://v/a");
  EXPECT_EQ(Position(), "0 0 1");
  std::vector<std::string> seen;
  // Four steps over three links: the index goes 1, 2, 2, 2, so the last two calls must leave the
  // final video in place.
  for (int i = 0; i < 4; ++i) {
    manager->Next();
    seen.push_back(player->url());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"https://v/b", "https://v/c", "https://v/c", "https://v/c"}));
  EXPECT_EQ(Position(), "2 1 0");
  manager->Previous();
  EXPECT_EQ(Position(), "1 1 1");
  // From index 1 the first call reaches 0 and the second must stay there.
  manager->Previous();
  manager->Previous();
  EXPECT_EQ(player->url(), "https://v/a");
  EXPECT_EQ(Position(), "0 0 1");
}

// One row is a list length, a start index that may lie outside the list, the moves to make and the
// expected Position text.
struct ShortList {
  const char* name;
  int links;
  int start;
  const char* moves;  // n next, p previous
  const char* position;
};

class ShortListTest : public VideoListTest, public ::testing::WithParamInterface<ShortList> {};

TEST_P(ShortListTest, ButtonsMatchThePosition) {
  const ShortList& c = GetParam();
  std::vector<std::string> links;
  for (int i = 0; i < c.links; ++i) links.push_back("https://v/" + std::to_string(i));
  Open(links, c.start);
  // An empty moves string skips the loop, so the row checks the state straight after Open.
  for (const char* m = c.moves; *m != '\0'; ++m) *m == 'n' ? manager->Next() : manager->Previous();
  EXPECT_EQ(Position(), c.position);
  // The index is not bounds-checked here, so every row needs at least one link and a manager that
  // has brought currentLink into range.
  EXPECT_EQ(player->url(), links[static_cast<std::size_t>(manager->currentLink)]);
}

// A start outside the list is pulled to the nearest end: with three links, 7 becomes 2 and -4
// becomes 0. PreviousFromPastTheEnd therefore steps from 2 to 1, not from 7 to 6.
INSTANTIATE_TEST_SUITE_P(VideoList, ShortListTest,
                         ::testing::Values(ShortList{"OneVideo", 1, 0, "npn", "0 0 0"},
                                           ShortList{"TwoNext", 2, 0, "n", "1 1 0"},
                                           ShortList{"TwoNextPrevious", 2, 0, "np", "0 0 1"},
                                           ShortList{"StartPastTheEnd", 3, 7, "", "2 1 0"},
                                           ShortList{"StartBelowZero", 3, -4, "", "0 0 1"},
                                           ShortList{"PreviousFromPastTheEnd", 3, 7, "p", "1 1 1"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(VideoListTest, AnEmptyListDoesNothing) {
  Open({});
  manager->Next();
  manager->Previous();
  Frames(2);
  EXPECT_EQ(player->url(), "");
  EXPECT_EQ(Position(), "0 0 0");
  // The empty list must also leave at least one log entry.
  EXPECT_FALSE(log.Entries().empty());
}

TEST_F(VideoListTest, PlayPauseAndMute) {
  Open({"https://v/a"});
  auto* caption = engine::GameObject::Create("Caption")->AddComponent<engine::Text>();
  manager->Play(caption);
  EXPECT_TRUE(player->isPlaying());
  // The caption names what the next press will do, so it reads "Pause" while the video plays.
  EXPECT_EQ(caption->text(), "Pause");
  manager->Play(caption);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(caption->text(), "Play");
  manager->Mute();
  EXPECT_TRUE(player->GetDirectAudioMute(0));
  manager->Mute();
  EXPECT_FALSE(player->GetDirectAudioMute(0));
  // Calls Play by its text name with the caption passed as a plain Object. It is the third toggle,
  // so the video plays again.
  EXPECT_TRUE(engine::CallMethod(*manager, "Play", engine::Ref<engine::Object>(caption)));
  EXPECT_EQ(caption->text(), "Pause");
}

TEST_F(VideoListTest, TheBarFollowsTheVideoAndLeadsItWhileHeld) {
  // With a length of 10 seconds, a bar value is the time divided by 10.
  engine::VideoStandIn::SetLength("https://v/a", 10.0);
  Open({"https://v/a"});
  manager->Play(nullptr);
  Frames(1);  // preparation completes
  EXPECT_EQ(manager->scrolbarVid->value(), 0.0f);  // at the very start the bar is left alone
  // 25 frames of 0.1 s add about 2.5 s, far enough from a whole second that a frame either way
  // still shows 2.
  Frames(25);
  EXPECT_EQ(manager->time->text(), "۲");  // whole seconds, in Persian digits
  EXPECT_NEAR(manager->scrolbarVid->value(), player->time() / 10.0, 0.02);

  // Press and release without moving: the video goes to where the bar was.
  const float bar = manager->scrolbarVid->value();
  // SetScrollbar toggles the hold: this call starts it and the next one ends it.
  manager->SetScrollbar();
  Frames(1);
  manager->SetScrollbar();
  EXPECT_NEAR(player->time(), bar * 10.0, 1e-4);

  // Held and moved: the video follows the bar.
  manager->SetScrollbar();
  manager->scrolbarVid->SetValue(0.75f);
  Frames(1);
  EXPECT_NEAR(player->time(), 7.5, 1e-4);
  manager->SetScrollbar();
  Frames(5);
  // Once released, five frames play about 0.5 s more, moving the bar from 0.75 towards 0.8.
  EXPECT_GT(manager->scrolbarVid->value(), 0.75f);
  EXPECT_EQ(manager->ShowTime(), manager->timeS);
}

}  // namespace
