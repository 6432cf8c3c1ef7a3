#pragma once
// Game::Asset::ScroollToWord: the letter index of the older level list (a list in mode Game, one named level a
// row). A row of letter buttons slides the list to the first row whose word starts with the tapped letter; a row
// tap says the row's name and then swaps the list (contentobj) for the game (gameObj); EnableMenu swaps back.
// Main thread only. Sound goes through the live ILetterIndexAudio (levels/list/letter_index_audio.h); without
// one nothing is heard and everything else happens as usual.
//
// Frame phases:
// - Awake: this becomes Instance() (the last one created).
// - Start: each letter image imgChar[i] shows whiteChar[i] (as far as both lists go); backgroundMusic, if set,
//   loops on the music channel; welcomeVoice, if set, plays once on the dialogue channel.
// - Update, while sliding: the content's anchored x moves toward LastPos by speed x frame time. On arrival
//   (within 0.00001) the slide stops and the list jumps to row LastId. A speed of 0 or less, or no content,
//   arrives at once.
// Entry points (named: OnclickMovie, OnclickLevels, EnableMenu):
// - OnclickMovie(str): a letter button. Nothing for an empty str or a letter no word starts with. Otherwise
//   currentId is read from the name text (mNameText) of the view's second shown row (IdFromRowName); when there
//   is no such row or its text holds no number, currentId keeps its last value (logged). Then LastId = the
//   target row, the slide distance is SlideDistance(|currentId - target|), and LastPos = the content's x plus
//   it when the target lies before currentId (isPosetive false), minus it otherwise (isPosetive true).
// - OnclickLevels(row): a row tap (the row's object, read through its ListItem). Nothing while an earlier tap is
//   handled (isClicked, until EnableMenu) or for an object without a ListItem (logged). Otherwise a routine sets
//   isClicked, plays levelNames[row counter - 1] once on the dialogue channel (no clip for a counter outside the
//   list, logged), waits the clip's length + 0.25 s (0.25 s without a clip), then stops the background music,
//   shows gameObj and hides contentobj.
// - EnableMenu(levelIndex): stops a tap routine still waiting, loops backgroundMusic again (if set), clears
//   isClicked, shows contentobj, hides gameObj and jumps the list to row levelIndex (clamped by the view).
// Every designer link is optional: a missing one is skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/routine.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order
#include "levels/list/item_data.h"

namespace Game::Asset {

class ScroollToWord : public engine::Behaviour {
  ENGINE_COMPONENT_NAMED(ScroollToWord, engine::Behaviour, "Game.Asset.ScroollToWord")

 public:
  static void Describe(engine::TypeBuilder<ScroollToWord>& t);

  static constexpr float kRowSlide = 150.0f;     // slide per row of distance
  static constexpr int kMaxRowsSlid = 20;        // beyond this many rows the slide is kLongSlide
  static constexpr float kLongSlide = 3000.0f;
  static constexpr float kNameGap = 0.25f;       // seconds after a row's spoken name before the game shows

  // The last letter index created, or nullptr (none, or it was destroyed).
  static ScroollToWord* Instance();

  // d x kRowSlide for 0 <= d <= kMaxRowsSlid, kLongSlide beyond (d is a row distance, never negative).
  static float SlideDistance(int rows);
  // The row id a row's name text holds: "Level 1" gives 1; any other text the whole decimal number after its
  // first six characters (code points). Nothing for a shorter text or one whose rest is not a number.
  static std::optional<int> IdFromRowName(std::string_view name);

  // The position of the first entry of LevelWords whose first character (code point) is chr, or -1.
  int SetId(char32_t chr) const;
  void OnclickMovie(const std::string& str);
  void OnclickLevels(engine::GameObject* row);
  void EnableMenu(int levelIndex);
  // The row's name text (its ListItem's mNameText); "" without an object, ListItem or text.
  std::string GetIdLevel(const engine::GameObject* row) const;

  bool isSliding() const { return sliding_; }

  std::shared_ptr<ItemData> itemData;  // not designer data
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::LoopListView> loplistView;
  int currentId = 0;
  int LastId = 0;
  bool isPosetive = false;
  float LastPos = 0.0f;
  std::vector<std::string> LevelWords;  // one word per row, in row order
  float speed = 0.0f;
  std::vector<engine::Ref<engine::Image>> imgChar;  // the 26 letter images
  std::vector<engine::Color> LevelColors;
  std::vector<engine::SpriteRef> whiteChar, redChar, grayChar;
  engine::Ref<engine::GameObject> contentobj, gameObj;
  std::vector<engine::AudioClipRef> levelNames;  // the spoken name of each row, row counter 1 first
  engine::AudioClipRef welcomeVoice, backgroundMusic;
  bool isClicked = false;
  bool temp = false;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine SayNameThenShowGame(int rowCounter);
  void FinishSlide();

  bool sliding_ = false;
  engine::Coroutine tapRoutine_;
};

}  // namespace Game::Asset
