/*
 * Lays out a virtual list from an array of row lengths and keeps row objects only for the range
 * near the viewport. Lengths feed lazily built prefix sums; the scroll position, read back from
 * the content's anchored position, is looked up in those sums to find the first and last row to
 * show. UpdateListView is the centre: drag, inertia, snapping and the public moves first write the
 * scroll position, then call it to recycle, request, measure and place rows. Rows come from the
 * provider through RequestRow, which normally calls NewListViewItem and its pools. InitListView
 * must run first, because most of the paths that move or update the list return early until
 * inited_ is set.
 */
#include "engine/ui/loop_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/detail/world_state.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// One cloner shared by every view in the process. It starts as an empty function, which
// NewListViewItem reads as a sign to use Instantiate instead.
LoopListView::TemplateCloner& Cloner() {
  static LoopListView::TemplateCloner cloner;
  return cloner;
}

// Walks from the transform itself up through its parents and stops at the nearest enabled Canvas,
// so a disabled one in between is passed over. The result is null when no enabled Canvas is found.
const Camera* EventCameraOf(const Transform& t) {
  for (const Transform* p = &t; p != nullptr; p = p->parent()) {
    if (const auto* c = p->GetComponent<Canvas>(); c != nullptr && c->enabled()) return c->eventCamera();
  }
  return nullptr;
}

}  // namespace

// Only the game's own slots are registered. The index, template name and owner are left out;
// NewListViewItem and RequestRow assign them at run time.
void LoopListViewItem::Describe(TypeBuilder<LoopListViewItem>& t) {
  t.Field("itemId", &LoopListViewItem::itemId);
  t.Field("userIntData1", &LoopListViewItem::userIntData1);
  t.Field("userIntData2", &LoopListViewItem::userIntData2);
  t.Field("userStringData1", &LoopListViewItem::userStringData1);
  t.Field("userStringData2", &LoopListViewItem::userStringData2);
}

void LoopListView::Describe(TypeBuilder<LoopListView>& t) {
  t.Method("FinishSnapImmediately", &LoopListView::FinishSnapImmediately);
  t.Method("RefreshAllShownItem", &LoopListView::RefreshAllShownItem);
  t.Method("SetNormalizedPosition", &LoopListView::SetNormalizedPosition);
  t.Field("arrangeType", &LoopListView::arrangeType_);
  t.Field("content", &LoopListView::content_);
  t.Field("viewport", &LoopListView::viewport_);
  t.Field("itemPadding", &LoopListView::itemPadding_);
  // Bound to its setter rather than to the field, so a negative margin written this way becomes 0.
  // snapTime and decelerationRate below get their range checks the same way.
  t.Property("recycleMargin", &LoopListView::recycleMargin, &LoopListView::SetRecycleMargin);
  t.Field("itemSnapEnable", &LoopListView::itemSnapEnable_);
  t.Field("viewPortSnapPivot", &LoopListView::viewPortSnapPivot_);
  t.Field("itemSnapPivot", &LoopListView::itemSnapPivot_);
  t.Property("snapTime", &LoopListView::snapTime, &LoopListView::SetSnapTime);
  t.Field("snapStartSpeed", &LoopListView::snapStartSpeed_);
  t.Field("inertia", &LoopListView::inertia_);
  t.Property("decelerationRate", &LoopListView::decelerationRate, &LoopListView::SetDecelerationRate);
}

void LoopListView::SetTemplateCloner(TemplateCloner cloner) { Cloner() = std::move(cloner); }

// May be called before InitListView: the new entry then has no object and the default size of 100,
// and InitListView fills both in if a child of content has the same name. Replacing a factory
// leaves the pool alone, so rows made earlier are still reused.
void LoopListView::SetTemplateFactory(const std::string& templateName, TemplateFactory factory) {
  if (Template* t = FindTemplate(templateName)) {
    t->factory = std::move(factory);
    return;
  }
  Template t;
  t.name = templateName;
  t.factory = std::move(factory);
  templates_.push_back(std::move(t));
}

void LoopListView::SetDecelerationRate(float value) {
  // 0 stops the list after one frame of inertia and 1 keeps its speed until it reaches an end. NaN
  // and infinities leave the old rate in place.
  if (std::isfinite(value)) decelerationRate_ = std::clamp(value, 0.0f, 1.0f);
}

// The fallback cast gives null when the view's own transform is not a RectTransform;
// viewportLength then reports 0.
RectTransform* LoopListView::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

