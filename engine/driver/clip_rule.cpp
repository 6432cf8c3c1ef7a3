/*
 * Finds list rows that show pixels outside their list's viewport, working from what was drawn and
 * not from layout alone. For each row, ClippedFaults has FamilyDraws gather the box and
 * draw-number range of the row and its descendants. Only when that box passes the viewport by more
 * than the slack does ShownOutside scan pixels, so rows that lie inside cost no scan.
 * CutByListViewport answers a related question for one object from its layout rectangle, without
 * looking at draws.
 */
#include "engine/driver/clip_rule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/driver/object_path.h"
#include "engine/driver/probe_hooks.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/loop_list_view.h"
#include "engine/ui/rect_transform.h"

namespace engine::driver {

namespace {

void GrowBy(ScreenBox& box, const ScreenBox& more, bool& any) {
  // The first box is copied whole, because min and max against the caller's default box could
  // stretch the result to a place where nothing was drawn.
  if (!any) {
    box = more;
    any = true;
    return;
  }
  box = {std::min(box.x0, more.x0), std::min(box.y0, more.y0), std::max(box.x1, more.x1), std::max(box.y1, more.y1)};
}

// The box of all the row's family drew (not cut to the screen), and the range of their draw numbers.
bool FamilyDraws(const Transform& t, const DrawnScreen& screen, ScreenBox& box, std::uint32_t& first,
                 std::uint32_t& last, bool& any) {
  const GameObject& o = t.gameObject();
  // An inactive object ends the walk here: its children cannot be active in the hierarchy either.
  if (!o.activeInHierarchy()) return any;
  if (auto extent = screen.ExtentOf(o)) {
    // Read before GrowBy sets `any`: on the first extent, `first` and `last` hold no real draw
    // numbers and must be replaced, not merged.
    const bool had = any;
    GrowBy(box, extent->box, any);
    first = had ? std::min(first, extent->firstDraw) : extent->firstDraw;
    last = had ? std::max(last, extent->lastDraw) : extent->lastDraw;
  }
  for (int i = 0; i < t.childCount(); ++i) FamilyDraws(*t.GetChild(i), screen, box, first, last, any);
  return any;
}

// The pixels of the row's family shown outside `viewport` (grown by the slack), and the first one found.
struct Outside {
  long pixels = 0;
  int x = 0, y = 0;
};

Outside ShownOutside(const Transform& row, const ScreenBox& drawn, std::uint32_t first, std::uint32_t last,
                     const ScreenBox& viewport, const DrawnScreen& screen) {
  Outside found;
  // Cutting to the screen keeps the pixel look-ups within its width and height; a row wholly off
  // the screen leaves nothing to count.
  const ScreenBox on = drawn.ClippedTo(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  // Rounded outwards so partly covered pixels are visited: 10.2 to 12.6 gives x0 = 10 and x1 = 13,
  // hence pixels 10, 11 and 12.
  const int x0 = static_cast<int>(std::floor(on.x0)), x1 = static_cast<int>(std::ceil(on.x1));
  const int y0 = static_cast<int>(std::floor(on.y0)), y1 = static_cast<int>(std::ceil(on.y1));
  const float left = viewport.x0 - kClipSlackPixels, right = viewport.x1 + kClipSlackPixels;
  const float bottom = viewport.y0 - kClipSlackPixels, top = viewport.y1 + kClipSlackPixels;
  // A draw number's answer, kept for the pixels that follow (most rows draw a handful).
  std::uint32_t lastAsked = 0;
  bool lastInRow = false;
  for (int y = y0; y < y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    const bool rowOutside = cy < bottom || cy > top;
    for (int x = x0; x < x1; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      if (!rowOutside && cx >= left && cx <= right) {
        // Skips the inside span in one step. With right = 100.4, x becomes 99 and the loop's
        // increment lands on 100, whose centre 100.5 is outside. The max keeps x from moving back,
        // which would loop forever.
        x = std::max(x, static_cast<int>(std::floor(right)) - 1);  // on to the viewport's right side
        continue;
      }
      const std::uint32_t draw = screen.DrawAt(x, y);
      // A cheap first filter: the range can also contain draws of other objects, so a number
      // within it still needs the ownership check below.
      if (draw < first || draw > last) continue;
      if (draw != lastAsked) {
        const GameObject* shown = screen.ObjectOfDraw(draw);
        lastAsked = draw;
        lastInRow = shown != nullptr && shown->transform().IsChildOf(row) && !screen.IsSparks(draw);
      }
      if (!lastInRow) continue;
      // The scan goes up in y, then in x, so the reported position is the outside pixel with the
      // lowest y, and the lowest x among those.
      if (found.pixels++ == 0) {
        found.x = x;
        found.y = y;
      }
    }
  }
  return found;
}

}  // namespace

bool CutByListViewport(const GameObject& object) {
  const LoopListView* list = object.GetComponentInParent<LoopListView>();
  // Only objects under the list's content count; other parts of the list, such as the viewport
  // itself, are not rows to be cut.
  if (list == nullptr || list->content() == nullptr || !object.transform().IsChildOf(*list->content())) return false;
  const RectTransform* viewportRect = list->viewport();
  const auto viewport = viewportRect != nullptr ? hooks::UiRectScreenBox(viewportRect->gameObject()) : std::nullopt;
  const auto rect = hooks::UiRectScreenBox(object);
  // An unknown box on either side gives false. One edge beyond the slack is enough for true, while
  // an edge exactly at the slack still counts as inside.
  return viewport && rect &&
         (rect->x0 < viewport->x0 - kClipSlackPixels || rect->x1 > viewport->x1 + kClipSlackPixels ||
          rect->y0 < viewport->y0 - kClipSlackPixels || rect->y1 > viewport->y1 + kClipSlackPixels);
}

std::vector<ScreenFault> ClippedFaults(const DrawnScreen& screen) {
  std::vector<ScreenFault> faults;
  for (const LoopListView* list : Object::FindObjectsOfType<LoopListView>()) {
    if (!list->isActiveAndEnabled() || list->content() == nullptr) continue;
    const RectTransform* viewportRect = list->viewport();
    const auto viewport = viewportRect != nullptr ? hooks::UiRectScreenBox(viewportRect->gameObject()) : std::nullopt;
    if (!viewport) continue;
    const Transform& content = *list->content();
    for (int i = 0; i < content.childCount(); ++i) {
      const Transform& row = *content.GetChild(i);
      ScreenBox drawn;
      std::uint32_t first = 0, last = 0;
      bool any = false;
      if (!FamilyDraws(row, screen, drawn, first, last, any)) continue;
      if (drawn.x0 >= viewport->x0 - kClipSlackPixels && drawn.x1 <= viewport->x1 + kClipSlackPixels &&
          drawn.y0 >= viewport->y0 - kClipSlackPixels && drawn.y1 <= viewport->y1 + kClipSlackPixels)
        continue;  // all it drew lies inside
      const Outside outside = ShownOutside(row, drawn, first, last, *viewport, screen);
      // The box can reach outside while no pixel does, for example when that part is off the
      // screen or other draws cover it.
      if (outside.pixels == 0) continue;
      char text[160];
      std::snprintf(text, sizeof text, "drawn outside its list's viewport at (%d, %d), %ld px (the viewport: ",
                    outside.x, outside.y, outside.pixels);
      char box[96];
      std::snprintf(box, sizeof box, "(%.1f, %.1f) to (%.1f, %.1f))", static_cast<double>(viewport->x0),
                    static_cast<double>(viewport->y0), static_cast<double>(viewport->x1),
                    static_cast<double>(viewport->y1));
      const GameObject& o = row.gameObject();
      // One fault stands for the whole row, whichever descendant drew the pixels. The two texts
      // are joined because `box` closes the bracket that `text` opens.
      faults.push_back({&o, ObjectPathOf(o), kRuleClipped, std::string(text) + box});
    }
  }
  return faults;
}

}  // namespace engine::driver
