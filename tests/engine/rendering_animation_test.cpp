// The legacy Animation component: named clips with lengths on the frame clock. Frames are 0.25 s.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/rendering/animation.h"

namespace {

using engine::WrapMode;

// Members are destroyed in reverse order, so log outlives world and can still take what is logged
// while the world is torn down. The two raw pointers own nothing and are not deleted here.
class LegacyAnimation : public testing::Test {
 protected:
  // An inactive object with "Show" (0.5 s, once, the default), "Pulse" (1 s, loop) and "Hold" (0.5 s, clamp).
  LegacyAnimation() {
    object = engine::GameObject::Create("Circle");
    // Inactive before the component is added, so nothing plays until a test activates the object.
    object->SetActive(false);
    animation = object->AddComponent<engine::Animation>();
    animation->AddClip("Show", 0.5f);
    animation->AddClip("Pulse", 1.0f, WrapMode::Loop);
    animation->AddClip("Hold", 0.5f, WrapMode::ClampForever);
    animation->SetClip("Show");
  }
  void Frames(int n) { world.StepFrames(n, 0.25); }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* object = nullptr;
  engine::Animation* animation = nullptr;
};

TEST_F(LegacyAnimation, PlaysTheDefaultClipOnActivationUntilItsLength) {
  EXPECT_FALSE(animation->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(animation->IsPlaying("Show"));
  Frames(1);
  EXPECT_TRUE(animation->IsPlaying("Show"));
  EXPECT_FLOAT_EQ(animation->time(), 0.25f);
  EXPECT_FLOAT_EQ(animation->normalizedTime(), 0.5f);
  // The second frame brings the time to 0.5 s, the whole length of Show, which ends the clip and
  // returns the time to 0.
  Frames(1);
  EXPECT_FALSE(animation->isPlaying()) << "a one-shot ends when its time reaches the length";
  EXPECT_EQ(animation->playingClip(), "");
  EXPECT_FLOAT_EQ(animation->time(), 0.0f);
}

TEST_F(LegacyAnimation, PlayByNameSwitchesClipsAndRefusesUnknownNames) {
  animation->SetPlayAutomatically(false);
  object->SetActive(true);
  EXPECT_FALSE(animation->isPlaying());

  EXPECT_TRUE(animation->Play("Pulse"));
  Frames(5);  // 1.25 s of a 1 s loop
  EXPECT_TRUE(animation->IsPlaying("Pulse"));
  EXPECT_FALSE(animation->IsPlaying("Show"));
  EXPECT_FLOAT_EQ(animation->time(), 0.25f);

  EXPECT_TRUE(animation->Play("Pulse"));
  EXPECT_FLOAT_EQ(animation->time(), 0.25f) << "playing the clip that plays does not rewind it";

  EXPECT_FALSE(animation->Play("ScaleBtn"));
  EXPECT_TRUE(log.Contains("no clip named 'ScaleBtn'")) << log.Joined();
  EXPECT_TRUE(animation->IsPlaying("Pulse")) << "a refused Play changes nothing";

  // Without a name Play uses the clip chosen by SetClip, here Show, and switches to it from Pulse
  // at time 0.
  EXPECT_TRUE(animation->Play());
  EXPECT_TRUE(animation->IsPlaying("Show"));
  EXPECT_FLOAT_EQ(animation->time(), 0.0f);

  EXPECT_TRUE(animation->Play("Hold"));
  // 1 s is twice the length of Hold, yet the time stays at 0.5 s and the clip counts as playing
  // until Stop.
  Frames(4);
  EXPECT_TRUE(animation->IsPlaying("Hold")) << "ClampForever holds at the end";
  EXPECT_FLOAT_EQ(animation->time(), 0.5f);
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(LegacyAnimation, DisablingPausesAndDeactivatingStops) {
  object->SetActive(true);
  Frames(1);
  animation->SetEnabled(false);
  Frames(4);
  EXPECT_TRUE(animation->IsPlaying("Show"));
  EXPECT_FLOAT_EQ(animation->time(), 0.25f) << "a disabled animation's time stands still";

  animation->Stop();
  // Pulse loops, so it cannot run out in the one frame before the object is deactivated.
  animation->Play("Pulse");
  animation->SetPlayAutomatically(false);
  animation->SetEnabled(true);
  Frames(1);
  object->SetActive(false);
  EXPECT_FALSE(animation->isPlaying());
}

TEST(LegacyAnimationData, PlayWithoutClipsIsRefused) {
  engine::LogCapture log;
  engine::World world;
  auto* animation = engine::GameObject::Create("Empty")->AddComponent<engine::Animation>();
  EXPECT_FALSE(animation->Play());
  EXPECT_TRUE(log.Contains("no default clip")) << log.Joined();
  animation->AddClip("Zero", -1.0f);  // a bad length counts as 0: the clip ends in the first frame
  // The same call that was refused above now succeeds without SetClip, because the first clip
  // added serves as the default.
  EXPECT_TRUE(animation->Play());
  world.Step(0.25);
  EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
