/*
 * Keeps the two term buttons coloured to match the list's scroll position. Update refreshes
 * previousIndex from the list, compares it with kSecondTermRow and has SetLiteratureBtn paint both
 * buttons. selector remembers the term last painted by Update; its initial 0 matches neither term,
 * so the first term also gets painted at the start.
 */
#include "levels/list/scrool_index_controler.h"

namespace {
void Paint(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Text>& text, engine::Color back,
           engine::Color font) {
  if (engine::Image* target = image.Get()) target->SetColor(back);
  if (engine::Text* target = text.Get()) target->SetColor(font);
}
}  // namespace

void ScroolIndexControler::Describe(engine::TypeBuilder<ScroolIndexControler>& t) {
  t.Field("previousIndex", &ScroolIndexControler::previousIndex)
      .Field("nextIndex", &ScroolIndexControler::nextIndex)
      .Field("colorSelect", &ScroolIndexControler::colorSelect)
      .Field("colorDeselect", &ScroolIndexControler::colorDeselect)
      .Field("colorFontSelect", &ScroolIndexControler::colorFontSelect)
      .Field("colorFontDeselect", &ScroolIndexControler::colorFontDeselect)
      .Field("selector", &ScroolIndexControler::selector)
      .Field("LiteratureBtn1", &ScroolIndexControler::LiteratureBtn1)
      .Field("LiteratureBtn2", &ScroolIndexControler::LiteratureBtn2)
      .Field("LiteratureTxt1", &ScroolIndexControler::LiteratureTxt1)
      .Field("LiteratureTxt2", &ScroolIndexControler::LiteratureTxt2)
      .Field("courseName", &ScroolIndexControler::courseName)
      .Field("loopListView", &ScroolIndexControler::loopListView);
  t.Method("SetLiteratureBtn", &ScroolIndexControler::SetLiteratureBtn);
}

void ScroolIndexControler::Update() {
  if (const engine::LoopListView* list = loopListView.Get()) {
    const int row = list->CurSnapNearestItemIndex();
    // A negative row is ignored; stored, it would count as below the second term and switch the
    // highlight back to the first button.
    if (row >= 0) previousIndex = row;
  }
  if (courseName != CourseName::Literature) return;
  // Row 189 still belongs to the first term and row 190 to the second. Scrolling back to 189 finds
  // selector at 2, so the first button is painted once more.
  if (previousIndex >= kSecondTermRow) {
    SetLiteratureBtn(2);
    selector = 2;
  } else if (selector != 1) {
    SetLiteratureBtn(1);
    selector = 1;
  }
}

void ScroolIndexControler::SetLiteratureBtn(int termindex) {
  const bool first = termindex == 1;
  Paint(LiteratureBtn1, LiteratureTxt1, first ? colorSelect : colorDeselect,
        first ? colorFontSelect : colorFontDeselect);
  Paint(LiteratureBtn2, LiteratureTxt2, first ? colorDeselect : colorSelect,
        first ? colorFontDeselect : colorFontSelect);
}
