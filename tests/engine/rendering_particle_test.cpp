// Particle systems on the frame clock: play on activation, the end of a one-shot, looping, stop / pause / clear,
// the particle-count model and child systems. Frames are 0.25 s (exact in binary).
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/rendering/particle_system.h"

namespace {

using engine::ParticleSystem;

class Particles : public testing::Test {
 protected:
  // An inactive object with a one-shot system: 1 s of emission at 10 per second, particles live 0.5 s.
  Particles() {
    object = engine::GameObject::Create("Poof");
    object->SetActive(false);
    system = object->AddComponent<ParticleSystem>();
    system->main().duration = 1.0f;
    system->main().loop = false;
    system->main().startLifetime = 0.5f;
    system->emission().rateOverTime = 10.0f;
  }
  void Frames(int n) { world.StepFrames(n, 0.25); }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* object = nullptr;
  ParticleSystem* system = nullptr;
};

TEST_F(Particles, PlaysOnEachActivationAndStopsWhenDeactivated) {
  Frames(2);
  EXPECT_FALSE(system->isPlaying()) << "not before the object is active";

  object->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  Frames(1);
  EXPECT_FLOAT_EQ(system->time(), 0.25f);
  EXPECT_EQ(system->particleCount(), 2);

  object->SetActive(false);
  EXPECT_TRUE(system->isStopped());
  EXPECT_EQ(system->particleCount(), 0);
  Frames(1);
  object->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FLOAT_EQ(system->time(), 0.0f) << "a new activation starts again from 0";

  system->main().playOnAwake = false;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(system->isStopped());
}

TEST_F(Particles, OneShotStopsOnceEmissionEndsAndTheLastParticleDies) {
  object->SetActive(true);
  Frames(4);  // 1.0 s: emission is over, particles of 0.6 .. 1.0 s are out
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FALSE(system->isEmitting());
  EXPECT_EQ(system->particleCount(), 5);
  Frames(1);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 3);
  Frames(1);  // 1.5 s: the last one (born at 1.0 s) has lived 0.5 s
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(system->isStopped());
  EXPECT_FALSE(system->IsAlive());

  // With nothing emitted it stops right at the end of its duration.
  system->emission().rateOverTime = 0.0f;
  system->Play();
  Frames(3);
  EXPECT_TRUE(system->isPlaying());
  Frames(1);
  EXPECT_TRUE(system->isStopped());
}

TEST_F(Particles, LoopingBurstsRepeatEachCycle) {
  system->main().loop = true;
  system->emission().rateOverTime = 0.0f;
  system->emission().bursts = {{0.0f, 30}};
  object->SetActive(true);
  EXPECT_EQ(system->particleCount(), 30) << "a burst at 0 is out at once";
  Frames(1);
  EXPECT_EQ(system->particleCount(), 30);
  Frames(2);  // 0.75 s
  EXPECT_EQ(system->particleCount(), 0);
  Frames(2);  // 1.25 s: the second cycle's burst
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FLOAT_EQ(system->time(), 0.25f);
  EXPECT_EQ(system->particleCount(), 30);

  system->main().maxParticles = 12;
  EXPECT_EQ(system->particleCount(), 12);
}

TEST_F(Particles, StopPauseAndClear) {
  object->SetActive(true);
  Frames(2);

  system->Pause();
  EXPECT_TRUE(system->isPaused());
  Frames(2);
  EXPECT_FLOAT_EQ(system->totalTime(), 0.5f) << "paused time stands still";
  system->Play();
  EXPECT_TRUE(system->isPlaying());
  Frames(1);
  EXPECT_FLOAT_EQ(system->totalTime(), 0.75f) << "Play resumes a paused system";

  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying()) << "Clear keeps a playing system emitting";

  Frames(1);
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(system->isStopped());
  EXPECT_EQ(system->particleCount(), 3) << "born at 0.8, 0.9 and 1.0 s, after the Clear at 0.75 s";
  EXPECT_TRUE(system->IsAlive()) << "particles out live on after Stop";
  Frames(2);
  EXPECT_FALSE(system->IsAlive());

  system->Play();
  Frames(1);
  system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(Particles, CallsReachChildSystemsUnlessAskedNot) {
  engine::GameObject* child = engine::GameObject::Create("Sparks");
  child->transform().SetParent(&object->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  sparks->main().playOnAwake = false;
  system->main().playOnAwake = false;
  object->SetActive(true);

  system->Play();
  EXPECT_TRUE(sparks->isPlaying());
  system->Stop(false);
  EXPECT_TRUE(sparks->isPlaying());
  system->Stop();
  EXPECT_TRUE(sparks->isStopped());
}

}  // namespace
