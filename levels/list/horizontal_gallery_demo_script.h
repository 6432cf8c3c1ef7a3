#pragma once
// HorizontalGalleryDemoScript: the list driver between a LoopListView and its DataSourceMgr. Main thread only.
//
// Init(): initialises the view with the data source's row count and OnGetItemByIndex as the row provider, using the
// view's first row template (the content's first child at that moment); binds the jump button once; starts a
// routine that waits one frame. Without a view or a data source it logs an error and does nothing.
// OnGetItemByIndex(view, index): nullptr for an index outside the rows; else a row object of the first template, its
// ListItem's Init() on first use, then SetItemData(row data, index).
// LateUpdate (after the frame's updates): brings the view's snap data up to date and, with hasScale, fades and
// shrinks each shown row's content (ListItem::mContentRootObj): s = FadeScale(distance from the snap centre,
// ScaleOfset) becomes the content's CanvasGroup alpha (a group is added when missing) and its scale (s, s, 1).
// Jump (OnJumpBtnClicked, bound to mScrollToButton): the text of mScrollToInput must be a whole decimal number
// (anything else is logged and ignored); the view moves to row max(number - 2, 0) and finishes its snap at once.

#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order

class DataSourceMgr;

class HorizontalGalleryDemoScript : public engine::Behaviour {
  ENGINE_COMPONENT(HorizontalGalleryDemoScript, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<HorizontalGalleryDemoScript>& t);

  // clamp(1 - |distance| / scaleOffset, 0.4, 1); 1 when scaleOffset <= 0 (no fading distance: no fading).
  static float FadeScale(float distance, int scaleOffset);

  void Init();
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& view, int index);
  void OnJumpBtnClicked();

  engine::Ref<engine::LoopListView> mLoopListView;
  engine::Ref<DataSourceMgr> DS;
  int ScaleOfset = 0;
  bool hasScale = false;
  engine::Ref<engine::Button> mScrollToButton;
  engine::Ref<engine::InputField> mScrollToInput;

 protected:
  void LateUpdate() override;

 private:
  engine::Routine WaitOneFrame();

  std::string rowTemplate_;
  bool jumpBound_ = false;
};
