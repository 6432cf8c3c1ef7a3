// VideoPlayer on the frame clock: preparation on a later frame, playing to the end (once or looping), seeking,
// pause and stop, the clock it follows, direct audio mute, playOnAwake, and listeners that destroy players.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace {

using engine::VideoPlayer;
using engine::VideoStandIn;

constexpr const char* kUrl = "https://videos.example/one.mp4";

class VideoPlayerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.25;

  VideoPlayerTest() {
    VideoStandIn::Clear();
    VideoStandIn::SetLength(kUrl, 1.0);
    player = MakePlayer("Screen", kUrl);
  }
  ~VideoPlayerTest() override { VideoStandIn::Clear(); }

  VideoPlayer* MakePlayer(const char* name, std::string url, bool playOnAwake = false) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Inactive while being set up, so the activation at the end finds the url, the flag and both
    // listeners in place. With playOnAwake the player is therefore already playing when this
    // returns.
    object->SetActive(false);
    auto* p = object->AddComponent<VideoPlayer>();
    p->SetPlayOnAwake(playOnAwake);
    p->SetUrl(std::move(url));
    // Stores the name as a string, not the player's pointer, so the record stays readable after
    // the player is destroyed.
    p->loopPointReached.AddListener([this](VideoPlayer* v) { ends.push_back(v->name()); });
    p->prepareCompleted.AddListener([this](VideoPlayer* v) { prepared.push_back(v->name()); });
    object->SetActive(true);
    return p;
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }

  engine::LogCapture log;
  engine::World world;
  VideoPlayer* player;
  std::vector<std::string> ends;
  std::vector<std::string> prepared;
};

TEST_F(VideoPlayerTest, PreparesOnALaterFrameAndStartsMovingTheFrameAfter) {
  player->Prepare();
  EXPECT_FALSE(player->isPrepared());
  EXPECT_EQ(player->length(), 0.0);
  EXPECT_EQ(player->frame(), -1);
  Frames(1);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_EQ(player->length(), 1.0);
  // 1.0 s at 30 frames per second.
  EXPECT_EQ(player->frameCount(), 30);
  EXPECT_EQ(prepared, (std::vector<std::string>{"Screen"}));
  // Prepare alone does not start playback.
  EXPECT_FALSE(player->isPlaying());

  // Play on an unprepared player: playing at once, time still until prepared, moving from the frame after.
  player->Stop();
  EXPECT_FALSE(player->isPrepared());
  player->Play();
  EXPECT_TRUE(player->isPlaying());
  Frames(1);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_EQ(player->time(), 0.0);
  Frames(1);
  EXPECT_EQ(player->time(), 0.25);
  // 0.25 s times 30 is 7.5, cut down to frame 7.
  EXPECT_EQ(player->frame(), 7);
  // Stop threw the preparation away, so the second one raises prepareCompleted again.
  EXPECT_EQ(prepared.size(), 2u);
}

// One row of the end table. framesAfterStart leaves out the frame spent on preparing, so the time
// covered is framesAfterStart times 0.25 s.
struct EndCase {
  const char* name;
  double length;
  bool looping;
  int framesAfterStart;
  int expectedEnds;
  bool expectedPlaying;
  double expectedTime;
};

