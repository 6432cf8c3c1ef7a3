// The clip-sequence player as a table: per policy, clip list, channel type, delay, gap and volume, when the
// completion runs, what the channel sounds just after the plays, and the channel's volume afterwards.
#include "gamekit/play_sound_merrik.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "gamekit/audio_manager.h"

namespace {

using Game::Asset::AudioManager;
using Game::Asset::PlaySoundMerrikPolicy;
using Stop = PlaySoundMerrikPolicy::Stop;
using Names = std::vector<std::string>;

constexpr double kFrame = 0.125;  // exact in binary, so clip ends fall on whole frames

// An empty behaviour whose one use is to own the coroutine: the player is started through
// StartCoroutine, which is a member of a behaviour.
class Host : public engine::Behaviour {
  ENGINE_COMPONENT(Host, engine::Behaviour)
};

// An empty name gives a null reference, which is how a table row expresses an unset clip; the
// length is then ignored.
engine::AudioClipRef Clip(const std::string& name, float length) {
  if (name.empty()) return nullptr;
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

// One row of the table. The defaults describe dialogue at volume 100 with no delay or gap, so a
// row names what differs. Designated initializers must follow the order of declaration, so a new
// field's position here fixes its position in the rows.
struct MerrikCase {
  const char* name = "";
  Stop stop = Stop::Never;
  bool manager = true;
  bool somethingPlaysBefore = false;  // a 5 s dialogue clip "old" already sounds on every channel
  std::vector<std::pair<std::string, float>> clips{};  // "" = unset
  float delay = 0;
  const char* type = "Dialoge";
  // Seconds waited after a clip, the last one included: with delay 0.5, two 1 s clips and gap 0.25
  // the completion is due at 0.5 + 1.25 + 1.25 = 3.0.
  float gap = 0;
  // A percentage applied to the channel's current volume, not to full volume: 50 over two plays
  // leaves 1 x 0.5 x 0.5 = 0.25.
  float volume = 100;
  std::optional<double> actionAt{};  // seconds after the call; nullopt = never
  // The channel to inspect. It is not derived from type, so a row that changes one has to set the
  // other to match.
  int channel = AudioManager::kDialogue;
  double lookAt = 0;               // when to read the channel's voices
  Names sounding{};
  float volumeAfter = 1;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in failure messages
// instead of the raw bytes.
void PrintTo(const MerrikCase& c, std::ostream* os) { *os << c.name; }

// The log is declared before the world, so it is built first and destroyed last and outlives the
// world's teardown.
class MerrikTable : public ::testing::TestWithParam<MerrikCase> {
 protected:
  engine::LogCapture log;
  engine::World world;
};

TEST_P(MerrikTable, PlaysWaitsAndCompletesByItsPolicy) {
  const MerrikCase& c = GetParam();
  AudioManager* manager = nullptr;
  if (c.manager) manager = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
  world.Step(kFrame);
  // Needs a row with a manager, since the pointer is used directly. At 5 s the old clip outlasts
  // each lookAt in the table, so its absence there means it was cut, not that it ran out.
  if (c.somethingPlaysBefore) {
    manager->DialogueSource()->PlayOneShot(Clip("old", 5));
    manager->SFXAudioSource()->PlayOneShot(Clip("old", 5));
  }
  std::vector<engine::AudioClipRef> clips;
  for (const auto& [name, length] : c.clips) clips.push_back(Clip(name, length));
  // Negative means the completion has not run; a real time is measured from the call and cannot be
  // below zero.
  double actionTime = -1;
  const double start = engine::Time::timeAsDouble();
  Host* host = engine::GameObject::Create("Game")->AddComponent<Host>();
  // The completion captures locals by reference, so the loop below has to finish with the
  // coroutine while they are still in scope.
  host->StartCoroutine(Game::Asset::PlaySoundMerrik({c.stop}, clips, c.delay, c.type,
                                                    [&] { actionTime = engine::Time::timeAsDouble() - start; },
                                                    c.gap, c.volume));
  Names sounding;
  bool looked = false;
  // Twelve seconds is far beyond the latest expected completion, 3.0 s, so a completion that
  // should never come has time to show itself.
  while (engine::Time::timeAsDouble() - start < 12) {
    // Voices are read before the frame is stepped, at the first frame on or after lookAt: 1.2 is
    // read at 1.25. The small tolerance keeps rounding in the subtraction from pushing the look to
    // the next frame.
    if (!looked && engine::Time::timeAsDouble() - start + 1e-9 >= c.lookAt) {
      looked = true;
      if (manager != nullptr) {
        const engine::AudioSource* source = c.channel == AudioManager::kDialogue ? manager->DialogueSource()
                                            : c.channel == AudioManager::kEffects ? manager->SFXAudioSource()
                                                                                  : manager->MusicAudioSource();
        // Names are collected in the source's own voice order and compared as a list, so an
        // overlap must read old first, then praise.
        for (const auto& voice : source->activeVoices()) sounding.push_back(voice.clipName);
      }
    }
    world.Step(kFrame);
  }
  if (c.actionAt) {
    // One frame of slack, because a wait can be noticed only when a frame is stepped.
    EXPECT_NEAR(actionTime, *c.actionAt, kFrame + 1e-6);
  } else {
    EXPECT_LT(actionTime, 0) << "the completion ran";
  }
  EXPECT_EQ(sounding, c.sounding);
  if (manager != nullptr) {
    const engine::AudioSource* source = c.channel == AudioManager::kDialogue ? manager->DialogueSource()
                                        : c.channel == AudioManager::kEffects ? manager->SFXAudioSource()
                                                                              : manager->MusicAudioSource();
    EXPECT_FLOAT_EQ(source->volume(), c.volumeAfter);
  }
}

// Expected times follow from lengths, delay and gap. Two clips of 1 and 1.5 s complete at 2.5, and
// the look at 1.2 falls in the second. The single unset clip still waits its 0.5 s delay, while
// unset entries around a 1 s clip add nothing. An unknown type is silent yet takes the clip's
// length. The music row looks at 2.5, after its 2 s clip and its completion, so the clip can still
// sound only by looping.
INSTANTIATE_TEST_SUITE_P(
    Copies, MerrikTable,
    ::testing::Values(
        MerrikCase{.name = "TwoDialogueClipsInOrderThenTheAction", .stop = Stop::Never,
                   .clips = {{"done", 1}, {"circle", 1.5f}}, .actionAt = 2.5, .lookAt = 1.2, .sounding = {"circle"}},
        MerrikCase{.name = "FirstDelayAndGapAddUp", .stop = Stop::Never, .clips = {{"a", 1}, {"b", 1}}, .delay = 0.5f,
                   .gap = 0.25f, .actionAt = 3.0, .lookAt = 0.6, .sounding = {"a"}},
        MerrikCase{.name = "JigsawsOverlapWhatPlays", .stop = Stop::Never, .somethingPlaysBefore = true,
                   .clips = {{"praise", 1}}, .actionAt = 1.0, .lookAt = 0.2, .sounding = {"old", "praise"}},
        MerrikCase{.name = "BubblesCutWhatPlays", .stop = Stop::BeforeEveryPlay, .somethingPlaysBefore = true,
                   .clips = {{"praise", 1}}, .actionAt = 1.0, .lookAt = 0.2, .sounding = {"praise"}},
        MerrikCase{.name = "EffectsAlwaysCutTheCurrentEffect", .stop = Stop::Never, .somethingPlaysBefore = true,
                   .clips = {{"pop", 0.5f}}, .type = "SFX", .actionAt = 0.5, .channel = AudioManager::kEffects,
                   .lookAt = 0.2, .sounding = {"pop"}},
        MerrikCase{.name = "MusicLoopsOnTheMusicChannel", .stop = Stop::Never, .clips = {{"music", 2}}, .type = "Music",
                   .actionAt = 2.0, .channel = AudioManager::kMusic, .lookAt = 2.5, .sounding = {"music"}},
        MerrikCase{.name = "OneUnsetClipRunsTheActionAtOnce", .stop = Stop::Never, .clips = {{"", 0}}, .delay = 0.5f,
                   .actionAt = 0.5, .lookAt = 0.6, .sounding = {}},
        MerrikCase{.name = "UnsetClipsInASequenceAreSkippedWithoutAWait", .stop = Stop::Never,
                   .clips = {{"", 0}, {"a", 1}, {"", 0}}, .actionAt = 1.0, .lookAt = 0.2, .sounding = {"a"}},
        MerrikCase{.name = "AnUnknownTypePlaysNothingButWaits", .stop = Stop::Never, .clips = {{"a", 1}},
                   .type = "Voice", .actionAt = 1.0, .lookAt = 0.2, .sounding = {}},
        MerrikCase{.name = "VolumeCompoundsAtEveryPlay", .stop = Stop::Never, .clips = {{"a", 1}, {"b", 1}},
                   .volume = 50, .actionAt = 2.0, .lookAt = 0.2, .sounding = {"a"}, .volumeAfter = 0.25f},
        MerrikCase{.name = "WithoutAnAudioManagerNothingCompletes", .stop = Stop::Never, .manager = false,
                   .clips = {{"a", 1}}, .actionAt = std::nullopt}),
    [](const ::testing::TestParamInfo<MerrikCase>& p) { return std::string(p.param.name); });

}  // namespace
