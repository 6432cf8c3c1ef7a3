/*
 * Feeds a recycling list view from the data source and styles the rows on show. Init hands the
 * view a row count and a callback; the view then calls OnGetItemByIndex when it needs a row, which
 * takes a pooled object and fills it with that index's data. LateUpdate works on the rows
 * currently shown, and the jump button moves the view by typed number. Init has to run before the
 * rest has a view to work on.
 */
#include "levels/list/horizontal_gallery_demo_script.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "levels/list/data_source_mgr.h"
#include "levels/list/level_number.h"
#include "levels/list/list_item.h"

void HorizontalGalleryDemoScript::Describe(engine::TypeBuilder<HorizontalGalleryDemoScript>& t) {
  t.Field("mLoopListView", &HorizontalGalleryDemoScript::mLoopListView)
      .Field("DS", &HorizontalGalleryDemoScript::DS)
      .Field("ScaleOfset", &HorizontalGalleryDemoScript::ScaleOfset)
      .Field("hasScale", &HorizontalGalleryDemoScript::hasScale)
      .Field("mScrollToButton", &HorizontalGalleryDemoScript::mScrollToButton)
      .Field("mScrollToInput", &HorizontalGalleryDemoScript::mScrollToInput);
  t.Method("Init", &HorizontalGalleryDemoScript::Init)
      .Method("OnJumpBtnClicked", &HorizontalGalleryDemoScript::OnJumpBtnClicked);
}

// With an offset of 200, a distance of 50 gives 0.75, while 180 gives 0.1 and is raised to 0.4.
// The finite check matters because std::clamp would let a NaN through to the alpha and scale.
float HorizontalGalleryDemoScript::FadeScale(float distance, int scaleOffset) {
  if (scaleOffset <= 0 || !std::isfinite(distance)) return 1.0f;
  const float s = 1.0f - std::fabs(distance) / static_cast<float>(scaleOffset);
  return std::clamp(s, 0.4f, 1.0f);
}

// Safe to repeat: the data source calls it again for new level rows, and the template name and the
// button binding survive from the first successful pass.
void HorizontalGalleryDemoScript::Init() {
  engine::LoopListView* view = mLoopListView.Get();
  DataSourceMgr* source = DS.Get();
  if (view == nullptr || source == nullptr) {
    engine::Debug::LogError("HorizontalGalleryDemoScript: " + gameObject().Path() +
                            " needs its list view (mLoopListView) and data source (DS)");
    return;
  }
  // The first row template: the content's first child before the view first pooled it (kept for later calls).
  if (rowTemplate_.empty()) {
    engine::RectTransform* content = view->content();
    if (content != nullptr && content->childCount() > 0) rowTemplate_ = content->GetChild(0)->gameObject().name();
  }
  // The callbacks hold this handle rather than a raw this, and look it up on each call, so a view
  // or button that outlives the driver gets nullptr or does nothing.
  const engine::Ref<HorizontalGalleryDemoScript> self(this);
  view->InitListView(source->TotalItemCount(), [self](engine::LoopListView& v, int index) {
    HorizontalGalleryDemoScript* driver = self.Get();
    return driver == nullptr ? nullptr : driver->OnGetItemByIndex(v, index);
  });
  // Without this flag, repeated Init calls would add a listener each time and one press would jump
  // several times. It is set just when a button exists, so a button linked later can still be
  // bound.
  if (!jumpBound_) {
    if (engine::Button* button = mScrollToButton.Get()) {
      button->onClick().AddListener(engine::Ref<engine::Object>(this), [self] {
        if (HorizontalGalleryDemoScript* driver = self.Get()) driver->OnJumpBtnClicked();
      });
      jumpBound_ = true;
    }
  }
  // A routine cannot start on an inactive object, so the call is skipped then.
  if (gameObject().activeInHierarchy()) StartCoroutine(WaitOneFrame());
}

engine::Routine HorizontalGalleryDemoScript::WaitOneFrame() { co_await engine::NextFrame{}; }

engine::LoopListViewItem* HorizontalGalleryDemoScript::OnGetItemByIndex(engine::LoopListView& view, int index) {
  DataSourceMgr* source = DS.Get();
  if (source == nullptr) return nullptr;
  std::shared_ptr<ItemData> data = source->GetItemDataByIndex(index);
  if (data == nullptr) return nullptr;
  engine::LoopListViewItem* item = view.NewListViewItem(rowTemplate_);
  if (item == nullptr) return nullptr;
  ListItem* row = item->GetComponent<ListItem>();
  // A template without a ListItem is still shown, but nothing fills it in.
  if (row == nullptr) return item;
  // Row objects are reused for different indexes, so the flag lives on the object: one-time setup
  // runs once per object, while SetItemData below runs for each request.
  if (!item->isInitHandlerCalled()) {
    row->Init();
    item->SetIsInitHandlerCalled(true);
  }
  row->SetItemData(std::move(data), index);
  return item;
}

void HorizontalGalleryDemoScript::LateUpdate() {
  engine::LoopListView* view = mLoopListView.Get();
  if (view == nullptr || !view->listViewInited()) return;
  // Must precede the loop, which reads the snap distances this call refreshes.
  view->UpdateAllShownItemSnapData();
  if (!hasScale) return;
  for (int i = 0; i < view->ShownItemCount(); ++i) {
    engine::LoopListViewItem* item = view->GetShownItemByIndex(i);
    ListItem* row = item != nullptr ? item->GetComponent<ListItem>() : nullptr;
    engine::GameObject* content = row != nullptr ? row->mContentRootObj.Get() : nullptr;
    if (content == nullptr) continue;
    const float s = FadeScale(item->distanceWithViewPortSnapCenter(), ScaleOfset);
    engine::CanvasGroup* group = content->GetComponent<engine::CanvasGroup>();
    // Happens once per content object; later frames find the group that was added.
    if (group == nullptr) group = content->AddComponent<engine::CanvasGroup>();
    if (group != nullptr) group->SetAlpha(s);
    content->transform().SetLocalScale({s, s, 1.0f});
  }
}

void HorizontalGalleryDemoScript::OnJumpBtnClicked() {
  engine::LoopListView* view = mLoopListView.Get();
  engine::InputField* input = mScrollToInput.Get();
  if (view == nullptr || input == nullptr) return;
  const std::optional<int> number = ParseLevelNumber(input->text());
  if (!number) {
    engine::Debug::LogWarning("HorizontalGalleryDemoScript: the jump field does not hold a row number");
    return;
  }
  // Typing 7 moves to row 5, and 1 or 2 gives row 0. Comparing before subtracting keeps the target
  // from going negative.
  const int target = *number <= 2 ? 0 : *number - 2;
  view->MovePanelToItemIndex(target, 0.0f);
  view->FinishSnapImmediately();
}
