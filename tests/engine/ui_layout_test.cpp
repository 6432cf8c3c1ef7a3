// Rect layout (anchors, pivot, size, corners, parent resizes) and the layout groups, flow layout first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// Absolute tolerance in layout units, for positions that pass through several float transforms.
constexpr float kTolerance = 1e-3f;

// Inputs for one child rect and the corners expected before and after its parent grows. The parent
// is centred on the origin, so its edges start at x -200 and 200, y -100 and 100.
struct RectCase {
  const char* name;
  // The size is the anchor span times the parent's size plus sizeDelta; anchoredPosition places
  // the pivot relative to the anchors. Stretched over a 400 wide parent with sizeDelta -20 the
  // child is 380 wide, from -190 to 190; at 600 it is 580 wide, from -290 to 290.
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vector2 bottomLeft, topRight;            // world corners under a 400 x 200 parent centred at the origin
  Vector2 bottomLeftAfter, topRightAfter;  // after the parent grows to 600 x 300
};

class RectLayout : public ::testing::TestWithParam<RectCase> {
 protected:
  LogCapture log_;
  World world_;
};

// Checks the corners twice around a parent resize. No frame is stepped in between, so the corners
// have to follow from the current values whenever they are asked for.
TEST_P(RectLayout, CornersFollowAnchorsPivotAndTheParentRect) {
  const RectCase& c = GetParam();
  auto* parent = GameObject::Create("Parent")->AddComponent<RectTransform>();
  parent->SetSizeDelta({400, 200});
  auto* child = GameObject::Create("Child")->AddComponent<RectTransform>();
  child->SetParent(parent, false);
  child->SetAnchors(c.anchorMin, c.anchorMax);
  child->SetPivot(c.pivot);
  child->SetSizeDelta(c.sizeDelta);
  child->SetAnchoredPosition(c.anchoredPosition);

  // Corners run clockwise from the bottom left: 0 bottom-left, 1 top-left, 2 top-right, 3
  // bottom-right.
  Vector3 corners[4];
  child->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, c.bottomLeft.x, kTolerance);
  EXPECT_NEAR(corners[0].y, c.bottomLeft.y, kTolerance);
  EXPECT_NEAR(corners[2].x, c.topRight.x, kTolerance);
  EXPECT_NEAR(corners[2].y, c.topRight.y, kTolerance);
  EXPECT_NEAR(corners[1].x, c.bottomLeft.x, kTolerance);  // top-left shares x with bottom-left
  EXPECT_NEAR(corners[1].y, c.topRight.y, kTolerance);

  // Only the parent is touched; the child's corners must move while its own stored values stay as
  // they were set.
  parent->SetSizeDelta({600, 300});
  child->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, c.bottomLeftAfter.x, kTolerance);
  EXPECT_NEAR(corners[0].y, c.bottomLeftAfter.y, kTolerance);
  EXPECT_NEAR(corners[2].x, c.topRightAfter.x, kTolerance);
  EXPECT_NEAR(corners[2].y, c.topRightAfter.y, kTolerance);
  EXPECT_EQ(child->anchoredPosition(), c.anchoredPosition);  // kept through the parent's change
}

// In TopLeftCorner the pivot sits at the parent's corner (-200, 100) plus (5, -5), so the top edge
// is at 95 and the bottom at 45; after the resize the corner is (-300, 150) and the edges are 145
// and 95. In WideBarPivotRight the right edge stays on the parent's, and the width goes from 400 -
// 100 = 300 to 600 - 100 = 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        RectCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20},
                 {-40, -5}, {60, 45}, {-40, -5}, {60, 45}},
        RectCase{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0},
                 {-190, -90}, {190, 90}, {-290, -140}, {290, 140}},
        RectCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5},
                 {-195, 45}, {-95, 95}, {-295, 95}, {-195, 145}},
        RectCase{"WideBarPivotRight", {0, 0.5f}, {1, 0.5f}, {1, 0}, {-100, 40}, {0, 0},
                 {-100, 0}, {200, 40}, {-200, 0}, {300, 40}}),
    [](const ::testing::TestParamInfo<RectCase>& param) { return std::string(param.param.name); });

