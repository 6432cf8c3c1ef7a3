// The shared static helpers and the clip container: speaking a random clip of a container (and the cases that
// play nothing), the container's checked getters and its loading from content, the shuffle's permutations,
// order keys and stability, and flattening a position.
#include "gamekit/feed_the_aliens_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/audio_manager.h"
#include "gamekit/audio_shape_select.h"

namespace {

using Game::Asset::AudioManager;

// Only the name and length are filled in. The tests tell clips apart by name and check returned
// durations against the length, so the clips of one container get distinct names.
engine::AudioClipRef Clip(std::string name, float length) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->length = length;
  return clip;
}

// Lists the clip names of the voices active at this moment. Comparing the whole list with a single
// name proves two things at once: the new line is speaking and no earlier one is still sounding.
std::vector<std::string> Voices(const engine::AudioSource* source) {
  std::vector<std::string> names;
  for (const auto& voice : source->activeVoices()) names.push_back(voice.clipName);
  return names;
}

// A component holding a container and shape items, as a game would.
class ShapeChoiceStandIn : public engine::Behaviour {
  ENGINE_COMPONENT(ShapeChoiceStandIn, engine::Behaviour)

 public:
  // The strings given here are the keys the package test uses under "fields" in its JSON, so a
  // rename has to be made in both places.
  static void Describe(engine::TypeBuilder<ShapeChoiceStandIn>& t) {
    t.Field("praise", &ShapeChoiceStandIn::praise).Field("shapes", &ShapeChoiceStandIn::shapes);
  }
  AudioClipContainerRef praise;
  std::vector<AudioShapeSelect> shapes;
};

class HelpersTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.125;

  // The script is set through static calls and so outlives the fixture. Clearing it here, even
  // after a failed assertion, keeps unused scripted numbers from steering the draws of the next
  // test.
  ~HelpersTest() override { engine::Random::ClearScript(); }

  // Null entries are passed through as they are, which the cases below rely on.
  static AudioClipContainerRef Container(std::vector<engine::AudioClipRef> clips) {
    return std::make_shared<const AudioClipContainer>(std::move(clips));
  }

  // Declared before the world, so it is destroyed after it and still exists while the world is
  // torn down.
  engine::LogCapture log;
  engine::World world;
};

TEST_F(HelpersTest, PlayFromContainerSpeaksTheDrawnClipInterruptingDialogueAndReturnsItsLength) {
  auto* manager = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
  // No frame is stepped in this test, so this five-second line cannot end by itself. It can only
  // disappear because the next call interrupts it.
  manager->PlayDialogue(Clip("earlier", 5), false, false);
  // Index 1 is the second entry, "two", whose length of 2.5 is then the expected return value.
  engine::Random::Script({1});
  const float length = FeedTheAliensHelpers::PlayFromAudioClipContainer(
      Container({Clip("one", 1), Clip("two", 2.5f), Clip("three", 3)}));
  EXPECT_FLOAT_EQ(length, 2.5f);
  EXPECT_EQ(Voices(manager->DialogueSource()), std::vector<std::string>{"two"}) << "the earlier line is cut off";
  EXPECT_TRUE(manager->isDialogPlaying());
}

TEST_F(HelpersTest, PlayFromContainerReturnsTheLengthEvenWhenDialogueIsMuted) {
  auto* manager = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
  // Only the second flag is set, and it is the one that keeps the dialogue source silent here.
  manager->mute = {false, true, false};
  EXPECT_FLOAT_EQ(FeedTheAliensHelpers::PlayFromAudioClipContainer(Container({Clip("one", 1.5f)})), 1.5f)
      << "callers time what follows by it";
  EXPECT_FALSE(manager->DialogueSource()->isPlaying());
}

