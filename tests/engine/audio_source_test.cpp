// AudioSource on the game clock: how long voices sound (pitch, loop, time scale, one-shots), overlap and Stop,
// pause, seeking, playOnAwake, clips that cannot play, mute, the listener's pause, and agreement with a
// routine that waits the clip's length.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace {

using engine::AudioClip;
using engine::AudioClipRef;
using engine::AudioSource;

// The length is in seconds of clip time, before pitch and time scale are applied.
AudioClipRef Clip(std::string name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = length;
  return clip;
}

// Keeps the order of activeVoices(), so comparing the whole list checks the order as well as the
// names: the clip's own voice comes first, then the one-shots in the order they were started.
std::vector<std::string> VoiceNames(const AudioSource& source) {
  std::vector<std::string> names;
  for (const auto& v : source.activeVoices()) names.push_back(v.clipName);
  return names;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.125;  // exact in binary, so frame counts below are exact

  // The body runs after the members below are initialised, so the world already exists when the
  // object is created in it.
  AudioSourceTest() {
    object = engine::GameObject::Create("Speaker");
    source = object->AddComponent<AudioSource>();
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }
  // Frames stepped until the source falls silent; -1 when it still plays after `limit` frames.
  int FramesUntilSilent(int limit = 64) {
    // Steps first and looks afterwards, so the smallest result is 1, even for a source that was
    // silent before the call. Callers that care about the starting state check isPlaying()
    // themselves.
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (!source->isPlaying()) return n;
    }
    return -1;
  }

  // Declaration order matters: the log is built before the world and destroyed after it, so it is
  // in place for the world's whole life. The two pointers below are set in the constructor and
  // never deleted here.
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* object;
  AudioSource* source;
};

// One row of the lifetime table. The expected count is length / pitch / timeScale / kFrame, with
// pitch limited to 3: 0.5 s at pitch 0.5 lasts 1.0 s, which is 8 frames of 0.125 s.
struct LifetimeCase {
  const char* name;
  float length;
  float pitch;
  bool loop;
  bool oneShot;
  float timeScale;
  int framesSounding;  // -1: never ends
};

class VoiceLifetime : public AudioSourceTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(VoiceLifetime, SoundsForTheClipLengthOverPitchInGameTime) {
  const LifetimeCase& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  source->SetPitch(c.pitch);
  source->SetLoop(c.loop);
  if (c.oneShot) {
    source->PlayOneShot(Clip("tap", c.length));
  } else {
    source->SetClip(Clip("song", c.length));
    source->Play();
  }
  // Checked before any frame is stepped: a voice counts as playing from the call itself, also when
  // pitch 0 or time scale 0 will keep it from advancing.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->isClipPlaying(), !c.oneShot);
  EXPECT_EQ(FramesUntilSilent(), c.framesSounding);
  // Rows with -1 still hold their voice, so the end state is checked just for those that finish. A
  // finished source reports time 0, not the clip's length.
  if (c.framesSounding > 0) {
    EXPECT_TRUE(source->activeVoices().empty());
    EXPECT_EQ(source->time(), 0.0f);
  }
}

