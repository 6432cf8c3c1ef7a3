// The audio manager: one live instance, three channel sources however many the object brought, the mute list, the
// dialogue timeline (overlap, interrupt, ignore while playing, reset during the wait), music and effects.
#include "gamekit/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/content/package.h"
#include "engine/engine.h"

namespace {

using Game::Asset::AudioManager;

// Drives a real AudioManager inside an engine::World and judges it by the voices its AudioSource
// channels report as active. The tests build clips from a name and a length, send play or reset
// requests, and move game time on with RunTo or world.Step before they look again. Dialogue has
// two separate states to watch: the voices that sound, and the isDialogPlaying flag, which a
// routine clears after waiting the clip's length, so one can end before the other. The manager is
// reached through a static instance that outlives a single test, so the world that owns it has to
// end between tests.
engine::AudioClipRef Clip(std::string name, float length) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->length = length;
  return clip;
}

// Names come back in the order the source lists its voices, which lets a test check overlap as
// {"A", "B"}. A null source gives an empty list, so an empty result alone does not prove that the
// channel exists.
std::vector<std::string> Voices(const engine::AudioSource* source) {
  std::vector<std::string> names;
  if (source == nullptr) return names;
  for (const auto& voice : source->activeVoices()) names.push_back(voice.clipName);
  return names;
}

using Names = std::vector<std::string>;

class AudioManagerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.125;  // exact in binary: clip lengths below end on whole frames

  // The sources go on before the manager because the manager picks its channels while it is being
  // added. Sources added afterwards would not be there for it to find. The object belongs to the
  // current world, so the returned pointer is good only until that object is destroyed.
  AudioManager* MakeManager(int existingSources = 0, const std::string& name = "Audio") {
    engine::GameObject* object = engine::GameObject::Create(name);
    for (int i = 0; i < existingSources; ++i) object->AddComponent<engine::AudioSource>();
    return object->AddComponent<AudioManager>();
  }
  // Steps until game time reaches `seconds`.
  void RunTo(double seconds) {
    while (engine::Time::timeAsDouble() + 1e-9 < seconds) world.Step(kFrame);
  }

  // Declared before the world, so it is built first and destroyed last, and messages logged while
  // the world starts or ends are captured too.
  engine::LogCapture log;
  engine::World world;
};

TEST_F(AudioManagerTest, TheFirstManagerStaysTheInstanceAndASecondDestroysItsOwnObject) {
  AudioManager* first = MakeManager();
  EXPECT_EQ(AudioManager::Instance(), first);

  AudioManager* second = MakeManager(0, "AudioCopy");
  // The raw pointer to the second manager dangles once its object is gone. The Ref is taken while
  // the object still lives and turns false when it is destroyed, so it can be tested after the
  // step.
  engine::Ref<engine::GameObject> copy(&second->gameObject());
  EXPECT_EQ(second->channelSourceCount(), 0) << "the copy takes no channels";
  EXPECT_EQ(second->DialogueSource(), nullptr);
  // The copy's object is still readable up to here; its destruction is complete only after this
  // step.
  world.Step(kFrame);
  EXPECT_FALSE(copy);
  EXPECT_EQ(AudioManager::Instance(), first);
  // MakeManager was asked for no sources, so all three were added by the manager itself, and the
  // rejected copy has added none to this object.
  EXPECT_EQ(first->gameObject().GetComponents<engine::AudioSource>().size(), 3u);

  engine::Object::Destroy(&first->gameObject());
  world.Step(kFrame);
  EXPECT_EQ(AudioManager::Instance(), nullptr) << "a destroyed instance reads empty";
  AudioManager* next = MakeManager(0, "AudioAgain");
  EXPECT_EQ(AudioManager::Instance(), next) << "a new manager may take over once the first is gone";
}

TEST_F(AudioManagerTest, AManagerOfAnEndedWorldIsNotTheInstance) {
  {
    // This world lives alongside the fixture's one and ends at the closing brace, taking its
    // manager with it without any explicit Destroy. The static instance must then read as null and
    // leave room for a manager in the fixture's world.
    engine::World earlier;
    MakeManager();
    ASSERT_NE(AudioManager::Instance(), nullptr);
  }
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  AudioManager* manager = MakeManager();
  EXPECT_EQ(AudioManager::Instance(), manager);
}