TEST_F(HelpersTest, PlayFromContainerPlaysNothingWithoutAManagerOrClips) {
  struct Case {
    const char* name;
    bool withManager;
    AudioClipContainerRef container;
  };
  const std::vector<Case> cases = {
      {"NoManager", false, Container({Clip("one", 1)})},
      {"NullContainer", true, nullptr},
      {"EmptyContainer", true, Container({})},
      {"DrawnEntryIsNull", true, Container({nullptr})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own world, so that a manager created for one case does not carry over into
    // the next.
    engine::World local;
    AudioManager* manager =
        c.withManager ? engine::GameObject::Create("Audio")->AddComponent<AudioManager>() : nullptr;
    EXPECT_EQ(FeedTheAliensHelpers::PlayFromAudioClipContainer(c.container), 0.0f);
    if (manager != nullptr) {
      EXPECT_FALSE(manager->DialogueSource()->isPlaying());
      EXPECT_FALSE(manager->isDialogPlaying());
    }
    // One frame is run so that an error logged only while stepping is also seen by the check after
    // the loop.
    local.Step(kFrame);
  }
  // The missing first letter lets one search match both "Error" and "error". It runs once, over
  // the messages of all the cases together.
  EXPECT_FALSE(log.Contains("rror")) << log.Joined();
}

TEST_F(HelpersTest, ContainerGettersAreCheckedAndTheDrawIsHalfOpen) {
  AudioClipContainerRef container = Container({Clip("a", 1), Clip("b", 1), Clip("c", 1)});
  EXPECT_EQ(container->Length(), 3);
  // With three clips the valid indexes are 0 to 2, so -1 and 3 are the nearest invalid ones on
  // either side. Each must give null instead of reading outside the list.
  for (int index : {-1, 3, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(container->GetAudioClipByIndex(index), nullptr);
  }
  EXPECT_EQ(container->GetAudioClipByIndex(2)->name, "c");

  engine::Random::Script({2, 0, 7});  // 7 lies outside the range: pulled back to the last entry
  EXPECT_EQ(container->GetRandomAudioClip()->name, "c") << "the last entry can be drawn";
  EXPECT_EQ(container->GetRandomAudioClip()->name, "a");
  EXPECT_EQ(container->GetRandomAudioClip()->name, "c");
  EXPECT_EQ(Container({})->GetRandomAudioClip(), nullptr);

  // The three scripted numbers are used up by now, so the draws below come from the seeded
  // generator. With 200 even draws, the chance of missing a given clip is (2/3)^200, practically
  // zero, and the fixed seed makes the outcome repeatable.
  engine::Random::InitState(11);
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(container->GetRandomAudioClip()->name);
  EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
}

// Assets refer to each other by name. The null in "inputs" must survive as an entry, giving a
// length of 2 with a null second clip, and the empty second shape must keep its member defaults.
TEST_F(HelpersTest, ContainersAndShapeItemsLoadFromAPackageByName) {
  const std::string text = R"({"format": 1,
      "assets": [{"kind": "audioClip", "name": "wellDone", "length": 1.5},
                 {"kind": "audioClip", "name": "circleVoice", "length": 0.5},
                 {"kind": "sprite", "name": "circle", "width": 64, "height": 64},
                 {"kind": "data", "type": "AudioClipContainer", "name": "praise",
                  "fields": {"inputs": [{"asset": "wellDone"}, null]}}],
      "objects": [{"name": "Game", "components": [{"type": "ShapeChoiceStandIn", "fields": {
          "praise": {"asset": "praise"},
          "shapes": [{"audio": {"asset": "circleVoice"}, "sprite": {"asset": "circle"}, "scale": [0.5, 0.5, 1]},
                     {}]}}]}]})";
  std::string error;
  auto package = engine::content::ParsePackage(text, "game.json", {}, &error);
  // A failed parse gives null and puts the reason in the error string. The test has to stop here
  // because the next step dereferences the package.
  ASSERT_NE(package, nullptr) << error;
  engine::GameObject* root = engine::content::InstantiatePackage(*package);
  ASSERT_NE(root, nullptr);
  auto* game = root->GetComponent<ShapeChoiceStandIn>();
  ASSERT_NE(game->praise, nullptr);
  EXPECT_EQ(game->praise->name, "praise");
  ASSERT_EQ(game->praise->Length(), 2);
  EXPECT_EQ(game->praise->GetAudioClipByIndex(0)->name, "wellDone");
  EXPECT_EQ(game->praise->GetAudioClipByIndex(1), nullptr);

  ASSERT_EQ(game->shapes.size(), 2u);
  EXPECT_EQ(game->shapes[0].audio->name, "circleVoice");
  EXPECT_EQ(game->shapes[0].sprite->name, "circle");
  EXPECT_EQ(game->shapes[0].scale, engine::Vector3(0.5f, 0.5f, 1.0f));
  EXPECT_EQ(game->shapes[1].audio, nullptr);
  EXPECT_EQ(game->shapes[1].scale, engine::Vector3(1.0f, 1.0f, 1.0f)) << "an item without a scale keeps its size";
}

