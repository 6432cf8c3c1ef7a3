/*
 * Slides the gallery's content sideways at a steady rate until it reaches a limit, then uncovers
 * the list. Start places the list, Update moves the content frame by frame, and EndSlide clears
 * the flag that keeps Update working.
 */
#include "levels/list/cource_scrool.h"

#include "engine/time.h"

void CourceScrool::Describe(engine::TypeBuilder<CourceScrool>& t) {
  t.Field("content", &CourceScrool::content)
      .Field("maskObj", &CourceScrool::maskObj)
      .Field("loplistView", &CourceScrool::loplistView)
      .Field("speed", &CourceScrool::speed)
      .Field("LastPos", &CourceScrool::LastPos)
      .Field("isScrooling", &CourceScrool::isScrooling)
      .Field("pos", &CourceScrool::pos);
}

void CourceScrool::Start() {
  if (engine::LoopListView* view = loplistView.Get()) view->MovePanelToItemIndex(kStartRow, 0.0f);
}

void CourceScrool::Update() {
  if (!isScrooling) return;
  engine::RectTransform* rect = content.Get();
  // The negated comparison also catches a NaN speed.
  if (rect == nullptr || !(speed > 0.0f)) {
    EndSlide();
    return;
  }
  engine::Vector2 position = rect->anchoredPosition();
  // With LastPos -20, x -30 and 5 units a frame, the third Update ends the slide.
  if (!(position.x < LastPos)) {
    EndSlide();
    return;
  }
  position.x += speed * engine::Time::deltaTime();
  rect->SetAnchoredPosition(position);
}

void CourceScrool::EndSlide() {
  isScrooling = false;
  if (engine::GameObject* mask = maskObj.Get()) mask->SetActive(false);
  if (engine::LoopListView* view = loplistView.Get()) view->MovePanelToItemIndex(0, 0.0f);
}