// The clamp row shows its limit by numbers: 0.75 s at pitch 3 is 0.25 s, or 2 frames, while an
// unclamped pitch of 10 would give 0.075 s and end in the first frame. The -1 rows rely on the
// default limit of 64 frames, which is 8 s against a clip of 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceLifetime,
    ::testing::Values(LifetimeCase{"Plain", 0.5f, 1.0f, false, false, 1.0f, 4},
                      LifetimeCase{"DoublePitchHalvesTheLength", 0.5f, 2.0f, false, false, 1.0f, 2},
                      LifetimeCase{"HalfPitchDoublesTheLength", 0.5f, 0.5f, false, false, 1.0f, 8},
                      LifetimeCase{"PitchAboveThreeIsClamped", 0.75f, 10.0f, false, false, 1.0f, 2},
                      LifetimeCase{"LoopNeverEnds", 0.5f, 1.0f, true, false, 1.0f, -1},
                      LifetimeCase{"PitchZeroHolds", 0.5f, 0.0f, false, false, 1.0f, -1},
                      LifetimeCase{"HalfTimeScaleDoublesTheFrames", 0.5f, 1.0f, false, false, 0.5f, 8},
                      LifetimeCase{"TimeScaleZeroHolds", 0.5f, 1.0f, false, false, 0.0f, -1},
                      LifetimeCase{"OneShot", 0.5f, 1.0f, false, true, 1.0f, 4},
                      LifetimeCase{"OneShotIgnoresLoop", 0.5f, 1.0f, true, true, 1.0f, 4},
                      LifetimeCase{"OneShotFollowsPitch", 0.5f, 2.0f, false, true, 1.0f, 2}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClipAndStopSilencesThemAll) {
  source->SetClip(Clip("music", 0.5f));
  source->SetLoop(true);
  source->Play();
  // "a" runs from t = 0 to 0.5. "b" starts one frame later and so ends at 0.625, which is why the
  // two drop out of the voice list one frame apart.
  source->PlayOneShot(Clip("a", 0.5f));
  Frames(1);
  source->PlayOneShot(Clip("b", 0.5f), 0.5f);
  EXPECT_EQ(VoiceNames(*source), (std::vector<std::string>{"music", "a", "b"}));
  Frames(3);  // t = 0.5: "a" has ended
  EXPECT_EQ(VoiceNames(*source), (std::vector<std::string>{"music", "b"}));
  Frames(1);
  EXPECT_EQ(VoiceNames(*source), (std::vector<std::string>{"music"}));
  EXPECT_FLOAT_EQ(source->time(), 0.125f);  // the looping clip is in its second lap

  // Lasts 1.0 s, longer than the four frames stepped below, so the silence there comes from Stop
  // and not from the one-shot running out.
  source->PlayOneShot(Clip("c", 1.0f));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->activeVoices().empty());
  EXPECT_EQ(source->time(), 0.0f);
  Frames(4);
  EXPECT_FALSE(source->isPlaying());

  // A one-shot alone counts as playing; the clip does not.
  source->PlayOneShot(Clip("d", 0.5f));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(source->isClipPlaying());

  // The history holds one entry per start, in order: music, a, b, c, d. Neither Stop nor the
  // loop's second lap removes or adds one. The assertion guards the indexing that follows.
  ASSERT_EQ(source->playHistory().size(), 5u);
  const auto& b = source->playHistory()[2];
  EXPECT_EQ(b.clipName, "b");
  EXPECT_TRUE(b.oneShot);
  // One frame of 0.125 s had passed when "b" was started.
  EXPECT_DOUBLE_EQ(b.startTime, 0.125);
  EXPECT_FLOAT_EQ(b.volumeScale, 0.5f);
  EXPECT_FALSE(source->playHistory()[0].oneShot);
}