int LoopListView::axis() const {
  return arrangeType_ == ListItemArrangeType::TopToBottom || arrangeType_ == ListItemArrangeType::BottomToTop ? 1 : 0;
}

// Maps list distance to content movement. Top to bottom, the content moves up (+y) as the list
// advances, so the sign is 1; left to right it moves towards -x, so the sign is -1. PlaceRow uses
// the opposite sign, because rows extend away from the start edge.
float LoopListView::sign() const {
  return arrangeType_ == ListItemArrangeType::TopToBottom || arrangeType_ == ListItemArrangeType::RightToLeft ? 1.0f
                                                                                                               : -1.0f;
}

// Converts a pivot into a fraction measured from the list's start. Pivot y counts from the bottom,
// so top to bottom a pivot.y of 0.25 lies 0.75 of the way along.
float LoopListView::AlongFraction(Vector2 pivot) const {
  switch (arrangeType_) {
    case ListItemArrangeType::TopToBottom: return 1.0f - pivot.y;
    case ListItemArrangeType::BottomToTop: return pivot.y;
    case ListItemArrangeType::LeftToRight: return pivot.x;
    case ListItemArrangeType::RightToLeft: return 1.0f - pivot.x;
  }
  return 0.5f;
}

float LoopListView::viewportLength() const {
  const RectTransform* v = viewport();
  return v != nullptr ? std::fabs(v->rect().size()[axis()]) : 0.0f;
}

// Needed whenever the row count or the padding changes, since both affect the sums. Only the total
// is computed here, in double to limit rounding over long lists; the single starts are filled in
// on demand.
void LoopListView::ResetStarts() {
  starts_.assign(sizes_.size() + 1, 0.0f);
  startsKnown_ = 0;
  total_ = 0.0;
  for (float size : sizes_) total_ += static_cast<double>(size + itemPadding_);
}

// Adjusts the total by the difference instead of summing again. The row's own start depends only
// on earlier rows and stays valid: if row 2 grows from 100 to 140, starts 0 to 2 are kept and row
// 3 onwards is recomputed when next needed.
void LoopListView::SetRowSize(std::size_t index, float size) {
  total_ += static_cast<double>(size + itemPadding_) - static_cast<double>(sizes_[index] + itemPadding_);
  sizes_[index] = size;
  startsKnown_ = std::min(startsKnown_, index);
}

void LoopListView::SetItemPadding(float value) {
  if (value == itemPadding_) return;
  itemPadding_ = value;
  // Every start after the first includes the padding, so none of the cached ones can be kept.
  if (inited_) ResetStarts();
}

// Extends the sums from the last valid entry. With rows of 100 and padding 10 the starts are 0,
// 110, 220. The array has one entry more than there are rows, so index may equal the row count.
void LoopListView::EnsureStartsUpTo(std::size_t index) const {
  index = std::min(index, sizes_.size());
  for (std::size_t i = startsKnown_; i < index; ++i) starts_[i + 1] = starts_[i] + (sizes_[i] + itemPadding_);
  startsKnown_ = std::max(startsKnown_, index);
}

void LoopListView::EnsureStartsPast(float position) const {
  std::size_t i = startsKnown_;
  float s = starts_[i];
  // Both tests are needed because padding may be negative. The loop ends only when the next start
  // and the end of the row before it both lie past position, so the searches in UpdateListView
  // find both boundaries among the valid entries.
  while (i < sizes_.size() && (s <= position || s - itemPadding_ <= position)) {
    s += sizes_[i] + itemPadding_;
    starts_[++i] = s;
  }
  startsKnown_ = i;
}

float LoopListView::ItemStart(int index) const {
  // With no rows the clamp below would have an upper bound under its lower bound, which std::clamp
  // does not allow.
  if (sizes_.empty()) return 0.0f;
  const auto i = static_cast<std::size_t>(std::clamp(index, 0, itemTotalCount() - 1));
  EnsureStartsUpTo(i);
  return starts_[i];
}

float LoopListView::ItemSize(int index) const {
  if (index < 0 || index >= itemTotalCount()) return 0.0f;
  return sizes_[static_cast<std::size_t>(index)];
}

// 100 rows of 100 with padding 10 total 10990, as no padding follows the last row; in a viewport
// of 300 the furthest position is 10690. A list shorter than the viewport gives 0 and cannot
// scroll.
float LoopListView::maxScrollPosition() const {
  if (sizes_.empty()) return 0.0f;
  return std::max(0.0f, TotalLength() - viewportLength());
}

