#pragma once
// A small world for the reading games: the scripted content system serving words, main words and sentences built
// here, and a part's game object as the games expect it (PartStub, then the game, and a first child "Stage" with
// the win stars and an inactive star effect).

#include "engine/content/scripted_content_system.h"
#include "engine/engine.h"
#include "games/numbers/support/part_stub.h"

#include <string>
#include <vector>

namespace reader_test {

class ReaderFixture {
 public:
  ReaderFixture();

  // A word of `letters` letters, right to left 1.1 apart; letters with the same mark accept each other's places.
  void AddWord(const std::string& key, const std::vector<char>& marks);
  // A main word, and a sentence with two loose words on gaps 1 and 2 (gap 0 on the right).
  void AddMainWord(const std::string& key);
  void AddSentence(const std::string& key);
  engine::GameObject* MakeGameObject();

  void Frame() { world.Step(1.0 / 50.0); }
  void Seconds(double seconds);

  engine::LogCapture log;
  engine::World world;
  engine::ScriptedContentSystem content;
};

}  // namespace reader_test