class PlayToTheEnd : public VideoPlayerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayToTheEnd, RaisesLoopPointReachedOncePerPass) {
  const EndCase& c = GetParam();
  // Replaces the fixture's 1.0 s for the same url. It has to come before the frame that prepares
  // the player.
  VideoStandIn::SetLength(kUrl, c.length);
  player->SetLooping(c.looping);
  player->Play();
  Frames(1);  // prepared
  Frames(c.framesAfterStart);
  EXPECT_EQ(static_cast<int>(ends.size()), c.expectedEnds);
  EXPECT_EQ(player->isPlaying(), c.expectedPlaying);
  EXPECT_DOUBLE_EQ(player->time(), c.expectedTime);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayToTheEnd,
    ::testing::Values(EndCase{"JustBeforeTheEnd", 1.0, false, 3, 0, true, 0.75},
                      EndCase{"AtTheEndStopsThere", 1.0, false, 4, 1, false, 1.0},
                      EndCase{"LongAfterTheEndStillOnce", 1.0, false, 20, 1, false, 1.0},
                      EndCase{"LoopingGoesOnIntoTheNextLap", 0.75, true, 5, 1, true, 0.5},
                      EndCase{"LoopingRaisesOncePerLap", 0.75, true, 9, 3, true, 0.0},
                      EndCase{"EmptyVideoEndsOnTheFirstStep", 0.0, false, 3, 1, false, 0.0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VideoPlayerTest, PlayAfterTheEndStartsOverAndPauseKeepsTheTime) {
  player->Play();
  // One frame prepares and four of 0.25 s cover the 1.0 s, so the end is reached on the fifth.
  Frames(5);
  ASSERT_EQ(ends.size(), 1u);
  player->Play();
  EXPECT_EQ(player->time(), 0.0);
  // The player is still prepared, so no frame is lost this time and two frames give 0.5 s.
  Frames(2);
  player->Pause();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->isPaused());
  Frames(3);
  EXPECT_EQ(player->time(), 0.5);
  EXPECT_TRUE(player->isPrepared());
  player->Play();
  Frames(1);
  EXPECT_EQ(player->time(), 0.75);

  player->SetUrl("https://videos.example/two.mp4");  // another address: stopped, to be prepared again
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(player->isPrepared());
  EXPECT_EQ(player->time(), 0.0);
}

TEST_F(VideoPlayerTest, SeekingIsClampedToTheLength) {
  struct Seek {
    double to;
    double expected;
  };
  player->Prepare();
  Frames(1);
  // The NaN row has to follow the 5.0 row: NaN is refused and leaves the time alone, so its
  // expected 1.0 is the value the row before it set.
  for (Seek s : {Seek{-1.0, 0.0}, {0.5, 0.5}, {5.0, 1.0}, {std::numeric_limits<double>::quiet_NaN(), 1.0}}) {
    player->SetTime(s.to);
    EXPECT_EQ(player->time(), s.expected) << s.to;
  }
  EXPECT_TRUE(log.Contains("SetTime"));

  // Before preparation a seek is kept and clamped once the length is known.
  player->Stop();
  player->SetTime(5.0);
  player->Play();
  Frames(1);
  // The frame that prepares also clamps the kept 5.0 to the length, but raises no end yet.
  EXPECT_EQ(player->time(), 1.0);
  Frames(1);  // a seek to the end while playing reaches the end at the next step
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, FollowsUnscaledTimeUnlessToldToUseGameTime) {
  engine::Time::SetTimeScale(0.0f);
  VideoPlayer* gameClock = MakePlayer("GameClock", kUrl);
  gameClock->SetTimeUpdateMode(VideoPlayer::TimeUpdateMode::GameTime);
  player->Play();
  gameClock->Play();
  // One frame prepares and two move the default clock by 0.25 s each, giving 0.5 s despite a time
  // scale of 0. The game clock gets no time at all.
  Frames(3);
  EXPECT_EQ(player->time(), 0.5);
  EXPECT_EQ(gameClock->time(), 0.0);
}

TEST_F(VideoPlayerTest, DirectAudioMutePerControlledTrack) {
  EXPECT_FALSE(player->GetDirectAudioMute(0));
  player->SetDirectAudioMute(0, !player->GetDirectAudioMute(0));  // the mute button's toggle
  EXPECT_TRUE(player->GetDirectAudioMute(0));
  player->SetDirectAudioMute(0, !player->GetDirectAudioMute(0));
  EXPECT_FALSE(player->GetDirectAudioMute(0));

  // One track is controlled at first, so index 0 is valid and these three are not. Each is both
  // set and read, yet the count of 3 below allows one message per track: a refused track reads as
  // not muted.
  for (int track : {-1, 1, VideoPlayer::kMaxAudioTracks}) {
    player->SetDirectAudioMute(track, true);
    EXPECT_FALSE(player->GetDirectAudioMute(track)) << track;
  }
  EXPECT_EQ(log.Count("no audio track"), 3);
  // Track 1, refused above, becomes valid once two tracks are controlled.
  player->SetControlledAudioTrackCount(2);
  player->SetDirectAudioMute(1, true);
  EXPECT_TRUE(player->GetDirectAudioMute(1));
  // Volume above 1 is clamped to 1.
  player->SetDirectAudioVolume(1, 3.0f);
  EXPECT_EQ(player->GetDirectAudioVolume(1), 1.0f);
}

TEST_F(VideoPlayerTest, PlayOnAwakeAndDisablingStops) {
  VideoPlayer* autoPlay = MakePlayer("Auto", kUrl, true);
  EXPECT_TRUE(autoPlay->isPlaying());
  // One frame to prepare, then one that moves the time.
  Frames(2);
  EXPECT_EQ(autoPlay->time(), 0.25);
  // Disabling acts like Stop rather than Pause: the time goes back to 0.
  autoPlay->SetEnabled(false);
  EXPECT_FALSE(autoPlay->isPlaying());
  EXPECT_EQ(autoPlay->time(), 0.0);
  autoPlay->Play();
  EXPECT_FALSE(autoPlay->isPlaying());
  EXPECT_TRUE(log.Contains("disabled video player"));

  VideoPlayer* noUrl = MakePlayer("NoUrl", "", true);  // playOnAwake without a url: quietly nothing
  EXPECT_FALSE(noUrl->isPlaying());
  // An explicit Play without a url is refused too, and the log says so.
  noUrl->Play();
  EXPECT_FALSE(noUrl->isPlaying());
  EXPECT_TRUE(log.Contains("no url"));
}

TEST_F(VideoPlayerTest, AListenerMayDestroyAnotherPlayerDuringTheFramePass) {
  VideoPlayer* second = MakePlayer("Second", kUrl);
  // Added after the recording listener from MakePlayer. Both players have the same length and
  // start together, so they are due to end in the same frame; the first one's event removes the
  // second before its own end is raised. The pointer must not be used after that.
  player->loopPointReached.AddListener([second](VideoPlayer*) {
    engine::Object::DestroyImmediate(&second->gameObject());
  });
  player->Play();
  second->Play();
  Frames(5);
  EXPECT_EQ(ends, (std::vector<std::string>{"Screen"}));  // the second reached its end too, but was gone
  // Further frames must run without touching the destroyed player and add no late event.
  Frames(2);
  EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