float LoopListView::scrollPosition() const {
  const RectTransform* c = content_.Get();
  return c != nullptr ? sign() * c->anchoredPosition()[axis()] : 0.0f;
}

void LoopListView::SetScrollPosition(float value) {
  RectTransform* c = content_.Get();
  // A non-finite value is dropped here, since clamping would let NaN through into the content's
  // position.
  if (c == nullptr || !std::isfinite(value)) return;
  value = std::clamp(value, 0.0f, maxScrollPosition());
  Vector2 p = c->anchoredPosition();
  p[axis()] = sign() * value;
  c->SetAnchoredPosition(p);
}

float LoopListView::normalizedPosition() const {
  const float max = maxScrollPosition();
  return max > 0.0f ? std::clamp(scrollPosition() / max, 0.0f, 1.0f) : 0.0f;
}

void LoopListView::SetNormalizedPosition(float value) {
  if (std::isnan(value)) return;
  // Leftover inertia would otherwise carry the list away from the requested position on the next
  // LateUpdate.
  StopMotion();
  SetScrollPosition(std::clamp(value, 0.0f, 1.0f) * maxScrollPosition());
  UpdateListView();
}

// Leaves dragging_ alone, so a drag in progress goes on after a programmatic move.
void LoopListView::StopMotion() {
  velocity_ = 0.0f;
  snapping_ = false;
}