// The child starts stretched exactly over its 400 x 200 parent, so the offsets are the distances
// of its edges from the parent's.
TEST(RectTransformEdits, OffsetsAndSizesMoveOnlyTheEdgesAsked) {
  LogCapture log;
  World world;
  auto* parent = GameObject::Create("Parent")->AddComponent<RectTransform>();
  parent->SetSizeDelta({400, 200});
  auto* child = GameObject::Create("Child")->AddComponent<RectTransform>();
  child->SetParent(parent, false);
  child->SetAnchors({0, 0}, {1, 1});
  child->SetSizeDelta({0, 0});
  child->SetOffsetMin({10, 20});
  // Setting the upper offset must leave the lower one alone. The size becomes 400 - 10 - 30 = 360
  // by 200 - 20 - 40 = 140.
  child->SetOffsetMax({-30, -40});
  EXPECT_EQ(child->rect().size(), Vector2(360, 140));
  EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
  // Changes one axis and keeps the anchors, so the height must still be 140 afterwards.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(child->rect().width, 100);
  EXPECT_FLOAT_EQ(child->rect().height, 140);
  // A NaN stored here would spread into every corner computed from this rect, so the call must
  // leave the width at 100 and log a message.
  child->SetSizeDelta({NAN, 0});  // refused
  EXPECT_FLOAT_EQ(child->rect().width, 100);
  EXPECT_TRUE(log.Contains("not finite"));
}

// A canvas made without a rect (content that gives its root only a Canvas) gets one when the canvas wakes; what
// was placed in it before, a corner button 30 in, must stay 30 in once the canvas takes the screen's size.
TEST(RectTransformEdits, ARectTakingThePlaceOfAPlainTransformKeepsItsChildrenWhereTheyWerePlaced) {
  LogCapture log;
  World world;
  GameObject* canvas = GameObject::Create("Canvas");
  auto* corner = GameObject::Create("Corner")->AddComponent<RectTransform>();
  // The parent still has a plain transform here, so there is no parent rect for the anchors to
  // refer to yet.
  corner->SetParent(&canvas->transform(), false);
  corner->SetAnchors({0, 1}, {0, 1});
  corner->SetPivot({0, 1});
  corner->SetSizeDelta({140, 140});
  corner->SetAnchoredPosition({30, -30});
  auto* panel = GameObject::Create("Panel")->AddComponent<RectTransform>();
  panel->SetParent(&canvas->transform(), false);
  panel->SetAnchors({0, 0}, {1, 1});
  panel->SetSizeDelta({-20, -20});
  // A grandchild, anchored to the stretched panel's bottom right: its place depends on the
  // canvas's size through the panel's.
  auto* label = GameObject::Create("Label")->AddComponent<RectTransform>();
  label->SetParent(panel, false);
  label->SetAnchors({1, 0}, {1, 0});
  label->SetPivot({1, 0});
  label->SetSizeDelta({50, 20});
  label->SetAnchoredPosition({-5, 5});

  // The new rect replaces the canvas's transform and has to take over its children with their
  // anchored positions untouched. References to the old transform must not be used after this
  // line.
  auto* rect = canvas->AddComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Centred on the origin, the canvas now reaches from -960 to 960 and from -540 to 540; the
  // corner checks below start from these edges.
  rect->SetSizeDelta({1920, 1080});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(30, -30));
  EXPECT_EQ(label->anchoredPosition(), Vector2(-5, 5));
  Vector3 corners[4];
  corner->GetWorldCorners(corners);
  EXPECT_NEAR(corners[1].x, -960 + 30, kTolerance);  // top-left corner, 30 in from the canvas's
  EXPECT_NEAR(corners[1].y, 540 - 30, kTolerance);
  label->GetWorldCorners(corners);
  EXPECT_NEAR(corners[3].x, 950 - 5, kTolerance);  // bottom-right, 5 in from the panel's (10 in from the canvas's)
  EXPECT_NEAR(corners[3].y, -530 + 5, kTolerance);
}

