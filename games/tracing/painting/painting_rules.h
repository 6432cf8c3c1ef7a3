#pragma once
// The plain rules of the letter painting game: the stage table, the odd letter, the names of made letters and
// cards, where a scattered letter may stand and where a card stands in its row.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"

namespace painting {

// Stage s: its cards and its letters (stage 2 has the odd letter as its fourth). Other stages: none.
struct Stage {
  int cards = 0;
  int letters = 0;
};
Stage StageOf(int stage);

// The odd letter of stage 2 for letter n of `count` templates: the next one, or the previous one for the last.
int OddIndex(int n, int count);

// A made copy's name: the template copy's name without `suffix` (and all after it), then a space and i + 1
// ("Alef_Sample(Clone)", "_Sample(Clone)", 0 -> "Alef 1"). A name without the suffix keeps its whole text.
std::string CopyName(std::string_view made, std::string_view suffix, int i);

// How many places a stage's letter draws at most before it keeps the last (the scatter never loops).
inline constexpr int kScatterTries = 30;

// Whether `box` overlaps none of `placed` in the plane (their depths may differ; touching edges do not overlap):
// a scattered letter stands apart from the letters before it, so a stroke or a tap meant for one reaches no other.
bool ClearOf(const engine::Bounds& box, const std::vector<engine::Bounds>& placed);

// Whether `box` lies wholly, in the plane, inside the view `width` x `height` around `centre`: a letter scattered
// by the view's width plus a whole offset can stand past a narrow (4:3) screen's side, where a child can neither
// see nor paint it.
bool InView(const engine::Bounds& box, engine::Vector2 centre, float width, float height);

// The point nearest `at` where a box of half extents `half` around it lies inside the view `width` x `height` around
// `centre` (on an axis where the box is wider than the view: the view's middle). The can a finger carries and each
// stamp it paints stay whole on the screen so: the painting area spans the widest view, and a finger at the edge of
// a narrower screen would take them partly past it.
engine::Vector2 InsideView(engine::Vector2 at, engine::Vector2 half, engine::Vector2 centre, float width, float height);

// The x of place i of a row of `count`, `spacing` apart and centred on 0, the first on the right (CardRow).
float RowX(int i, int count, float spacing);

}  // namespace painting