LoopListView::Template* LoopListView::FindTemplate(std::string_view name) {
  for (Template& t : templates_) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

void LoopListView::InitListView(int itemTotalCount, ItemProvider provider) {
  RectTransform* content = content_.Get();
  if (content == nullptr) {
    Debug::LogError(gameObject().Path() + ": LoopListView.InitListView without content");
    return;
  }
  const int a = axis();
  const float edge = arrangeType_ == ListItemArrangeType::TopToBottom || arrangeType_ == ListItemArrangeType::RightToLeft
                         ? 1.0f
                         : 0.0f;
  if (inited_) {
    // Rows return to their pools before the count and provider change, so the new provider can
    // reuse the objects.
    RecycleAllShown();
  } else {
    // Done on the first call only: later on, content also holds row objects, and these would be
    // taken for templates.
    for (int i = 0; i < content->childCount(); ++i) {
      Transform* child = content->GetChild(i);
      GameObject& go = child->gameObject();
      auto* rt = dynamic_cast<RectTransform*>(child);
      const float size = rt != nullptr ? std::fabs(rt->rect().size()[a]) : 100.0f;
      if (Template* existing = FindTemplate(go.name())) {
        existing->object = &go;
        existing->size = size;
      } else {
        Template t;
        t.name = go.name();
        t.object = &go;
        t.size = size;
        templates_.push_back(std::move(t));
      }
    }
    // Runs after measuring, so that each template is still in its initial active state when its
    // rect is read.
    for (Template& t : templates_) {
      if (GameObject* go = t.object.Get()) go->SetActive(false);
    }
    Vector2 min = content->anchorMin(), max = content->anchorMax(), pivot = content->pivot();
    // Anchors and pivot go to the start edge along the list, while the other axis keeps its
    // settings. Content can then change length without moving its start, which makes the anchored
    // position equal the scroll distance apart from its sign.
    min[a] = max[a] = pivot[a] = edge;
    content->SetAnchors(min, max);
    content->SetPivot(pivot);
  }
  provider_ = std::move(provider);
  // Unseen rows are estimated with the first template's length, or 100 without templates.
  // UpdateListView replaces the estimate once a row has been shown.
  const float defaultSize = templates_.empty() ? 100.0f : templates_.front().size;
  sizes_.assign(static_cast<std::size_t>(std::max(0, itemTotalCount)), defaultSize);
  ResetStarts();
  // Must be set before the UpdateListView call below, which otherwise returns at once.
  inited_ = true;
  StopMotion();
  Vector2 p = content->anchoredPosition();
  p[a] = 0.0f;
  content->SetAnchoredPosition(p);
  UpdateListView();
}

LoopListViewItem* LoopListView::NewListViewItem(std::string_view templateName) {
  Template* t = FindTemplate(templateName);
  RectTransform* content = content_.Get();
  if (t == nullptr || content == nullptr) {
    Debug::LogError(gameObject().Path() + ": LoopListView has no row template \"" + std::string(templateName) + "\"");
    return nullptr;
  }
  // Takes the most recently recycled row first and discards entries whose object is gone or about
  // to be destroyed.
  while (!t->pool.empty()) {
    LoopListViewItem* item = t->pool.back().Get();
    t->pool.pop_back();
    if (item == nullptr || item->IsPendingDestroy()) continue;
    item->gameObject().SetActive(true);
    // Recorded so that RequestRow can take back rows the provider asked for but did not return.
    handedOut_.emplace_back(item);
    return item;
  }
  GameObject* go = nullptr;
  const std::string name = t->name;  // the template list may grow while a factory runs
  if (t->factory) {
    // Runs a copy, because the callback may call SetTemplateFactory and replace or relocate the
    // stored function while it is executing.
    TemplateFactory factory = t->factory;
    detail::Guarded(this, "TemplateFactory", [&go, &factory] { go = factory(); });
  } else if (GameObject* source = t->object.Get()) {
    if (Cloner()) {
      detail::Guarded(this, "TemplateCloner", [&go, source] { go = Cloner()(*source); });
    } else {
      go = Instantiate(source, content, false);  // serialise + rebuild through the field registry
    }
  } else {
    Debug::LogError(gameObject().Path() + ": LoopListView cannot make rows of \"" + name +
                    "\": no template object and no template factory");
    return nullptr;
  }
  if (go == nullptr) return nullptr;
  ++createdItems_;
  RectTransform* rt = EnsureRectTransform(*go);
  if (rt == nullptr) return nullptr;
  rt->SetParent(content, false);
  const int a = axis();
  const float edge = sign() > 0.0f ? 1.0f : 0.0f;
  Vector2 min = rt->anchorMin(), max = rt->anchorMax(), pivot = rt->pivot();
  // Pins the row to content's start edge, so that PlaceRow can use the row's start as a plain
  // offset from there.
  min[a] = max[a] = pivot[a] = edge;
  rt->SetAnchors(min, max);
  rt->SetPivot(pivot);
  auto* item = go->GetComponent<LoopListViewItem>();
  if (item == nullptr) item = go->AddComponent<LoopListViewItem>();
  if (item == nullptr) return nullptr;
  item->templateName_ = name;
  item->parent_ = this;
  // -1 marks the row as free; RequestRow refuses a row whose index is already set.
  item->itemIndex_ = -1;
  go->SetActive(true);
  handedOut_.emplace_back(item);
  return item;
}

// Resets the index to mark the row as free, then files it under its template's name. A row whose
// template name is not in the list is deactivated but not pooled.
void LoopListView::Recycle(LoopListViewItem* item) {
  if (item == nullptr) return;
  item->itemIndex_ = -1;
  item->distanceToSnapCenter_ = 0.0f;
  item->gameObject().SetActive(false);
  if (Template* t = FindTemplate(item->templateName_)) t->pool.emplace_back(item);
}

void LoopListView::RecycleAllShown() {
  // In reverse, so that the pools hand the same objects back to the same rows on a refresh.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) Recycle(it->Get());
  shown_.clear();
}

// Asks the provider for one row and claims it for index. Rows taken with NewListViewItem but not
// returned go back to their pools, including when the provider returns nullptr.
LoopListViewItem* LoopListView::RequestRow(int index) {
  handedOut_.clear();
  LoopListViewItem* item = nullptr;
  if (provider_) {
    detail::Guarded(this, "ItemProvider", [this, index, &item] { item = provider_(*this, index); });
  }
  for (const Ref<LoopListViewItem>& r : handedOut_) {
    if (r.Get() != nullptr && r.Get() != item) Recycle(r.Get());
  }
  handedOut_.clear();
  if (item == nullptr || item->IsDestroyed()) return nullptr;
  // An index of 0 or more means that the row already stands for another index; accepting it would
  // put one object in two places of the list.
  if (item->itemIndex_ >= 0) {
    Debug::LogError(gameObject().Path() + ": LoopListView row provider returned a row that is already shown (index " +
                    std::to_string(item->itemIndex_) + ") for index " + std::to_string(index));
    return nullptr;
  }
  RectTransform* content = content_.Get();
  if (content != nullptr && item->transform().parent() != content) item->transform().SetParent(content, false);
  item->itemIndex_ = index;
  item->parent_ = this;
  return item;
}

// A row starting at 330 gets y = -330 top to bottom and x = 330 left to right.
void LoopListView::PlaceRow(LoopListViewItem& item, int index) {
  auto* rt = dynamic_cast<RectTransform*>(&item.transform());
  if (rt == nullptr) return;
  Vector2 p = rt->anchoredPosition();
  p[axis()] = -sign() * ItemStart(index);
  rt->SetAnchoredPosition(p);
}

void LoopListView::UpdateListView() {
  // updating_ blocks re-entry: a provider may call view methods that end here, and a nested run
  // would change shown_ and the scratch lists under the outer loop.
  if (!inited_ || updating_ || content_.Get() == nullptr) return;
  updating_ = true;
  const int a = axis();
  // Destroyed rows are dropped first, because the loops below dereference each entry. Their
  // indexes then count as missing and are requested again if still in range.
  std::erase_if(shown_, [](const Ref<LoopListViewItem>& r) { return r.Get() == nullptr || r->IsPendingDestroy(); });
  // A newly shown row may differ from its estimated length, which shifts later rows and so the
  // visible range. The range is worked out again after such a change, at most three times in
  // total.
  for (int pass = 0; pass < 3; ++pass) {
    const int n = itemTotalCount();
    const float d = scrollPosition();
    const float lo = d - recycleMargin_, hi = d + viewportLength() + recycleMargin_;
    int first = 0, last = -1;
    if (n > 0) {
      // First row that ends after lo; last row that starts before hi. Starts past hi are not needed.
      EnsureStartsPast(hi);
      const auto known = starts_.begin() + static_cast<std::ptrdiff_t>(startsKnown_) + 1;
      // With rows of 100, padding 10, viewport 300, margin 50 and position 500, lo is 450 and hi
      // is 850. Row 3 ends at 430 and row 4 at 540, so first is 4; row 7 starts at 770 and row 8
      // at 880, so last is 7.
      first = static_cast<int>(std::partition_point(starts_.begin() + 1, known,
                                                    [this, lo](float nextStart) {
                                                      return nextStart - itemPadding_ <= lo;
                                                    }) -
                               (starts_.begin() + 1));
      // The final entry of starts_ is the closing sum and not a row's start, so the search must
      // stop before it.
      last = static_cast<int>(std::partition_point(starts_.begin(), std::min(known, starts_.end() - 1),
                                                   [hi](float start) { return start < hi; }) -
                              starts_.begin()) -
             1;
    }
    // Rows that left the range go back to their pools (from the ends inwards, keeping the order).
    std::vector<Ref<LoopListViewItem>>& kept = keptScratch_;
    kept.clear();
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
      LoopListViewItem* item = it->Get();
      if (item->itemIndex_ < first || item->itemIndex_ > last || item->itemIndex_ >= n) Recycle(item);
    }
    for (const Ref<LoopListViewItem>& r : shown_) {
      // Recycle set the index of the departed rows to -1, which filters them out here.
      if (r->itemIndex_ >= 0) kept.push_back(r);
    }
    bool sizeChanged = false;
    std::vector<Ref<LoopListViewItem>>& next = nextScratch_;
    next.clear();
    std::size_t k = 0;
    for (int i = first; i <= last; ++i) {
      // Kept rows and i both ascend, so a single cursor is enough to merge them with the new rows.
      if (k < kept.size() && kept[k]->itemIndex_ == i) {
        next.push_back(kept[k++]);
        continue;
      }
      LoopListViewItem* item = RequestRow(i);
      // A row the provider declined is not recorded, so it is asked for again on the next pass or
      // update while it stays in range.
      if (item == nullptr) continue;
      next.emplace_back(item);
      const auto* rt = dynamic_cast<const RectTransform*>(&item->transform());
      const float size = rt != nullptr ? std::fabs(rt->rect().size()[a]) : sizes_[static_cast<std::size_t>(i)];
      if (size != sizes_[static_cast<std::size_t>(i)]) {
        SetRowSize(static_cast<std::size_t>(i), size);
        sizeChanged = true;
      }
    }
    shown_.swap(next);
    if (!sizeChanged) break;
  }
  // Kept rows are placed too, since a changed length earlier in the list moves their starts.
  for (const Ref<LoopListViewItem>& r : shown_) PlaceRow(*r.Get(), r->itemIndex_);
  if (RectTransform* content = content_.Get()) {
    const float total = TotalLength();
    if (std::fabs(content->rect().size()[a] - total) > 1e-4f) {
      content->SetSizeWithCurrentAnchors(a == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                         total);
    }
  }
  UpdateAllShownItemSnapData();
  updating_ = false;
}