// ---- ShuffleIndexes. ----

TEST_F(HelpersTest, ShuffleOfNothingOrOneIsTrivial) {
  EXPECT_TRUE(FeedTheAliensHelpers::ShuffleIndexes(0).empty());
  // A negative count is treated like zero and yields an empty list.
  EXPECT_TRUE(FeedTheAliensHelpers::ShuffleIndexes(-3).empty());
  EXPECT_EQ(FeedTheAliensHelpers::ShuffleIndexes(1), std::vector<int>{0});
}

TEST_F(HelpersTest, ShuffleOfFourReachesEveryOrderOverASeededRun) {
  engine::Random::InitState(20240601);
  std::set<std::vector<int>> seen;
  // Four values have 4! = 24 orders, so 2000 runs give about 83 per order if they are evenly
  // spread, plenty for each one to turn up.
  for (int run = 0; run < 2000; ++run) {
    std::vector<int> order = FeedTheAliensHelpers::ShuffleIndexes(4);
    // Sorting a copy checks that no value is lost or repeated, while the drawn order stays intact
    // for the set.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3})) << "a permutation of 0..3";
    seen.insert(order);
  }
  EXPECT_EQ(seen.size(), 24u);
}

TEST_F(HelpersTest, ShuffleSortsByOneKeyPerValueAndKeepsTiesInValueOrder) {
  // Value i gets the i-th key, and values are listed by rising key. Value 3 has key 0 and comes
  // first, then value 1 (key 1), value 2 (key 2) and value 0 (key 3). This order happens to read
  // the same as the keys.
  engine::Random::Script({3, 1, 2, 0});
  EXPECT_EQ(FeedTheAliensHelpers::ShuffleIndexes(4), (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(engine::Random::ScriptedCount(), 0) << "exactly one key per value";

  // Value 2 has the lowest key and moves to the front. Values 0, 1 and 3 tie at 5 and keep their
  // rising order, giving 2, 0, 1, 3.
  engine::Random::Script({5, 5, 1, 5});
  EXPECT_EQ(FeedTheAliensHelpers::ShuffleIndexes(4), (std::vector<int>{2, 0, 1, 3})) << "a stable sort";
}

TEST_F(HelpersTest, ShuffleOfALargeRangeIsAPermutation) {
  engine::Random::InitState(7);
  std::vector<int> order = FeedTheAliensHelpers::ShuffleIndexes(1000);
  std::vector<int> expected(1000);
  std::iota(expected.begin(), expected.end(), 0);
  // This has to be compared before the sort below, which puts the list back in rising order. The
  // fixed seed keeps the result the same on every run.
  EXPECT_NE(order, expected);
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, expected);
}

TEST_F(HelpersTest, MakeZZeroKeepsXAndY) {
  EXPECT_EQ(FeedTheAliensHelpers::MakeZ_Zero({1.5f, -2.0f, -10.0f}), engine::Vector3(1.5f, -2.0f, 0.0f));
}

}  // namespace