// Flow layout: a 300 x 200 parent, padding 10, spacing (10, 5), children 30 tall.
struct FlowCase {
  const char* name;
  std::vector<float> widths;
  TextAnchor alignment;
  bool rightToLeft;
  std::vector<float> minWidths;   // per child, -1 none
  std::vector<float> minHeights;  // per child, -1 none
  std::vector<Vector2> expected;  // per child: (left edge from the parent's left, top edge from its top)
  int rows;
};

class FlowLayout : public ::testing::TestWithParam<FlowCase> {
 protected:
  LogCapture log_;
  World world_;
};

// Lays out one row of words per case and compares each child's top-left corner with the expected
// place, measured from the parent's top-left corner.
TEST_P(FlowLayout, ChildrenWrapIntoRows) {
  const FlowCase& c = GetParam();
  GameObject* parentObject = GameObject::Create("Words");
  auto* flow = parentObject->AddComponent<FlowLayoutGroup>();
  // Read after the group is added: the object was created with a plain transform, and the group
  // brings the RectTransform. A pointer taken earlier would be to the wrong transform.
  auto* parent = dynamic_cast<RectTransform*>(&parentObject->transform());
  ASSERT_NE(parent, nullptr);
  parent->SetSizeDelta({300, 200});
  flow->SetPadding({10, 10, 10, 10});
  flow->SetSpacing({10, 5});
  flow->SetChildAlignment(c.alignment);
  flow->SetRightToLeft(c.rightToLeft);
  std::vector<RectTransform*> children;
  for (std::size_t i = 0; i < c.widths.size(); ++i) {
    auto* rt = GameObject::Create("Word" + std::to_string(i))->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta({c.widths[i], 30});
    // The lists of minimums may be shorter than the widths; children past the end have none. {170}
    // therefore affects child 0 alone, and {-1, 50} child 1 alone.
    const float minW = i < c.minWidths.size() ? c.minWidths[i] : -1.0f;
    const float minH = i < c.minHeights.size() ? c.minHeights[i] : -1.0f;
    // An element is added only where a minimum is asked for, so the other children are measured by
    // their own size without one.
    if (minW >= 0 || minH >= 0) {
      auto* element = rt->gameObject().AddComponent<LayoutElement>();
      element->SetMinWidth(minW);
      element->SetMinHeight(minH);
    }
    children.push_back(rt);
  }
  world_.Step(1.0 / 60.0);  // the layout runs in the frame (end of frame at the latest)

  const Rect parentRect = parent->rect();
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    Vector3 corners[4];
    children[i]->GetLocalCorners(corners);
    // Corner 1 is the top left in the child's own space. It goes through world space into the
    // parent's, so the result does not depend on the anchors or pivot the layout chose.
    const Vector3 topLeft = parent->InverseTransformPoint(children[i]->TransformPoint(corners[1]));
    EXPECT_NEAR(topLeft.x - parentRect.xMin(), c.expected[i].x, kTolerance);
    // Local y points up while the expected values count downwards, hence the subtraction from the
    // top edge.
    EXPECT_NEAR(parentRect.yMax() - topLeft.y, c.expected[i].y, kTolerance);
  }
  EXPECT_EQ(flow->rowCount(), c.rows);
}