// At position 500 in a viewport of 300 with centred pivots, the viewport's snap point is 650. A
// row from 550 to 650 has its centre at 600 and gets -50; one from 660 to 760 gets 60.
void LoopListView::UpdateAllShownItemSnapData() {
  const float viewPoint = scrollPosition() + viewportLength() * AlongFraction(viewPortSnapPivot_);
  const float along = AlongFraction(itemSnapPivot_);
  for (const Ref<LoopListViewItem>& r : shown_) {
    LoopListViewItem* item = r.Get();
    if (item == nullptr) continue;
    const int i = item->itemIndex_;
    item->distanceToSnapCenter_ = ItemStart(i) + ItemSize(i) * along - viewPoint;
  }
}

int LoopListView::CurSnapNearestItemIndex() const {
  const int n = itemTotalCount();
  if (n == 0) return -1;
  const float viewPoint = scrollPosition() + viewportLength() * AlongFraction(viewPortSnapPivot_);
  const float along = AlongFraction(itemSnapPivot_);
  auto point = [&](int i) { return starts_[static_cast<std::size_t>(i)] + sizes_[static_cast<std::size_t>(i)] * along; };
  // Also makes starts_[startsKnown_] valid, which matters because the search may end on exactly
  // that index.
  EnsureStartsPast(viewPoint);
  // First index whose snap point is >= viewPoint; the first unknown start lies past it.
  int lo = 0, hi = std::min(n, static_cast<int>(startsKnown_));
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (point(mid) < viewPoint) lo = mid + 1;
    else hi = mid;
  }
  // Every snap point lies before the viewport's, so the last row is the nearest.
  if (lo == n) return n - 1;
  // Compares the neighbours on either side; a tie goes to the lower index.
  if (lo > 0 && viewPoint - point(lo - 1) <= point(lo) - viewPoint) return lo - 1;
  return lo;
}

