#pragma once
// LoopListView: a recycling list. It shows a long list (thousands of rows) with only the row objects the
// viewport needs, asking a row provider for each row as it comes into view.
//
// Set-up. The view's object is the viewport (its RectTransform rect; `viewport` may name another). `content` is a
// child rect that moves when the list scrolls; its direct children present at InitListView are the row
// templates, named by their object names and made inactive. InitListView(count, provider) takes the row count and
// the provider: provider(view, index) returns the row object for that index, normally taken with
// NewListViewItem(templateName) and filled from the game's data, or nullptr (the row is left empty). A row object
// carries a LoopListViewItem (added when missing). Init may be called again (new count and provider: every shown
// row goes back to its pool and the list returns to the start).
//
// Geometry. Rows follow each other along the arrangement (TopToBottom, BottomToTop, LeftToRight, RightToLeft),
// itemPadding apart. A row's length is its rect size along the list, read after the provider returned it (a
// provider may resize its row); rows not yet seen count with their template's size (the first template's before
// any was used). The scroll position is the distance from the list's start to the viewport's start; it is the
// content's anchoredPosition along the list (Init pins content and rows to the start edge), so a game that moves
// the content moves the list. Moves by the view (drag, inertia, snap, MovePanelToItemIndex, the normalised
// position) stay within [0, total length - viewport length].
//
// Shown rows: each row that overlaps the viewport grown by recycleMargin at both ends, in index order. Rows that
// leave it are deactivated and kept in a pool per template; NewListViewItem reuses a pooled row before it makes a
// new one. So at most (viewport + 2 x margin) / row length + 2 row objects per template exist at once.
// The update (rows in and out, positions, snap data) runs in LateUpdate and at once inside every call below that
// moves or changes the list. The provider runs only for rows that come into view (and on refresh).
//
// Snapping (itemSnapEnable): when no drag is on and the inertia has slowed below snapStartSpeed, the list moves
// so that the nearest row's itemSnapPivot meets the viewport's viewPortSnapPivot, in snapTime (exponential
// approach, then exact). FinishSnapImmediately ends that at once. Each shown row's distanceWithViewPortSnapCenter
// is its snap point's distance from the viewport's snap point along the list (positive further along the list).
//
// Dragging: a pointer drag on the view or any row (events bubble up from the rows' graphics; give the viewport
// a raycast-target Image to catch drags on empty space) moves the content with the finger; at release the
// inertia goes on (decelerationRate per second) when `inertia` is set. A drag that starts on a row's button
// cancels that button's click (graphic_raycaster.h).
//
// Row objects are made by the factory set for the template (SetTemplateFactory), else by the process-wide
// template cloner when one is set (SetTemplateCloner), else as a copy of the template object (engine::Instantiate,
// engine/instantiate.h: a "<template>(Clone)" under content). A template with neither object nor factory: logged,
// nullptr. Bad indexes are clamped (MovePanelToItemIndex) or answered with nullptr.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class LoopListView;
class RectTransform;

enum class ListItemArrangeType { TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3 };
ENGINE_ENUM_NAMES(ListItemArrangeType, {ListItemArrangeType::TopToBottom, "TopToBottom"},
                  {ListItemArrangeType::BottomToTop, "BottomToTop"}, {ListItemArrangeType::LeftToRight, "LeftToRight"},
                  {ListItemArrangeType::RightToLeft, "RightToLeft"})

// The view's record on a row object.
class LoopListViewItem : public Behaviour {
  ENGINE_COMPONENT(LoopListViewItem, engine::Behaviour)

 public:
  LoopListViewItem() = default;
  static void Describe(TypeBuilder<LoopListViewItem>& t);

  int itemIndex() const { return itemIndex_; }  // -1 while pooled
  const std::string& templateName() const { return templateName_; }
  LoopListView* parentListView() const { return parent_.Get(); }
  float distanceWithViewPortSnapCenter() const { return distanceToSnapCenter_; }
  // For the provider: set once it has run its one-time set-up of this object.
  bool isInitHandlerCalled() const { return initHandlerCalled_; }
  void SetIsInitHandlerCalled(bool value) { initHandlerCalled_ = value; }
  // Free slots for the game's bookkeeping.
  int itemId = 0;
  int userIntData1 = 0;
  int userIntData2 = 0;
  std::string userStringData1;
  std::string userStringData2;

 private:
  friend class LoopListView;
  int itemIndex_ = -1;
  std::string templateName_;
  Ref<LoopListView> parent_;
  float distanceToSnapCenter_ = 0.0f;
  bool initHandlerCalled_ = false;
};