// Padding leaves 280 for a row. 100 + 10 + 80 = 190 fits, another 10 + 90 would make 290, so the
// third child wraps to 10 + 30 + 5 = 45 from the top. Centred, that row starts at 10 + (280 - 190)
// / 2 = 55. At the bottom, the two rows take 65 of the 180 high inside and start at 190 - 65 =
// 125. Right to left, the first child starts at 290 - 100 = 190.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowLayout,
    ::testing::Values(
        FlowCase{"WrapsWhenTheRowIsFull", {100, 80, 90, 50}, TextAnchor::UpperLeft, false, {}, {},
                 {{10, 10}, {120, 10}, {10, 45}, {110, 45}}, 2},
        FlowCase{"MinimumWidthWidensAChild", {100, 80, 90, 50}, TextAnchor::UpperLeft, false, {170}, {},
                 {{10, 10}, {190, 10}, {10, 45}, {110, 45}}, 2},
        FlowCase{"MinimumHeightMakesATallRow", {100, 80, 90, 50}, TextAnchor::UpperLeft, false, {}, {-1, 50},
                 {{10, 10}, {120, 10}, {10, 65}, {110, 65}}, 2},
        FlowCase{"RowsCentred", {100, 80, 90, 50}, TextAnchor::UpperCenter, false, {}, {},
                 {{55, 10}, {165, 10}, {75, 45}, {175, 45}}, 2},
        FlowCase{"RightToLeftStartsAtTheRight", {100, 80, 90, 50}, TextAnchor::UpperRight, true, {}, {},
                 {{190, 10}, {100, 10}, {200, 45}, {140, 45}}, 2},
        FlowCase{"BlockAtTheBottom", {100, 80, 90, 50}, TextAnchor::LowerLeft, false, {}, {},
                 {{10, 125}, {120, 125}, {10, 160}, {110, 160}}, 2},
        FlowCase{"TooWideChildGetsARowOfItsOwn", {300, 50}, TextAnchor::UpperLeft, false, {}, {},
                 {{10, 10}, {10, 45}}, 2},
        FlowCase{"AllFitInOneRow", {50, 50, 50}, TextAnchor::UpperLeft, false, {}, {},
                 {{10, 10}, {70, 10}, {130, 10}}, 1}),
    [](const ::testing::TestParamInfo<FlowCase>& param) { return std::string(param.param.name); });

// A change that affects the layout only marks it dirty; positions stay as they were until the next
// frame's pass. Code that reads a position right after such a change gets the old one.
TEST(FlowLayoutTiming, ChangesAreLaidOutInTheNextPassOnly) {
  LogCapture log;
  World world;
  GameObject* words = GameObject::Create("Words");
  words->AddComponent<FlowLayoutGroup>();
  auto* parent = dynamic_cast<RectTransform*>(&words->transform());
  parent->SetSizeDelta({300, 100});
  auto* a = GameObject::Create("A")->AddComponent<RectTransform>();
  a->SetParent(parent, false);
  a->SetSizeDelta({200, 30});
  auto* b = GameObject::Create("B")->AddComponent<RectTransform>();
  b->SetParent(parent, false);
  b->SetSizeDelta({50, 30});
  world.Step(1.0 / 60.0);
  EXPECT_NEAR(b->anchoredPosition().x, 225, kTolerance);  // same row: 200 + spacing 0, pivot centre

  UiSystem& ui = world.GetService<UiSystem>();
  // Must be clean here, or the dirty check after the change would prove nothing.
  EXPECT_FALSE(ui.layoutDirty());
  b->gameObject().AddComponent<LayoutElement>()->SetMinWidth(150);  // 200 + 150 > 300: wraps
  EXPECT_TRUE(ui.layoutDirty());
  EXPECT_NEAR(b->anchoredPosition().x, 225, kTolerance);  // not yet laid out
  world.Step(1.0 / 60.0);
  // On its own row b is 150 wide and its pivot is central, so x is 75. The first row is 30 high,
  // which puts b's centre 30 + 15 = 45 below the top edge; y is negative because it counts up.
  EXPECT_NEAR(b->anchoredPosition().x, 75, kTolerance);
  EXPECT_NEAR(b->anchoredPosition().y, -45, kTolerance);
  EXPECT_FALSE(ui.layoutDirty());
}

