/*
 * Prepares a level's words and picture indexes at once and leaves the split into letters to a
 * coroutine. StartGame takes the camera before CameraSize reads it, and makes the word list before
 * the letter list is sized to it. SplitLetters later writes into those blank entries, so entry i
 * of both lists belongs to the same word.
 */
#include "games/letters/find_letters/find_letters_controller.h"

#include "app/log_facade.h"
#include "engine/log.h"
#include "gamekit/level/partial_level.h"
#include "levels/game_manager.h"

void FindLettersController::Describe(engine::TypeBuilder<FindLettersController>& t) {
  using F = FindLettersController;
  t.Field("ipartial", &F::ipartial);
  t.Field("levelIndex", &F::levelIndex);
  t.Field("Letters", &F::Letters);
  t.Field("sentence", &F::sentence);
  t.Field("words", &F::words);
  t.Field("wordsLetters", &F::wordsLetters);
  t.Field("camHeight", &F::camHeight);
  t.Field("camWidth", &F::camWidth);
  t.Field("cam", &F::cam);
  t.Field("SRRatio", &F::SRRatio);
  t.Method("StartGame", &F::StartGame);
  t.Method("CameraSize", &F::CameraSize);
}

void FindLettersController::InitLevel(LevelAssetPtr levelAsset) {
  if (levelAsset) levelIndex = levelAsset->levelName;
}

void FindLettersController::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::PartialLevel>());
  if (GameManager* manager = GameManager::Instance()) SRRatio = manager->SRRatio;
  cam = engine::Ref<engine::Camera>(engine::Camera::main());
  CameraSize();
  words = ScentenceCreator::word(sentence);
  wordsLetters.assign(words.size(), WordsLetter{});
  // Emptied first, so that a second start does not take the earlier run's pictures for repeats.
  letters.clear();
  bool warnedRepeat = false;
  for (std::size_t i = 0; i < Letters.size(); ++i) {
    const engine::Sprite* picture = Letters[i].get();
    if (picture == nullptr) continue;
    // emplace refuses a key that is already present, so the first index stands: pictures A, B, A
    // give A 0 and B 1.
    if (!letters.emplace(picture, static_cast<int>(i)).second && !warnedRepeat) {
      engine::Debug::LogWarning(gameObject().Path() + ": Letters repeats the picture '" + picture->name +
                                "'; it keeps its first index");
      warnedRepeat = true;
    }
  }
  for (std::size_t i = 0; i < Letters.size(); ++i) {
    const engine::Sprite* picture = Letters[i].get();
    // Each non-null picture was entered by the loop above, so at() finds it; comparing the index
    // leaves out the later repeats.
    if (picture != nullptr && letters.at(picture) == static_cast<int>(i)) LOG::Log("Value: ", i, " Key: ", picture->name);
  }
  StartCoroutine(SplitLetters());
}

void FindLettersController::CameraSize() {
  engine::Camera* camera = cam.Get();
  if (camera == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": no main camera; the view size stays 0");
    camHeight = camWidth = 0.0f;
    return;
  }
  // orthographicSize is half the view's height: 4.5 at an aspect of 16:9 gives 9 by 16 units.
  camHeight = 2.0f * camera->orthographicSize();
  camWidth = camHeight * camera->aspect();
}

engine::Routine FindLettersController::SplitLetters() {
  co_await engine::WaitForSeconds(2.0f);
  // Both lists are public and can change during the wait, so both lengths bound the loop.
  for (std::size_t i = 0; i < words.size() && i < wordsLetters.size(); ++i) {
    wordsLetters[i] = WordsLetter{ScentenceCreator::letter(words[i])};
  }
}
