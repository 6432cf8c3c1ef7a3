/*
 * Checks how a sentence is cut into words at blanks and words into sixteen-bit units, first by
 * calling ScentenceCreator directly, then through a FindLettersController in a small world. The
 * second test fills the public fields, calls InitLevel and then StartGame. It reads the words at
 * once, but the letters only after stepping the world past two seconds, since they arrive later.
 */
#include "games/letters/find_letters/find_letters_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/screen.h"

namespace {

using Strings = std::vector<std::string>;

TEST(ScentenceCreator, SplitsASentenceIntoWordsAndWordsIntoSixteenBitUnits) {
  // Two blanks in a row leave an empty word between them, so word indexes count blanks, not
  // visible words.
  EXPECT_EQ(ScentenceCreator::word("\u0628\u0627\u0628\u0627  \u0622\u0628"), (Strings{"\u0628\u0627\u0628\u0627", "", "\u0622\u0628"}));
  EXPECT_EQ(ScentenceCreator::letter("\u0622\u0628"), (Strings{"\u0622", "\u0628"}));
  EXPECT_EQ(ScentenceCreator::letter("\u0627\u200C"), (Strings{"\u0627", "\u200C"}));  // nothing is dropped
  // The first character lies above U+FFFF and takes two sixteen-bit units. Neither half can be
  // written alone in UTF-8, so each becomes U+FFFD: two characters give three entries.
  EXPECT_EQ(ScentenceCreator::letter("\U0001F34E\u0633"), (Strings{"\uFFFD", "\uFFFD", "\u0633"}));
  EXPECT_TRUE(ScentenceCreator::letter("").empty());
}

class FindLetters : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 50.0;

  FindLetters() {
    engine::Screen::SetResolution(1600, 900);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(4.5f);
    game = engine::GameObject::Create("Game")->AddComponent<FindLettersController>();
  }
  // The resolution is static state that outlives the fixture, so it is put back for the next test.
  ~FindLetters() override { engine::Screen::Reset(); }

  static engine::SpriteRef Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
  }

  engine::LogCapture log;
  engine::World world;
  FindLettersController* game = nullptr;
};

TEST_F(FindLetters, PreparesTheWordsAtOnceAndTheirLettersTwoSecondsLater) {
  game->sentence = "\u0633\u06CC\u0628  \U0001F34E";
  const engine::SpriteRef alef = Picture("alef");
  const engine::SpriteRef beh = Picture("beh");
  game->Letters = {alef, beh, alef};
  auto level = std::make_shared<LevelAsset>();
  level->levelName = "4";
  game->InitLevel(level);
  game->InitLevel(std::string("9"));  // does nothing
  game->StartGame();

  EXPECT_EQ(game->levelIndex, "4");
  EXPECT_EQ(game->words, (Strings{"\u0633\u06CC\u0628", "", "\U0001F34E"}));
  ASSERT_EQ(game->wordsLetters.size(), 3u);
  EXPECT_TRUE(game->wordsLetters[0].letters.empty());
  // Twice the orthographic size, 2 * 4.5 = 9, times the screen's 1600 / 900 gives a width of 16.
  EXPECT_FLOAT_EQ(game->camHeight, 9.0f);
  EXPECT_FLOAT_EQ(game->camWidth, 16.0f);
  EXPECT_EQ(game->letterIndexes().size(), 2u);
  EXPECT_EQ(game->letterIndexes().at(alef.get()), 0) << "a repeated picture keeps its first index";
  EXPECT_EQ(game->letterIndexes().at(beh.get()), 1);
  EXPECT_EQ(log.Count("repeats the picture 'alef'"), 1);

  world.StepFrames(95, kFrame);  // 1.9 s
  EXPECT_TRUE(game->wordsLetters[0].letters.empty());
  world.StepFrames(10, kFrame);
  EXPECT_EQ(game->wordsLetters[0].letters, (Strings{"\u0633", "\u06CC", "\u0628"}));
  EXPECT_TRUE(game->wordsLetters[1].letters.empty()) << "the empty word between two blanks";
  EXPECT_EQ(game->wordsLetters[2].letters.size(), 2u) << "a character outside the basic plane gives two entries";
}

}  // namespace
