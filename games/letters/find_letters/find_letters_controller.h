#pragma once
// FindLettersController: the preparation of the find-the-letters game, a level part. StartGame takes its part,
// the screen ratio (GameManager) and the main camera's view size, splits `sentence` into words, maps each picture
// of `Letters` to its index (logging "Value: i Key: name" per picture) and, 2 seconds later, splits every word
// into its letters (wordsLetters[i] for words[i]). That is all: it shows nothing, takes no touches and never ends
// its part, so the level does not move on from it by itself.
//
// Missing data: no main camera leaves the view size 0 (logged once); no GameManager leaves SRRatio 0; a picture
// that repeats an earlier one keeps the earlier index (logged once); an empty entry of Letters is skipped.
// Designer fields: Letters, sentence; the others are its state (`letters`, the picture-to-index map, is not a
// field kind the registry has and is read through letterIndexes()).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "gamekit/level/level_protocol.h"
#include "games/letters/find_letters/scentence_creator.h"

class FindLettersController : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(FindLettersController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<FindLettersController>& t);

  void InitLevel(LevelAssetPtr levelAsset) override;
  void InitLevel(const std::string& /*level*/) {}
  void StartGame() override;
  void CameraSize();
  const std::map<const engine::Sprite*, int>& letterIndexes() const { return letters; }

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
  std::vector<engine::SpriteRef> Letters;
  std::string sentence;
  std::vector<std::string> words;
  std::vector<WordsLetter> wordsLetters;
  float camHeight = 0.0f;
  float camWidth = 0.0f;
  std::map<const engine::Sprite*, int> letters;
  engine::Ref<engine::Camera> cam;
  float SRRatio = 0.0f;

 private:
  engine::Routine SplitLetters();
};
