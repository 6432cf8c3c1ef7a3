#pragma once
// WordStartDetector: a letter hunt over the right-to-left Text on its own object. Every word of the label whose
// displayed text, mapped back to base letters (PersianMap), starts with DetectedChar (code unit by code unit) is
// a right word: its first letter is marked in WordCharBeforeClick. A press on a visible character of a right word
// shows that word's first letter in WordColorIfTrue and recounts the right words still marked; when none is left
// the hunt logs "All Word CLicked\n\rMistakeCount : N" to the engine log and takes no more presses. A press on
// a wrong word colours that word's characters (its first to its last) in WordColorIfFalse and counts one wrong
// tap, every time. A press on white space or beside the text does nothing. It plays no sound and ends no level.
//
// Timing: Start sets the label's colour and starts the marking routine, which waits for the end of the first
// frame (the label is laid out by then) and marks the right words. Update takes presses from the first frame on:
// the frame mouse button 0 (or the first touch) goes down, the character under it and the word nearest it,
// through the label's canvas's event camera.
//
// Missing data: without a Text on its object the hunt logs once and does nothing.
// Designer fields: DetectedChar, TextBeforeClick, WordCharBeforeClick, WordColorIfTrue, WordColorIfFalse; the
// others are its state. Entry points by name: CLickInTrueWord, ClickOnWrongWord, CalculateTrueWordRemain,
// AllTrueWordsClicked.

#include <string>

#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/text.h"
#include "platform/rtl_text.h"

class WordStartDetector : public engine::Behaviour {
  ENGINE_COMPONENT(WordStartDetector, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<WordStartDetector>& t);

  engine::Routine SearchForChangeFirstCharecterColor();
  void CLickInTrueWord(int WordNewarestIndex);
  void ClickOnWrongWord(int WordNewarestIndex);
  int CalculateTrueWordRemain();
  void AllTrueWordsClicked();

  // Whether the word's displayed text, mapped back to base letters, starts with DetectedChar.
  bool IsRightWord(const platform::RtlWord& word) const;
  // The press of the hunt at a screen point (what Update does on a press).
  void PressAt(engine::Vector2 screenPoint);

  std::string DetectedChar;
  engine::Color32 TextBeforeClick{0, 0, 0, 255};
  engine::Color32 WordCharBeforeClick{0, 0, 255, 255};
  engine::Color32 WordColorIfTrue{0, 160, 0, 255};
  engine::Color32 WordColorIfFalse{255, 0, 0, 255};
  int WrongClickedCount = 0;
  engine::Ref<engine::Text> RtlText;
  int TrueWordsCount = 0;
  bool CanClickOnWord = true;

 protected:
  void Start() override;
  void Update() override;

 private:
  const platform::RtlWord* WordAt(int index) const;

  bool warnedNoText_ = false;
};