// The expected count is the larger of three and the number of sources already present: one
// existing source gives 3 because two are added, while four stay 4.
struct SourcesCase {
  const char* name;
  int existing;
  int expectedChannels;
};

class PreExistingSources : public AudioManagerTest, public ::testing::WithParamInterface<SourcesCase> {};

TEST_P(PreExistingSources, ChannelsUseTheObjectsSourcesFirstAndAlwaysNumberAtLeastThree) {
  const SourcesCase& c = GetParam();
  engine::GameObject* object = engine::GameObject::Create("Audio");
  std::vector<engine::AudioSource*> existing;
  // Built by hand instead of through MakeManager because the pointers are needed below, to check
  // that the very same components became channels.
  for (int i = 0; i < c.existing; ++i) existing.push_back(object->AddComponent<engine::AudioSource>());
  auto* manager = object->AddComponent<AudioManager>();

  EXPECT_EQ(manager->channelSourceCount(), c.expectedChannels);
  // Counting the components on the object as well shows that no source was added beyond those
  // counted as channels.
  EXPECT_EQ(object->GetComponents<engine::AudioSource>().size(), static_cast<std::size_t>(c.expectedChannels));
  std::vector<engine::AudioSource*> channels = {manager->MusicAudioSource(), manager->DialogueSource(),
                                                manager->SFXAudioSource()};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    SCOPED_TRACE("channel " + std::to_string(i));
    ASSERT_NE(channels[i], nullptr);
    // With two existing sources, channels 0 and 1 must be those two and channel 2 a new one. With
    // four, the fourth is covered by the counts above only, since just three channels have
    // accessors.
    if (i < existing.size()) {
      EXPECT_EQ(channels[i], existing[i]) << "the object's own sources, in component order";
    }
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(channels[i], channels[j]) << "each channel has its own source";
    }
  }
}

// The name field becomes part of the test name, so it has to be unique in the list and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PreExistingSources,
                         ::testing::Values(SourcesCase{"None", 0, 3}, SourcesCase{"One", 1, 3},
                                           SourcesCase{"Two", 2, 3}, SourcesCase{"Three", 3, 3},
                                           SourcesCase{"Four", 4, 4}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(AudioManagerTest, TheMuteListAndTheSourcesComeFromTheScene) {
  // The AudioSource stands before the AudioManager in the component list, so it exists when the
  // manager picks its channels. The mute list is deliberately one entry shorter than the three
  // channels.
  const std::string text = R"({"format": 1, "objects": [{"name": "Audio", "components": [
      {"type": "AudioSource", "fields": {"volume": 0.5}},
      {"type": "AudioManager", "fields": {"mute": [false, true]}}]}]})";
  std::string error;
  auto package = engine::content::ParsePackage(text, "start.scene.json", {}, &error);
  ASSERT_NE(package, nullptr) << error;
  engine::GameObject* root = engine::content::InstantiatePackage(*package);
  ASSERT_NE(root, nullptr);
  auto* manager = root->GetComponent<AudioManager>();
  ASSERT_EQ(AudioManager::Instance(), manager);
  EXPECT_EQ(manager->MusicAudioSource()->volume(), 0.5f) << "the designer's source is channel 0";
  EXPECT_EQ(manager->channelSourceCount(), 3);
  EXPECT_FALSE(manager->IsMuted(0));
  EXPECT_TRUE(manager->IsMuted(1));
  EXPECT_FALSE(manager->IsMuted(2)) << "a missing entry counts as not muted";

  // Channel 1 is muted, so the dialogue is dropped, while effects use channel 2, which lies past
  // the end of the two-entry list and therefore still plays.
  manager->PlayDialogue(Clip("hello", 1), false, false);
  manager->PlaySFXClip(Clip("tap", 1), true);
  EXPECT_TRUE(Voices(manager->DialogueSource()).empty());
  EXPECT_EQ(Voices(manager->SFXAudioSource()), Names{"tap"});
}

// ---- The play requests each channel ignores. ----