// The clamp keeps the target reachable: centring a first row of 100 in a viewport of 300 would
// need position -100, so the target becomes 0 and that row rests off centre.
float LoopListView::SnapTargetFor(int index) const {
  const float point = ItemStart(index) + ItemSize(index) * AlongFraction(itemSnapPivot_);
  return std::clamp(point - viewportLength() * AlongFraction(viewPortSnapPivot_), 0.0f, maxScrollPosition());
}

LoopListViewItem* LoopListView::GetShownItemByIndex(int index) const {
  if (index < 0 || index >= ShownItemCount()) return nullptr;
  return shown_[static_cast<std::size_t>(index)].Get();
}

LoopListViewItem* LoopListView::GetShownItemByItemIndex(int itemIndex) const {
  for (const Ref<LoopListViewItem>& r : shown_) {
    if (r.Get() != nullptr && r->itemIndex_ == itemIndex) return r.Get();
  }
  return nullptr;
}

void LoopListView::SetListItemCount(int itemCount, bool resetPos) {
  const float defaultSize = templates_.empty() ? 100.0f : templates_.front().size;
  // Rows that remain keep their measured lengths; added ones start with the estimate.
  sizes_.resize(static_cast<std::size_t>(std::max(0, itemCount)), defaultSize);
  ResetStarts();
  StopMotion();
  // Writing the current position back is not redundant: it clamps it to the new length after the
  // list has shrunk.
  SetScrollPosition(resetPos ? 0.0f : scrollPosition());
  RefreshAllShownItem();
}

void LoopListView::MovePanelToItemIndex(int itemIndex, float offset) {
  if (!inited_ || sizes_.empty() || !std::isfinite(offset)) return;
  itemIndex = std::clamp(itemIndex, 0, itemTotalCount() - 1);
  StopMotion();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass uses the sizes of the rows the first one showed
    // A positive offset leaves room before the row: a row starting at 550 with offset 20 scrolls
    // to 530, unless an end of the list limits it.
    SetScrollPosition(ItemStart(itemIndex) - offset);
    UpdateListView();
  }
}

void LoopListView::RefreshAllShownItem() {
  if (!inited_) return;
  RecycleAllShown();
  UpdateListView();
}