TEST_F(AudioSourceTest, PauseFreezesEveryVoiceAndUnPauseGoesOn) {
  source->SetClip(Clip("story", 1.0f));
  source->Play();
  Frames(2);
  source->PlayOneShot(Clip("tap", 0.25f));
  source->Pause();
  // Ten frames are 1.25 s, more than the 0.75 s left of the story and the 0.25 s of the tap, so
  // either voice would have ended had it not been frozen.
  Frames(10);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  EXPECT_EQ(VoiceNames(*source), (std::vector<std::string>{"story", "tap"}));
  source->UnPause();
  Frames(2);
  EXPECT_EQ(VoiceNames(*source), (std::vector<std::string>{"story"}));  // the one-shot had 0.25 s left
  EXPECT_EQ(FramesUntilSilent(), 4);                                      // and the clip 0.5 s

  // Play on a paused source restarts the clip and unpauses.
  source->Play();
  // Moves the clip off 0, so that the time of 0 checked below can only come from the restart.
  Frames(1);
  source->Pause();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, SeekingMovesTheEndAndATimeSetWhileStoppedIsWhereThePlayBegins) {
  source->SetClip(Clip("story", 1.0f));
  source->Play();
  // Leaves 0.25 s of the 1.0 s clip, hence two frames until silence.
  source->SetTime(0.75f);
  EXPECT_EQ(FramesUntilSilent(), 2);

  source->SetTime(0.5f);  // stopped: the next Play starts here
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->Play();
  EXPECT_EQ(FramesUntilSilent(), 4);

  source->Play();
  source->SetTime(5.0f);  // clamped to the length: the clip is over
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // A negative time is clamped to the start, while the NaN below cannot be clamped: it is refused
  // with a message that names SetTime, and the time stays where it was.
  source->SetTime(-1.0f);
  EXPECT_EQ(source->time(), 0.0f);
  source->SetTime(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_TRUE(log.Contains("SetTime"));
}

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingAndStartsLater) {
  source->SetClip(Clip("story", 0.5f));
  // The delay is two frames. During them the source counts as playing but its time stays 0, and
  // the third frame brings the first 0.125 s of sound.
  source->PlayDelayed(0.25f);
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_EQ(source->time(), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(source->time(), 0.125f);
  // The history records when the sound began, t = 0.25, not when PlayDelayed was called at t = 0.
  EXPECT_DOUBLE_EQ(source->playHistory().back().startTime, 0.25);
  // Of the 0.5 s clip 0.125 s has been played, so 0.375 s or three frames remain.
  EXPECT_EQ(FramesUntilSilent(), 3);
}

TEST_F(AudioSourceTest, MuteAndVolumeChangeOnlyLoudnessTimeRunsOn) {
  source->SetClip(Clip("story", 0.5f));
  source->SetVolume(0.5f);
  source->SetMute(true);
  source->Play();
  Frames(2);
  // Stops the test here if the voice is gone, since the lines below index element 0.
  ASSERT_EQ(source->activeVoices().size(), 1u);
  EXPECT_EQ(source->activeVoices()[0].audibleVolume, 0.0f);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->SetMute(false);
  engine::AudioListener::SetVolume(0.5f);
  // Source volume 0.5 times listener volume 0.5 gives 0.25. Both changes show in the voice without
  // another frame being stepped.
  EXPECT_FLOAT_EQ(source->activeVoices()[0].audibleVolume, 0.25f);
  EXPECT_EQ(FramesUntilSilent(), 2);

  // Volume is clamped to 0..1. The type named on the first pair lets the rest be written as plain
  // braces.
  for (auto [set, expected] : {std::pair{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}}) {
    source->SetVolume(set);
    EXPECT_EQ(source->volume(), expected) << set;
  }
  // Infinity is refused rather than clamped to 1, so the 0.25 from the loop's last row stays.
  // Reordering those rows changes the value expected here.
  source->SetVolume(std::numeric_limits<float>::infinity());
  EXPECT_EQ(source->volume(), 0.25f);
}

// The logged flag concerns just messages containing "PlayOneShot". In the table a null one-shot is
// the one case that produces such a message; zero-length clips are passed over without it.
struct UnplayableCase {
  const char* name;
  bool nullClip;
  bool oneShot;
  bool logged;
};

class Unplayable : public AudioSourceTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(Unplayable, PlaysNothing) {
  const UnplayableCase& c = GetParam();
  AudioClipRef clip = c.nullClip ? nullptr : Clip("silence", 0.0f);
  if (c.oneShot) {
    source->PlayOneShot(clip);
  } else {
    source->SetClip(clip);
    source->Play();
  }
  EXPECT_FALSE(source->isPlaying());
  // A refused play leaves no history entry, so the history counts sounds that were started, not
  // calls.
  EXPECT_TRUE(source->playHistory().empty());
  EXPECT_EQ(log.Contains("PlayOneShot"), c.logged) << log.Joined();
  // A step later the source must still be silent, which rules out a start put off to the next
  // frame.
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, Unplayable,
                         ::testing::Values(UnplayableCase{"NullClip", true, false, false},
                                           UnplayableCase{"ZeroLengthClip", false, false, false},
                                           UnplayableCase{"NullOneShot", true, true, true},
                                           UnplayableCase{"ZeroLengthOneShot", false, true, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(AudioSourceLife, PlayOnAwakePlaysOnEachActivationAndDeactivationStops) {
  engine::LogCapture log;
  engine::World world;
  for (bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake ? "playOnAwake" : "no playOnAwake");
    engine::GameObject* object = engine::GameObject::Create("Speaker");
    // The object is made inactive before the component is added, so the clip and the flag are in
    // place when the first activation looks at them.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(Clip("hello", 1.0f));
    source->SetPlayOnAwake(playOnAwake);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_EQ(source->isPlaying(), playOnAwake);
    // Moves the time off 0, so the check for 0 after the second activation shows a fresh start and
    // not a resumed one.
    world.Step(0.25);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_EQ(source->isPlaying(), playOnAwake);
    EXPECT_EQ(source->time(), 0.0f);
    // Two activations give two entries with playOnAwake and none without it.
    EXPECT_EQ(source->playHistory().size(), playOnAwake ? 2u : 0u);

    // Here the component is disabled while its object stays active. Play is then refused with a
    // message instead of being kept for later.
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));
    // Both passes share one log. Without clearing it, the first pass's message would satisfy the
    // second pass's check.
    log.Clear();
  }
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceWithoutEndingIt) {
  EXPECT_NE(object->AddComponent("AudioListener"), nullptr);
  source->SetClip(Clip("story", 0.5f));
  source->Play();
  Frames(1);
  engine::AudioListener::SetPause(true);
  EXPECT_TRUE(engine::AudioListener::pause());
  source->PlayOneShot(Clip("tap", 0.25f));  // starts held
  // Eight frames are 1.0 s, longer than what either voice has left. Unlike the source's own Pause,
  // the listener's pause leaves isPlaying() true.
  Frames(8);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.125f);
  EXPECT_EQ(VoiceNames(*source), (std::vector<std::string>{"story", "tap"}));
  engine::AudioListener::SetPause(false);
  Frames(2);
  EXPECT_EQ(VoiceNames(*source), (std::vector<std::string>{"story"}));
  // The story had 0.125 s before the hold and 0.25 s after it, so 0.125 s or one frame is left.
  EXPECT_EQ(FramesUntilSilent(), 1);
}