enum class Channel { Music, Dialogue, Effects };

// The mute list is indexed by channel: 0 is music, 1 dialogue, 2 effects. It may be shorter than
// three entries or empty, and plays holds the expected outcome for the asked channel.
struct IgnoredCase {
  const char* name;
  Channel channel;
  std::vector<bool> mute;
  bool withClip;
  bool plays;
};

class PlayRequests : public AudioManagerTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(PlayRequests, MutedChannelsAndMissingClipsPlayNothing) {
  const IgnoredCase& c = GetParam();
  AudioManager* manager = MakeManager();
  // The list is replaced after the manager was made, so these cases also need the manager to
  // consult it at the time of the request.
  manager->mute = c.mute;
  engine::AudioClipRef clip = c.withClip ? Clip("line", 2) : nullptr;
  engine::AudioSource* source = nullptr;
  switch (c.channel) {
    case Channel::Music:
      manager->PlayBackgroundMusic(clip);
      source = manager->MusicAudioSource();
      break;
    case Channel::Dialogue:
      manager->PlayDialogue(clip, false, false);
      source = manager->DialogueSource();
      break;
    case Channel::Effects:
      manager->PlaySFXClip(clip, true);
      source = manager->SFXAudioSource();
      break;
  }
  EXPECT_EQ(source->isPlaying(), c.plays);
  // The flag belongs to dialogue alone. A muted or missing clip must not raise it, or later
  // requests that ignore a new clip while one plays would be dropped for nothing.
  if (c.channel == Channel::Dialogue) {
    EXPECT_EQ(manager->isDialogPlaying(), c.plays);
  }
  for (engine::AudioSource* other :
       {manager->MusicAudioSource(), manager->DialogueSource(), manager->SFXAudioSource()}) {
    if (other != source) {
      EXPECT_FALSE(other->isPlaying()) << "only the asked channel plays";
    }
  }
  // One frame runs before the log is searched, so that errors raised during the step are caught as
  // well. The text "rror" matches both "Error" and "error".
  world.Step(kFrame);
  EXPECT_FALSE(log.Contains("rror")) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayRequests,
    ::testing::Values(IgnoredCase{"MusicPlays", Channel::Music, {false, false, false}, true, true},
                      IgnoredCase{"MusicMuted", Channel::Music, {true, false, false}, true, false},
                      IgnoredCase{"MusicWithoutClip", Channel::Music, {false, false, false}, false, false},
                      IgnoredCase{"DialoguePlays", Channel::Dialogue, {false, false, false}, true, true},
                      IgnoredCase{"DialogueMuted", Channel::Dialogue, {false, true, false}, true, false},
                      IgnoredCase{"DialogueWithoutClip", Channel::Dialogue, {false, false, false}, false, false},
                      IgnoredCase{"EffectPlays", Channel::Effects, {false, false, false}, true, true},
                      IgnoredCase{"EffectMuted", Channel::Effects, {false, false, true}, true, false},
                      IgnoredCase{"EffectWithoutClip", Channel::Effects, {false, false, false}, false, false},
                      IgnoredCase{"EmptyMuteListMutesNothing", Channel::Effects, {}, true, true},
                      IgnoredCase{"ShortMuteListLeavesEffectsOn", Channel::Effects, {true, true}, true, true},
                      IgnoredCase{"MutingMusicLeavesDialogueOn", Channel::Dialogue, {true}, true, true}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- The dialogue timeline. ----

TEST_F(AudioManagerTest, AnInterruptingClipStopsTheFirstAndTheEarlierWaitClearsTheFlag) {
  AudioManager* manager = MakeManager();
  engine::AudioSource* dialogue = manager->DialogueSource();
  // The second argument drops the new clip while dialogue is playing; the third stops what is
  // sounding before the new clip starts. Here A's wait runs from 0 to 3, and B, asked for at 1,
  // lasts until 6.
  manager->PlayDialogue(Clip("A", 3), false, true);
  EXPECT_TRUE(manager->isDialogPlaying());
  RunTo(1);
  manager->PlayDialogue(Clip("B", 5), false, true);
  EXPECT_EQ(Voices(dialogue), Names{"B"}) << "A is cut off";

  // 2.875 is the last whole frame before A's wait ends: 23 frames of 0.125, with the 24th landing
  // on 3. The pair of checks pins the change to that one frame.
  RunTo(2.875);
  EXPECT_TRUE(manager->isDialogPlaying());
  RunTo(3);
  EXPECT_FALSE(manager->isDialogPlaying()) << "A's routine clears the flag at the end of its own wait";
  EXPECT_EQ(Voices(dialogue), Names{"B"}) << "while B still sounds";
  // B started at 1 and lasts 5, so it is still heard one frame before 6 and gone at 6.
  RunTo(5.875);
  EXPECT_EQ(Voices(dialogue), Names{"B"});
  RunTo(6);
  EXPECT_TRUE(Voices(dialogue).empty());
  EXPECT_FALSE(manager->isDialogPlaying());
}

TEST_F(AudioManagerTest, WithoutInterruptingClipsOverlap) {
  AudioManager* manager = MakeManager();
  manager->PlayDialogue(Clip("A", 3), false, false);
  RunTo(1);
  manager->PlayDialogue(Clip("B", 5), false, false);
  EXPECT_EQ(Voices(manager->DialogueSource()), (Names{"A", "B"}));
  // A ends at 3 while B, started at 1, has three seconds left. The flag is already down because
  // A's wait is over, even though a voice remains.
  RunTo(3);
  EXPECT_EQ(Voices(manager->DialogueSource()), Names{"B"});
  EXPECT_FALSE(manager->isDialogPlaying());
}

TEST_F(AudioManagerTest, IgnoringANewClipWhileOnePlaysDropsItUntilTheWaitEnds) {
  AudioManager* manager = MakeManager();
  manager->PlayDialogue(Clip("A", 2), false, false);
  RunTo(1);
  manager->PlayDialogue(Clip("B", 1), true, false);
  EXPECT_EQ(Voices(manager->DialogueSource()), Names{"A"}) << "B is ignored while A's routine waits";
  RunTo(2);
  // An assertion that stops the test, because with the flag still up the next request would be
  // dropped and the checks on C would fail for the wrong reason.
  ASSERT_FALSE(manager->isDialogPlaying());
  // C also asks to be ignored while dialogue plays, yet it is heard, so the option depends on the
  // current flag and has no lasting effect.
  manager->PlayDialogue(Clip("C", 1), true, false);
  EXPECT_EQ(Voices(manager->DialogueSource()), Names{"C"});
  EXPECT_TRUE(manager->isDialogPlaying());
}

TEST_F(AudioManagerTest, ResetSilencesEveryChannelAtOnceButTheWaitKeepsTheFlag) {
  AudioManager* manager = MakeManager();
  manager->PlayBackgroundMusic(Clip("theme", 4));
  manager->PlayDialogue(Clip("A", 2), false, false);
  manager->PlaySFXClip(Clip("tap", 2), false);
  RunTo(1);
  manager->Reset();
  EXPECT_FALSE(manager->MusicAudioSource()->isPlaying());
  EXPECT_EQ(manager->MusicAudioSource()->clip(), nullptr);
  EXPECT_FALSE(manager->DialogueSource()->isPlaying());
  EXPECT_FALSE(manager->SFXAudioSource()->isPlaying());
  EXPECT_TRUE(manager->isDialogPlaying()) << "the routine still waits";
  // A was silenced at 1, but its wait still runs to its full length of 2. Between the two the flag
  // is up with nothing sounding.
  RunTo(2);
  EXPECT_FALSE(manager->isDialogPlaying());
}

TEST_F(AudioManagerTest, ResetByNameAndDialogueOutlivesTheLevelThatAsked) {
  AudioManager* manager = MakeManager();
  engine::GameObject* level = engine::GameObject::Create("Level");
  manager->PlayDialogue(Clip("A", 1), false, false);
  // The level object stands for a caller that goes away. The dialogue has to survive its
  // destruction, so the wait cannot depend on that object.
  engine::Object::Destroy(level);
  RunTo(0.5);
  EXPECT_EQ(Voices(manager->DialogueSource()), Names{"A"});
  RunTo(1);
  EXPECT_FALSE(manager->isDialogPlaying()) << "the routine ran on the manager and ended normally";

  manager->PlayBackgroundMusic(Clip("theme", 1));
  // The method is found by its name as a string, so renaming Reset in the class alone would break
  // callers of this kind without a compile error.
  EXPECT_TRUE(engine::CallMethod(*manager, "Reset"));
  EXPECT_FALSE(manager->MusicAudioSource()->isPlaying());
}

// ---- Music and effects. ----

TEST_F(AudioManagerTest, MusicLoopsAndANewClipReplacesTheOldOne) {
  AudioManager* manager = MakeManager();
  engine::AudioSource* music = manager->MusicAudioSource();
  manager->PlayBackgroundMusic(Clip("first", 1));
  RunTo(0.5);
  manager->PlayBackgroundMusic(Clip("second", 1));
  EXPECT_EQ(Voices(music), Names{"second"});
  // The second clip began at 0.5 and is one second long, so by 3 it has run two and a half times
  // its length.
  RunTo(3);
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(Voices(music), Names{"second"}) << "still looping after several lengths";
}

TEST_F(AudioManagerTest, AnEffectThatStopsCutsThePreviousOnesAndOneThatDoesNotOverlaps) {
  AudioManager* manager = MakeManager();
  engine::AudioSource* effects = manager->SFXAudioSource();
  manager->PlaySFXClip(Clip("a", 2), true);
  manager->PlaySFXClip(Clip("b", 2), false);
  EXPECT_EQ(Voices(effects), (Names{"a", "b"}));
  RunTo(0.5);
  // The first two effects still have 1.5 seconds left at this point, so their absence afterwards
  // comes from the cut and not from having ended. Passing true stops what the channel is playing
  // before the new clip starts.
  manager->PlaySFXClip(Clip("c", 2), true);
  EXPECT_EQ(Voices(effects), Names{"c"});
  manager->PlaySFXClip(Clip("d", 2), false);
  EXPECT_EQ(Voices(effects), (Names{"c", "d"}));
}

TEST_F(AudioManagerTest, ADestroyedChannelSourceIgnoresRequests) {
  AudioManager* manager = MakeManager();
  // Destroyed immediately, so the accessor must return null at once, without a step. Reset below
  // then has to get past the dead channel as well as the live ones.
  engine::Object::DestroyImmediate(manager->SFXAudioSource());
  EXPECT_EQ(manager->SFXAudioSource(), nullptr);
  manager->PlaySFXClip(Clip("tap", 1), true);
  manager->Reset();
  world.Step(kFrame);
  EXPECT_FALSE(log.Contains("rror")) << log.Joined();
}

}  // namespace

namespace {

TEST_F(AudioManagerTest, TheInstanceServesTheLetterIndexMusicAndDialogue) {
  AudioManager* manager = MakeManager();
  MakeManager(0, "AudioCopy");  // a copy never takes the letter index over
  ILetterIndexAudio* audio = LetterIndexAudio::Live();
  // Checks that the object served is the first manager itself, although a second one was created
  // in between.
  ASSERT_EQ(audio, static_cast<ILetterIndexAudio*>(manager));
  audio->PlayBackgroundMusic(Clip("theme", 4.0f));
  audio->PlayDialogueOnce(Clip("alef", 1.0f));
  audio->PlayDialogueOnce(Clip("beh", 1.0f));
  // One frame of 0.125 leaves both one-second clips active, so the second request is seen to
  // overlap the first.
  world.Step(kFrame);
  EXPECT_EQ(Voices(manager->DialogueSource()), (Names{"alef", "beh"})) << "dialogue plays over what plays";
  audio->StopBackgroundMusic();
  EXPECT_FALSE(manager->MusicAudioSource()->isPlaying());
  EXPECT_FALSE(manager->MusicAudioSource()->loop());
  EXPECT_EQ(manager->MusicAudioSource()->clip(), nullptr);
  // No step follows, so the letter index must lose its audio as soon as the manager is destroyed.
  engine::Object::DestroyImmediate(&manager->gameObject());
  EXPECT_EQ(LetterIndexAudio::Live(), nullptr);
}

}  // namespace