void LoopListView::RefreshItemByItemIndex(int itemIndex) {
  for (Ref<LoopListViewItem>& r : shown_) {
    LoopListViewItem* item = r.Get();
    if (item == nullptr || item->itemIndex_ != itemIndex) continue;
    Recycle(item);
    // The recycled object was pooled last, so a provider asking for the same template gets it
    // back. If no row is returned, the empty entry is erased below.
    r = RequestRow(itemIndex);
    break;
  }
  std::erase_if(shown_, [](const Ref<LoopListViewItem>& x) { return x.Get() == nullptr; });
  UpdateListView();
}

void LoopListView::FinishSnapImmediately() {
  if (!inited_ || !itemSnapEnable_ || sizes_.empty()) return;
  // Brings in and measures the rows at the current position first, so that the nearest row is
  // chosen from real lengths.
  UpdateListView();
  const int nearest = CurSnapNearestItemIndex();
  if (nearest < 0) return;
  StopMotion();
  SetScrollPosition(SnapTargetFor(nearest));
  UpdateListView();
}

void LoopListView::LateUpdate() {
  if (!inited_) return;
  const float dt = Time::unscaledDeltaTime();
  if (!dragging_ && dt > 0.0f) {
    if (velocity_ != 0.0f) {
      if (!inertia_) {
        velocity_ = 0.0f;
      } else {
        float d = scrollPosition() + velocity_ * dt;
        // Reaching either end stops the motion; SetScrollPosition then clamps the overshoot.
        if (d < 0.0f || d > maxScrollPosition()) velocity_ = 0.0f;
        SetScrollPosition(d);
        // The rate is the share of speed kept per second, whatever the frame rate: at 0.135, a
        // speed of 1000 falls to 135 after one second.
        velocity_ *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
      }
    }
    if (itemSnapEnable_ && !sizes_.empty() && std::fabs(velocity_) < snapStartSpeed_) {
      velocity_ = 0.0f;
      // The target is chosen anew each frame from the current position, so it follows changes in
      // row lengths while the list is moving.
      const float target = SnapTargetFor(CurSnapNearestItemIndex());
      const float d = scrollPosition();
      const float diff = target - d;
      // Exponential steps alone would never quite arrive, so the last half unit is covered in one
      // jump.
      if (std::fabs(diff) < 0.5f || snapTime_ <= 0.0f) {
        if (diff != 0.0f) SetScrollPosition(target);
        snapping_ = false;
      } else {
        snapping_ = true;
        // Covers a share of the remaining gap that depends on elapsed time: with snapTime 0.1 a
        // 0.1 second frame closes about 63 of 100 units, and two frames of half that length end in
        // the same place.
        SetScrollPosition(d + diff * (1.0f - std::exp(-dt / snapTime_)));
      }
    }
  }
  // Runs during drags and on frames without elapsed time too, so a content position changed by the
  // game is picked up.
  UpdateListView();
}

// Pressing stops a coasting list even if no drag follows.
void LoopListView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = 0.0f; }

void LoopListView::OnBeginDrag(PointerEventData& eventData) {
  if (!inited_ || eventData.button != PointerButton::Left) return;
  dragging_ = true;
  StopMotion();
}

void LoopListView::OnDrag(PointerEventData& eventData) {
  if (!dragging_) return;
  const RectTransform* v = viewport();
  if (v == nullptr) return;
  const Camera* camera = EventCameraOf(*v);
  Vector2 now, before;
  // Both points are converted to the viewport's local space, so the content follows the pointer
  // whatever the canvas scale or camera. If either conversion fails, this move is skipped.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, eventData.position, camera, now) ||
      !RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, eventData.position - eventData.delta, camera,
                                                                before)) {
    return;
  }
  const float d = scrollPosition();
  SetScrollPosition(d + sign() * (now - before)[axis()]);
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0.0f) {
    // Measured from the clamped position, so pulling against an end of the list adds no speed.
    const float fresh = (scrollPosition() - d) / dt;
    // Blends the new speed in to smooth uneven pointer events: a frame of 0.02 seconds takes a
    // fifth of the difference, and one of 0.1 seconds or more replaces the old speed.
    velocity_ += (fresh - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  UpdateListView();
}

void LoopListView::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  dragging_ = false;
  // With inertia on, the speed gathered in OnDrag is kept and LateUpdate carries the motion on.
  if (!inertia_) velocity_ = 0.0f;
}

}  // namespace engine