// One height for the group and the layout expected in it: tops are distances from the group's top
// edge, heights those of the three rows.
struct BoxCase {
  const char* name;
  float height;
  bool forceExpand;
  std::vector<float> tops, heights;
};

class VerticalLayout : public ::testing::TestWithParam<BoxCase> {
 protected:
  LogCapture log_;
  World world_;
};

// Three children (min 20, preferred 40) spaced 10 apart in a vertical group of the given height.
TEST_P(VerticalLayout, SizesGoFromMinimumToPreferredThenFlexible) {
  const BoxCase& c = GetParam();
  GameObject* column = GameObject::Create("Column");
  // Adding the group also gives the object its RectTransform, which is why the transform is cast
  // only afterwards.
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildForceExpandHeight(c.forceExpand);
  auto* parent = dynamic_cast<RectTransform*>(&column->transform());
  parent->SetSizeDelta({100, c.height});
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) {
    auto* rt = GameObject::Create("Row" + std::to_string(i))->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    auto* e = rt->gameObject().AddComponent<LayoutElement>();
    e->SetMinHeight(20);
    e->SetPreferredHeight(40);
    rows.push_back(rt);
  }
  // Lays the group out at once, so this test needs no world step before reading the rows.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    // localPosition is measured from the parent's centre with y up. Adding the row's yMax gives
    // its top edge, and subtracting that from half the height turns it into a distance from the
    // top.
    const float top = c.height * 0.5f - (rows[i]->localPosition().y + rows[i]->rect().yMax());
    EXPECT_NEAR(top, c.tops[i], kTolerance);
    EXPECT_NEAR(rows[i]->rect().height, c.heights[i], kTolerance);
    EXPECT_NEAR(rows[i]->rect().width, 100, kTolerance);  // across: fills the width (force expand)
  }
}

// Spacing takes 20 first. At 200 the rows need 120 of the remaining 180; with expansion the spare
// 60 is shared, giving 60 each, and without it the space stays empty at the bottom. At 110 the 90
// left lies midway between the minimum total 60 and the preferred 120, so each row gets 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalLayout,
    ::testing::Values(BoxCase{"RoomToSpareNoExpand", 200, false, {0, 50, 100}, {40, 40, 40}},
                      BoxCase{"RoomToSpareExpands", 200, true, {0, 70, 140}, {60, 60, 60}},
                      BoxCase{"ExactlyTheMinimum", 80, true, {0, 30, 60}, {20, 20, 20}},
                      BoxCase{"Squeezed", 110, false, {0, 40, 80}, {30, 30, 30}}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

TEST(GridLayout, FixedColumnsFillRowByRow) {
  LogCapture log;
  World world;
  GameObject* grid = GameObject::Create("Grid");
  auto* group = grid->AddComponent<GridLayoutGroup>();
  group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  // The width of 400 would hold six columns of 50 with gaps of 10, so the wrap after three comes
  // from the constraint.
  group->SetConstraintCount(3);
  group->SetCellSize({50, 50});
  group->SetSpacing({10, 10});
  auto* parent = dynamic_cast<RectTransform*>(&grid->transform());
  parent->SetSizeDelta({400, 400});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) {
    auto* rt = GameObject::Create("Cell" + std::to_string(i))->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    cells.push_back(rt);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
  // Cell 4 is in column 1 of row 1: 60 from the left and the top edges; centre = edge + 25.
  EXPECT_NEAR(cells[4]->localPosition().x, -200 + 60 + 25, kTolerance);
  EXPECT_NEAR(cells[4]->localPosition().y, 200 - 60 - 25, kTolerance);
  // The cells were given no size of their own; the group sets it to the cell size.
  EXPECT_EQ(cells[4]->rect().size(), Vector2(50, 50));
  // Axis 1 is vertical. Five cells in three columns make two rows: 2 * 50 + 10 = 110.
  EXPECT_NEAR(group->preferredSize(1), 110, kTolerance);  // two rows
}

}  // namespace