// A routine that plays a clip and waits its length (the dialogue pattern) finds the source silent when it
// resumes, and the source was still playing in every frame before.
class SpeakThenWait : public engine::Behaviour {
  ENGINE_COMPONENT(SpeakThenWait, engine::Behaviour)

 public:
  AudioSource* source = nullptr;
  // 0 means not resumed yet; the test's loop uses it as its stop condition.
  int resumedFrame = 0;
  // Starts as true so that a routine that never resumes cannot pass the check for silence.
  bool playingAtResume = true;

  void Speak(AudioClipRef clip) { StartCoroutine(Run(std::move(clip))); }

 private:
  // The clip is taken by value: the coroutine's frame then keeps its own reference across the
  // wait, whereas a reference parameter would dangle once Speak returned.
  engine::Routine Run(AudioClipRef clip) {
    source->PlayOneShot(clip);
    co_await engine::WaitForSeconds(clip->length);
    resumedFrame = engine::Time::frameCount();
    playingAtResume = source->isPlaying();
  }
};

TEST(AudioSourceClock, AgreesWithARoutineWaitingTheClipLength) {
  // As floats these lengths fall on either side of the decimal value (0.3f is slightly above 0.3,
  // 0.7f slightly below 0.7), and steps of 0.1 are inexact too. Voice and wait must round to the
  // same frame all the same.
  for (float length : {0.3f, 0.7f, 1.1f}) {
    SCOPED_TRACE(length);
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Speaker");
    auto* speaker = object->AddComponent<SpeakThenWait>();
    speaker->source = object->AddComponent<AudioSource>();
    world.Step(0.1);
    speaker->Speak(Clip("line", length));
    int lastPlayingFrame = 0;
    // Ends in the step where the routine resumes. The 30 steps are 3 s, well past the longest
    // clip, so a routine that never resumes fails below instead of hanging.
    for (int i = 0; i < 30 && speaker->resumedFrame == 0; ++i) {
      world.Step(0.1);
      if (speaker->source->isPlaying()) lastPlayingFrame = engine::Time::frameCount();
    }
    ASSERT_GT(speaker->resumedFrame, 0);
    EXPECT_FALSE(speaker->playingAtResume);
    // Leaves no gap: the source was heard up to the frame right before the resume.
    EXPECT_EQ(lastPlayingFrame, speaker->resumedFrame - 1);
  }
}

}  // namespace