class LoopListView : public Behaviour,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  ENGINE_COMPONENT(LoopListView, engine::Behaviour)

 public:
  using ItemProvider = std::function<LoopListViewItem*(LoopListView& view, int index)>;
  using TemplateFactory = std::function<GameObject*()>;
  using TemplateCloner = std::function<GameObject*(GameObject& templateObject)>;

  LoopListView() = default;
  ~LoopListView() override = default;
  static void Describe(TypeBuilder<LoopListView>& t);

  // Designer settings (set before InitListView).
  ListItemArrangeType arrangeType() const { return arrangeType_; }
  void SetArrangeType(ListItemArrangeType value) { arrangeType_ = value; }
  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* value) { content_ = value; }
  RectTransform* viewport() const;  // `viewport`, or this object's rect
  void SetViewport(RectTransform* value) { viewport_ = value; }
  float itemPadding() const { return itemPadding_; }
  void SetItemPadding(float value);
  float recycleMargin() const { return recycleMargin_; }  // default 50
  void SetRecycleMargin(float value) { recycleMargin_ = value < 0.0f ? 0.0f : value; }
  bool itemSnapEnable() const { return itemSnapEnable_; }
  void SetItemSnapEnable(bool value) { itemSnapEnable_ = value; }
  Vector2 viewPortSnapPivot() const { return viewPortSnapPivot_; }
  void SetViewPortSnapPivot(Vector2 value) { viewPortSnapPivot_ = value; }
  Vector2 itemSnapPivot() const { return itemSnapPivot_; }
  void SetItemSnapPivot(Vector2 value) { itemSnapPivot_ = value; }
  float snapTime() const { return snapTime_; }  // seconds to close most of the gap; default 0.1
  void SetSnapTime(float value) { snapTime_ = value > 0.0f ? value : 0.0f; }
  float snapStartSpeed() const { return snapStartSpeed_; }  // units per second; default 30
  void SetSnapStartSpeed(float value) { snapStartSpeed_ = value; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  float decelerationRate() const { return decelerationRate_; }  // velocity kept per second; default 0.135
  void SetDecelerationRate(float value);

  void SetTemplateFactory(const std::string& templateName, TemplateFactory factory);
  static void SetTemplateCloner(TemplateCloner cloner);

  // Initialisation (see above). Logs an error and does nothing without content.
  void InitListView(int itemTotalCount, ItemProvider provider);
  bool listViewInited() const { return inited_; }
  // A row object made from (or pooled for) the template, active, under content; nullptr (logged) for an unknown
  // template. Call it from the provider.
  LoopListViewItem* NewListViewItem(std::string_view templateName);

  int itemTotalCount() const { return static_cast<int>(sizes_.size()); }
  // New count; rows are asked again. resetPos: back to the start; otherwise the position is kept (clamped).
  void SetListItemCount(int itemCount, bool resetPos = true);
  // Scrolls so that row itemIndex (clamped to the rows) starts `offset` after the viewport's start.
  void MovePanelToItemIndex(int itemIndex, float offset = 0.0f);
  // Sends every shown row back and asks the provider for each again (after the game's data changed).
  void RefreshAllShownItem();
  // The same for one row when it is shown.
  void RefreshItemByItemIndex(int itemIndex);
  void FinishSnapImmediately();
  // Recomputes each shown row's distanceWithViewPortSnapCenter (the update does it too).
  void UpdateAllShownItemSnapData();
  // Runs the update now (rows in and out, positions, snap data).
  void UpdateListView();

  int ShownItemCount() const { return static_cast<int>(shown_.size()); }
  // The i-th shown row in index order, or nullptr.
  LoopListViewItem* GetShownItemByIndex(int index) const;
  // The shown row of that item index, or nullptr.
  LoopListViewItem* GetShownItemByItemIndex(int itemIndex) const;
  // The item index whose snap point is nearest the viewport's snap point (-1 without rows).
  int CurSnapNearestItemIndex() const;

  float scrollPosition() const;
  void SetScrollPosition(float value);  // clamped
  float maxScrollPosition() const;
  float normalizedPosition() const;  // 0 at the start, 1 at the end (0 when everything fits)
  void SetNormalizedPosition(float value);
  bool isDragging() const { return dragging_; }
  bool isSnapping() const { return snapping_; }
  float velocity() const { return velocity_; }
  // Row objects this view made (clones or factory objects), for diagnostics and tests.
  int createdItemCount() const { return createdItems_; }
  // The start of row index along the list, and its length (the estimate when not yet seen).
  float ItemStart(int index) const;
  float ItemSize(int index) const;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;

 private:
  struct Template {
    std::string name;
    Ref<GameObject> object;
    float size = 100.0f;
    TemplateFactory factory;
    std::vector<Ref<LoopListViewItem>> pool;
  };

  int axis() const;
  float sign() const;
  void ResetStarts();
  void SetRowSize(std::size_t index, float size);
  void EnsureStartsUpTo(std::size_t index) const;
  void EnsureStartsPast(float position) const;  // known until a start lies beyond position (or to the end)
  float TotalLength() const { return sizes_.empty() ? 0.0f : static_cast<float>(total_) - itemPadding_; }
  float viewportLength() const;
  float AlongFraction(Vector2 pivot) const;
  void Recycle(LoopListViewItem* item);
  void RecycleAllShown();
  void PlaceRow(LoopListViewItem& item, int index);
  LoopListViewItem* RequestRow(int index);
  float SnapTargetFor(int index) const;
  Template* FindTemplate(std::string_view name);
  void StopMotion();

  ListItemArrangeType arrangeType_ = ListItemArrangeType::TopToBottom;
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  float itemPadding_ = 0.0f;
  float recycleMargin_ = 50.0f;
  bool itemSnapEnable_ = false;
  Vector2 viewPortSnapPivot_{0.5f, 0.5f};
  Vector2 itemSnapPivot_{0.5f, 0.5f};
  float snapTime_ = 0.1f;
  float snapStartSpeed_ = 30.0f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  bool inited_ = false;
  ItemProvider provider_;
  std::vector<Template> templates_;
  std::vector<float> sizes_;
  // Prefix sums of sizes_ + padding (size n + 1), valid up to startsKnown_ and extended only as far as a
  // look-up needs; a row whose size changes moves the frontier back to it. total_ is the full sum.
  mutable std::vector<float> starts_;
  mutable std::size_t startsKnown_ = 0;
  double total_ = 0.0;
  std::vector<Ref<LoopListViewItem>> shown_;  // index order, contiguous indexes
  std::vector<Ref<LoopListViewItem>> handedOut_;  // made by NewListViewItem during one provider call
  std::vector<Ref<LoopListViewItem>> keptScratch_, nextScratch_;  // reused by every update
  int createdItems_ = 0;
  bool dragging_ = false;
  bool snapping_ = false;
  float velocity_ = 0.0f;  // scroll units per second
  bool updating_ = false;
};

}  // namespace engine
