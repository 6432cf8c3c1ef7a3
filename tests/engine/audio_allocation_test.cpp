// The media clock must not allocate in steady state: this program counts every operator new while sources
// loop, one-shots end and a looping video laps, and compares with the same frames once everything is stopped.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/engine.h"

#include "support/counting_new.h"

namespace {

engine::AudioClipRef Clip(const char* name, float length) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

long AllocationsOver(engine::World& world, int frames) {
  const long before = allocations.load();
  world.StepFrames(frames, 0.1);
  return allocations.load() - before;
}

TEST(AudioAllocation, TheFramePassAllocatesNothingInSteadyState) {
  engine::LogCapture log;
  engine::World world;
  engine::VideoStandIn::SetLength("https://videos.example/loop.mp4", 0.5);
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 3; ++i) {
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(Clip("music", 0.7f));
    source->SetLoop(true);
    source->Play();
    for (int k = 0; k < 4; ++k) source->PlayOneShot(Clip("tap", 0.1f * static_cast<float>(k + 1)));
    sources.push_back(source);
  }
  auto* video = engine::GameObject::Create("Screen")->AddComponent<engine::VideoPlayer>();
  int laps = 0;
  video->loopPointReached.AddListener([&laps](engine::VideoPlayer*) { ++laps; });
  video->SetLooping(true);
  video->SetUrl("https://videos.example/loop.mp4");
  video->Play();
  world.StepFrames(3, 0.1);  // warm-up: the engine's own lists settle

  const long playing = AllocationsOver(world, 40);  // one-shots end inside these frames, the video laps
  EXPECT_GT(laps, 3);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_EQ(sources[0]->activeVoices().size(), 1u);

  for (auto* source : sources) source->Stop();
  video->Pause();
  const long idle = AllocationsOver(world, 40);
  EXPECT_EQ(playing, idle);
  engine::VideoStandIn::Clear();
}

}  // namespace
