// The mixer side of audio sources, on SDL's dummy audio driver (no sound device needed): a playing source sounds
// on a channel at its volume, pauses and resumes with it, and is silenced when it stops or goes away; so does each
// of its one-shot voices, on a channel of its own.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace {

using namespace engine;

// A mono 16-bit WAV file of `seconds` of silence.
void WriteWav(const std::string& path, float seconds) {
  const std::uint32_t rate = 22050;
  const std::uint32_t bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  const std::string silence(bytes, '\0');
  out.write(silence.data(), bytes);
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // One file per test process: ctest runs the tests of this program side by side.
    wavName_ = "audio_player_test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
    WriteWav(::testing::TempDir() + wavName_, 5.0f);
    std::string error;
    ASSERT_TRUE(player_.Open(&error)) << error;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "hum";
    clip->length = 5.0f;
    clip->file = wavName_;
    GameObject* go = GameObject::Create("Speaker");
    source_ = go->AddComponent<AudioSource>();
    source_->SetPlayOnAwake(false);
    source_->SetClip(clip);
    clip_ = clip;
  }
  void TearDown() override {
    player_.Close();
    std::remove((::testing::TempDir() + wavName_).c_str());
  }
  void Frame() {
    world_.Step(1.0 / 60.0);
    player_.Update();
  }

  World world_;
  backend::AudioPlayer player_{::testing::TempDir()};
  AudioSource* source_ = nullptr;
  std::shared_ptr<AudioClip> clip_;
  std::string wavName_;

  // A clip of `seconds` in the engine that plays the 5 s test file.
  AudioClipRef ShortClip(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>(*clip_);
    clip->name = name;
    clip->length = seconds;
    return clip;
  }
};

TEST_F(AudioPlayerTest, APlayingSourceSoundsAtItsVolumeAndPausesAndStopsWithIt) {
  Frame();
  EXPECT_EQ(player_.ChannelOf(*source_), -1);
  source_->SetVolume(0.5f);
  source_->Play();
  Frame();
  const int channel = player_.ChannelOf(*source_);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Playing(channel), 1);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  source_->SetMute(true);
  Frame();
  EXPECT_EQ(Mix_Volume(channel, -1), 0);

  source_->Pause();
  Frame();
  EXPECT_EQ(Mix_Paused(channel), 1);
  source_->UnPause();
  Frame();
  EXPECT_EQ(Mix_Paused(channel), 0);
  EXPECT_EQ(player_.ChannelOf(*source_), channel);  // the same voice goes on

  source_->Stop();
  Frame();
  EXPECT_EQ(player_.ChannelOf(*source_), -1);
  EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(AudioPlayerTest, ASourceThatGoesAwayIsSilenced) {
  source_->Play();
  Frame();
  const int channel = player_.ChannelOf(*source_);
  ASSERT_GE(channel, 0);
  Object::Destroy(&source_->gameObject());
  Frame();
  EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(AudioPlayerTest, AClipWithoutAFileThatLoadsPlaysSilently) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "missing";
  clip->length = 1.0f;
  clip->file = "no-such-file.wav";
  source_->SetClip(clip);
  source_->Play();
  Frame();
  Frame();
  EXPECT_EQ(player_.ChannelOf(*source_), -1);
  EXPECT_TRUE(source_->isPlaying());  // the engine's clock goes on as headless
}

TEST_F(AudioPlayerTest, OneShotsSoundOnChannelsOfTheirOwnAtTheirVolumeAndFollowTheSource) {
  source_->SetVolume(0.5f);
  source_->Play();
  source_->PlayOneShot(clip_, 0.5f);
  source_->PlayOneShot(ShortClip("tap", 2.0f));
  Frame();
  const int main = player_.ChannelOf(*source_);
  const std::vector<int> shots = player_.OneShotChannelsOf(*source_);
  ASSERT_EQ(shots.size(), 2u);
  ASSERT_GE(shots[0], 0);
  ASSERT_GE(shots[1], 0);
  EXPECT_NE(shots[0], main);
  EXPECT_NE(shots[1], main);
  EXPECT_NE(shots[0], shots[1]);
  EXPECT_EQ(Mix_Playing(shots[0]), 1);
  EXPECT_EQ(Mix_Volume(shots[0], -1), MIX_MAX_VOLUME / 4);  // source volume x volume scale
  EXPECT_EQ(Mix_Volume(shots[1], -1), MIX_MAX_VOLUME / 2);
  source_->SetMute(true);
  Frame();
  EXPECT_EQ(Mix_Volume(shots[0], -1), 0);
  source_->SetMute(false);

  source_->Pause();
  Frame();
  EXPECT_EQ(Mix_Paused(shots[0]), 1);
  EXPECT_EQ(Mix_Paused(shots[1]), 1);
  source_->UnPause();
  Frame();
  EXPECT_EQ(Mix_Paused(shots[0]), 0);
  EXPECT_EQ(player_.OneShotChannelsOf(*source_), shots);  // the same voices go on

  source_->Stop();
  Frame();
  EXPECT_TRUE(player_.OneShotChannelsOf(*source_).empty());
  EXPECT_EQ(Mix_Playing(shots[0]), 0);
  EXPECT_EQ(Mix_Playing(shots[1]), 0);
}

TEST_F(AudioPlayerTest, AOneShotEndsWhenTheEngineEndsItAndTheOldestOfAClipEndsFirst) {
  // The engine's clip is shorter than the file: the engine decides when it ends.
  const AudioClipRef tap = ShortClip("tap", 0.3f);
  source_->PlayOneShot(tap);
  for (int i = 0; i < 6; ++i) Frame();  // 0.1 s
  source_->PlayOneShot(tap, 0.5f);
  Frame();
  const std::vector<int> both = player_.OneShotChannelsOf(*source_);
  ASSERT_EQ(both.size(), 2u);
  for (int i = 0; i < 12; ++i) Frame();  // 0.3 s after the first started: it has ended, the second not
  EXPECT_EQ(player_.OneShotChannelsOf(*source_), std::vector<int>{both[1]});
  EXPECT_EQ(Mix_Playing(both[0]), 0);
  EXPECT_EQ(Mix_Volume(both[1], -1), MIX_MAX_VOLUME / 2);  // the newer voice kept its own volume
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_TRUE(player_.OneShotChannelsOf(*source_).empty());
  EXPECT_EQ(Mix_Playing(both[1]), 0);
}

TEST_F(AudioPlayerTest, OneShotsOfASourceThatGoesAwayOrStartedWhilePausedFollowIt) {
  source_->Play();
  source_->Pause();
  source_->PlayOneShot(clip_);  // waits for UnPause in the engine
  Frame();
  EXPECT_TRUE(player_.OneShotChannelsOf(*source_).empty());
  source_->UnPause();
  Frame();
  const std::vector<int> shots = player_.OneShotChannelsOf(*source_);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(Mix_Playing(shots[0]), 1);

  source_->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(Mix_Playing(shots[0]), 0);
  source_->gameObject().SetActive(true);
  source_->PlayOneShot(clip_);
  Frame();
  const std::vector<int> again = player_.OneShotChannelsOf(*source_);
  ASSERT_EQ(again.size(), 1u);
  Object::Destroy(&source_->gameObject());
  Frame();
  EXPECT_EQ(Mix_Playing(again[0]), 0);
}

}  // namespace
