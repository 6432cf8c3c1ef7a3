#pragma once
// Pieces of the build-the-letter tests: a child object at a local position, a letter content package (an outline
// of pieces one unit apart along x and its coloured parts), and the check of the ending.

#include "engine/content/scripted_content_system.h"
#include "engine/game_object.h"
#include "engine/rendering/sprite_renderer.h"
#include "games/letters/build_letter/build_letter_game.h"
#include "games/letters/support/reader_fixture.h"
#include "games/numbers/support/part_stub.h"

#include <gtest/gtest.h>

#include <string>

namespace build_letter_test {

inline engine::GameObject* Child(engine::GameObject& parent, const std::string& name, engine::Vector3 at = {}) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  child->transform().SetLocalPosition(at);
  return child;
}

inline void AddLetter(engine::ScriptedContentSystem& content, const std::string& key, int parts, int outlinePieces) {
  content.AddPackage(key, [parts, outlinePieces] {
    engine::GameObject* letter = engine::GameObject::Create("Letter");
    engine::GameObject* outline = Child(*letter, "Outline");
    engine::GameObject* coloured = Child(*letter, "Parts");
    for (int k = 0; k < outlinePieces; ++k) {
      Child(*outline, "Piece " + std::to_string(k), {static_cast<float>(k) - 1.0f, 0, 0})
          ->AddComponent<engine::SpriteRenderer>();
    }
    for (int k = 0; k < parts; ++k) Child(*coloured, "Part " + std::to_string(k))->AddComponent<engine::SpriteRenderer>();
    return letter;
  });
}

// Just after the last part was placed: no result until `endsAfter` seconds (within 0.2 s), then one complete
// result without mistakes naming level `levelName` (no audio manager: the win clip is skipped, its wait kept); a
// further EndGame call hands back nothing more.
inline void ExpectOneCompleteResult(reader_test::ReaderFixture& world, BuildLetterGame& game,
                                    const numbers_test::PartStub& part, double endsAfter, const std::string& levelName) {
  world.Seconds(endsAfter - 0.1);
  EXPECT_TRUE(part.results.empty());
  world.Seconds(0.2);
  ASSERT_EQ(part.results.size(), 1u);
  EXPECT_TRUE(part.results[0]->isComplete);
  EXPECT_EQ(part.results[0]->mistakeCount, 0);
  EXPECT_EQ(part.results[0]->levelAsset->levelName, levelName);
  game.EndGame();
  world.Seconds(endsAfter + 1.0);
  EXPECT_EQ(part.results.size(), 1u);
}

}  // namespace build_letter_test
