#pragma once
// ScroolIndexControler: the term highlight over the Literature level list, two term buttons (letters, words).
// Every frame (Update), only while courseName is Literature: with previousIndex >= kSecondTermRow the second
// button is highlighted (SetLiteratureBtn(2), selector 2); otherwise the first is highlighted once, when selector
// is not 1 yet (SetLiteratureBtn(1), selector 1). previousIndex / nextIndex are set by the designer or the list:
// with `loopListView` set, each Update first takes previousIndex from it (the row nearest its snap point, the
// list's start; kept while the list has no rows).
// Main thread only; every image and text link is optional (a missing one is skipped).

#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order
#include "levels/level_enums.h"

class ScroolIndexControler : public engine::Behaviour {
  ENGINE_COMPONENT(ScroolIndexControler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<ScroolIndexControler>& t);

  // The first list row of the second Literature term.
  static constexpr int kSecondTermRow = 190;

  // termindex 1: button 1 and its text take the select colours, button 2 and its text the deselect colours.
  // Any other value: the reverse.
  void SetLiteratureBtn(int termindex);

  int previousIndex = 0, nextIndex = 0;
  engine::Color colorSelect = engine::Color::white, colorDeselect = engine::Color::white;
  engine::Color colorFontSelect = engine::Color::white, colorFontDeselect = engine::Color::white;
  int selector = 0;
  engine::Ref<engine::Image> LiteratureBtn1, LiteratureBtn2;
  engine::Ref<engine::Text> LiteratureTxt1, LiteratureTxt2;
  CourseName courseName = CourseName::Literature;
  engine::Ref<engine::LoopListView> loopListView;

 protected:
  void Update() override;
};
