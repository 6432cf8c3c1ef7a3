// PinkFriendSoundController: the character's sounds go to the audio manager's effects channel, overlapping;
// with no manager, an index outside the list, an empty entry or an empty list nothing plays and nothing faults.
#include "gamekit/scene/pink_friend_sound_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "gamekit/audio_manager.h"

namespace {

using Game::Asset::AudioManager;

engine::AudioClipRef Clip(const std::string& name, float length = 1.0f) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

// The fixture makes the character but no audio manager, so each test decides whether one exists.
// Entry 1 of footSteps is left null on purpose, between two real clips.
class PinkFriendSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scripted draws are global to the engine, so leftovers are cleared before and after each
    // test. The fixed seed makes unscripted draws repeat from run to run.
    engine::Random::ClearScript();
    engine::Random::InitState(7);
    character = engine::GameObject::Create("Pink friend")->AddComponent<PinkFriendSoundController>();
    character->footSteps = {Clip("step0"), nullptr, Clip("step2")};
    character->jumpSfx = Clip("jump");
    character->sadSfx = {Clip("sad0"), Clip("sad1"), Clip("sad2")};
  }
  void TearDown() override { engine::Random::ClearScript(); }

  AudioManager* MakeManager() {
    return engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
  }

  // Clip names the effects channel started, in order.
  static std::vector<std::string> Effects(AudioManager* manager) {
    std::vector<std::string> names;
    // The one-shot check sits in the helper, so each test that reads the names also proves that
    // the clips were started as overlapping one-shots.
    for (const auto& record : manager->SFXAudioSource()->playHistory()) {
      EXPECT_TRUE(record.oneShot) << record.clipName;
      names.push_back(record.clipName);
    }
    return names;
  }

  // Counts errors and exceptions only; a warning in the log does not fail a test.
  int Faults() const {
    int faults = 0;
    for (const engine::LogEntry& e : log.Entries()) {
      if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) ++faults;
    }
    return faults;
  }

  // Declared before the world, so it is destroyed after it and still captures what the world logs
  // while shutting down.
  engine::LogCapture log;
  engine::World world;
  PinkFriendSoundController* character = nullptr;
};

TEST_F(PinkFriendSounds, PlaysOnTheEffectsChannelWithoutCuttingEarlierSounds) {
  AudioManager* manager = MakeManager();
  world.Step(0.1);
  character->PlayStepSfx(0);
  character->PlayStepSfx(2);
  character->PlayJumpSfx();
  // Fixes the next draw at index 2, which makes the sad sound "sad2".
  engine::Random::Script({2});
  character->PlaySadSfx();

  EXPECT_EQ(Effects(manager), (std::vector<std::string>{"step0", "step2", "jump", "sad2"}));
  // The clips last 1 s and no frame is stepped between the calls, so four voices must still be
  // active; a sound that cut its predecessor would leave fewer.
  EXPECT_EQ(manager->SFXAudioSource()->activeVoices().size(), 4u) << "stopCurrentClip false: they overlap";
  EXPECT_TRUE(manager->DialogueSource()->playHistory().empty());
  EXPECT_TRUE(manager->MusicAudioSource()->playHistory().empty());
}

TEST_F(PinkFriendSounds, AnimationEventsReachTheSoundsByName) {
  AudioManager* manager = MakeManager();
  world.Step(0.1);
  // The method is looked up by its text name, as an animation event does it, so renaming it in C++
  // alone breaks this call. The argument 2 selects "step2".
  EXPECT_TRUE(engine::CallMethod(*character, "PlayStepSfx", 2));
  EXPECT_TRUE(engine::CallMethod(*character, "PlayJumpSfx"));
  engine::Random::Script({0});
  EXPECT_TRUE(engine::CallMethod(*character, "PlaySadSfx"));
  EXPECT_EQ(Effects(manager), (std::vector<std::string>{"step2", "jump", "sad0"}));
}

TEST_F(PinkFriendSounds, SadSoundsDrawFromTheWholeList) {
  AudioManager* manager = MakeManager();
  world.Step(0.1);
  // With even draws from three clips, the chance that a given one is missing after 60 is (2/3)^60,
  // about 3 in 10^11. A range that stops one short would leave out "sad2", and the size check
  // shows that no draw was lost.
  for (int i = 0; i < 60; ++i) character->PlaySadSfx();
  const std::vector<std::string> played = Effects(manager);
  ASSERT_EQ(played.size(), 60u);
  for (const char* name : {"sad0", "sad1", "sad2"}) {
    EXPECT_NE(std::find(played.begin(), played.end(), name), played.end()) << name << " never drawn";
  }
}

TEST_F(PinkFriendSounds, MissingEntriesPlayNothing) {
  AudioManager* manager = MakeManager();
  world.Step(0.1);
  struct Case {
    const char* name;
    void (*call)(PinkFriendSoundController&);
    void (*prepare)(PinkFriendSoundController&);
  };
  // The list has three entries, so 3 is the first index past its end. The cases share one
  // character and run in order: what a prepare step changes stays changed for the cases after it,
  // so a new case that needs a jump clip or sad clips must set them itself.
  const std::vector<Case> cases{
      {"step past the list", [](PinkFriendSoundController& c) { c.PlayStepSfx(3); }, nullptr},
      {"negative step", [](PinkFriendSoundController& c) { c.PlayStepSfx(-1); }, nullptr},
      {"empty step entry", [](PinkFriendSoundController& c) { c.PlayStepSfx(1); }, nullptr},
      {"no jump clip", [](PinkFriendSoundController& c) { c.PlayJumpSfx(); },
       [](PinkFriendSoundController& c) { c.jumpSfx = nullptr; }},
      {"empty sad list", [](PinkFriendSoundController& c) { c.PlaySadSfx(); },
       [](PinkFriendSoundController& c) { c.sadSfx.clear(); }},
      {"empty sad entry", [](PinkFriendSoundController& c) { c.PlaySadSfx(); },
       [](PinkFriendSoundController& c) { c.sadSfx = {nullptr}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.prepare != nullptr) c.prepare(*character);
    c.call(*character);
    // The history is cumulative, so a sound started by an early case also fails the later ones.
    EXPECT_TRUE(Effects(manager).empty());
  }
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

TEST_F(PinkFriendSounds, WithoutAManagerNothingPlaysAndNothingFaults) {
  world.Step(0.1);
  ASSERT_EQ(AudioManager::Instance(), nullptr);
  character->PlayStepSfx(0);
  character->PlayJumpSfx();
  character->PlaySadSfx();

  // A manager that is gone again counts as none.
  AudioManager* manager = MakeManager();
  // The manager pointer dangles from here on, so the rest of the test looks only at the log.
  engine::Object::DestroyImmediate(&manager->gameObject());
  character->PlayStepSfx(0);
  character->PlaySadSfx();
  world.Step(0.1);
  EXPECT_EQ(Faults(), 0) << log.Joined();
}

}  // namespace
