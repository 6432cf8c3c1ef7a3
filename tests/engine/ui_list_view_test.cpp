// The recycling list view: rows shown for the viewport only, moving to an index with an offset, snap distances,
// refresh, recycling, pointer drags (which cancel a row button's click), horizontal lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// Step length for one frame at 60 per second.
constexpr double kFrame = 1.0 / 60.0;

// A 300 x 500 viewport in an overlay canvas, centred at (400, 400) on the screen, rows 100 long.
class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Touches reach the rows through the event system and the canvas's raycaster; the drag and
    // click test depends on both.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* listObject = GameObject::Create("List");
    listObject->AddComponent<Image>();  // catches drags on empty space
    list_ = listObject->AddComponent<LoopListView>();
    viewport_ = dynamic_cast<RectTransform*>(&listObject->transform());
    viewport_->SetParent(&canvas->transform(), false);
    // Anchored to the canvas's bottom-left corner, so the anchored position set in Build is also
    // the viewport's centre on the screen.
    viewport_->SetAnchors(Vector2::zero, Vector2::zero);
    // No extra rows are kept beyond the viewport, which lets the tests state exactly which rows
    // are shown and how many were created.
    list_->SetRecycleMargin(0);
    // Without inertia the list stops where the finger leaves it, so the position after a drag is
    // an exact number.
    list_->SetInertia(false);
  }

  // Sets up content, template, factory and provider, in that order. InitListView comes last
  // because it asks for the first rows straight away, so everything the provider uses must be
  // ready, rowLength_ included if a test wants it.
  void Build(ListItemArrangeType arrange, int count) {
    const bool vertical = arrange == ListItemArrangeType::TopToBottom || arrange == ListItemArrangeType::BottomToTop;
    const Vector2 viewSize = vertical ? Vector2(300, 500) : Vector2(500, 300);
    rowSize_ = vertical ? Vector2(300, 100) : Vector2(100, 300);
    viewport_->SetSizeDelta(viewSize);
    viewport_->SetAnchoredPosition({400, 400});
    content_ = GameObject::Create("Content")->AddComponent<RectTransform>();
    content_->SetParent(viewport_, false);
    content_->SetAnchors({0, 0}, {1, 1});
    content_->SetSizeDelta(Vector2::zero);
    // The template's length is what the list assumes for rows it has not asked for yet: 100 along
    // the scroll direction.
    auto* rowTemplate = GameObject::Create("Row")->AddComponent<RectTransform>();
    rowTemplate->SetParent(content_, false);
    rowTemplate->SetSizeDelta(rowSize_);
    list_->SetArrangeType(arrange);
    list_->SetContent(content_);
    // Rows come from this factory instead of copies of the template, so each carries a button
    // whose clicks are counted in clicks_.
    list_->SetTemplateFactory("Row", [this] {
      GameObject* row = GameObject::Create("RowClone");
      row->AddComponent<RectTransform>()->SetSizeDelta(rowSize_);
      row->AddComponent<Image>();
      row->AddComponent<Button>()->onClick().AddListener([this] { ++clicks_; });
      return row;
    });
    list_->InitListView(count, [this](LoopListView& view, int index) {
      LoopListViewItem* item = view.NewListViewItem("Row");
      // Marks the row with the index it was filled for. Shown compares this with the list's own
      // index, which exposes a recycled row still holding old data.
      item->itemId = index;
      // Every request is recorded, so tests can tell when rows are asked for and when they are
      // not.
      provided_.push_back(index);
      // The real length is set while the provider runs; the list must then measure this row
      // instead of assuming the template's length.
      if (rowLength_) dynamic_cast<RectTransform&>(item->transform()).SetSizeDelta({300, rowLength_(index)});
      return item;
    });
  }

  // Returns the indices of the shown rows in list order, and checks each row's data on the way. It
  // suits only lists filled by Build's provider, which sets itemId.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < list_->ShownItemCount(); ++i) {
      LoopListViewItem* item = list_->GetShownItemByIndex(i);
      out.push_back(item->itemIndex());
      EXPECT_EQ(item->itemId, item->itemIndex());  // the row shows its own data
    }
    return out;
  }

  // Both ends are included; a last below first gives an empty list.
  static std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
  }

  LogCapture log_;
  World world_;
  LoopListView* list_ = nullptr;
  RectTransform* viewport_ = nullptr;
  RectTransform* content_ = nullptr;
  Vector2 rowSize_;
  std::vector<int> provided_;
  std::function<float(int)> rowLength_;  // when set: the real length of each row (vertical lists)
  int clicks_ = 0;
};

TEST_F(ListViewTest, InitShowsOnlyTheRowsTheViewportNeeds) {
  Build(ListItemArrangeType::TopToBottom, 1000);
  // 500 of viewport over rows of 100 is exactly five rows, none of them cut.
  EXPECT_EQ(Shown(), Range(0, 4));
  EXPECT_EQ(list_->createdItemCount(), 5);
  EXPECT_FALSE(content_->GetChild(0)->gameObject().activeSelf());  // the template is kept inactive
  // Two different lookups: the first counts among the shown rows, the second takes a list index.
  // Row 7 exists in the list but is not shown, so it has no object.
  EXPECT_EQ(list_->GetShownItemByIndex(5), nullptr);
  EXPECT_EQ(list_->GetShownItemByItemIndex(7), nullptr);
}

// A move to index with offset, the scroll position it must end at, and the first and last rows
// then shown.
struct MoveCase {
  const char* name;
  int index;
  float offset;
  float scroll;
  int first, last;
};

// Joins the list fixture with test parameters, so the move cases reuse its SetUp and Build.
class ListViewMoves : public ListViewTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ListViewMoves, MovePanelToItemIndexPutsTheRowAtTheOffset) {
  const MoveCase& c = GetParam();
  Build(ListItemArrangeType::TopToBottom, 1000);
  // The target is 100 * index - offset, clamped to 0 and 1000 * 100 - 500 = 99500. Row 10 with
  // offset 150 gives 850; the view then covers 850 to 1350, which cuts rows 8 and 13 and shows
  // six.
  list_->MovePanelToItemIndex(c.index, c.offset);
  EXPECT_FLOAT_EQ(list_->scrollPosition(), c.scroll);
  EXPECT_EQ(Shown(), Range(c.first, c.last));
  // Distances from the viewport's centre (snap pivots at the centres): row centre minus view centre.
  for (int i = 0; i < list_->ShownItemCount(); ++i) {
    LoopListViewItem* item = list_->GetShownItemByIndex(i);
    // At scroll 1000 the view's centre is 1250 and row 10's is 1050, so its distance is -200: rows
    // before the centre are negative.
    EXPECT_FLOAT_EQ(item->distanceWithViewPortSnapCenter(), 100.0f * item->itemIndex() + 50 - (c.scroll + 250))
        << "row " << item->itemIndex();
  }
  // The row's top edge sits `offset` below the viewport's top edge (when not clamped).
  if (c.scroll == 100.0f * c.index - c.offset) {
    // Reached only by unclamped cases. That also protects the lookup below, since an index such as
    // 5000 has no shown row.
    Vector3 viewCorners[4], rowCorners[4];
    viewport_->GetWorldCorners(viewCorners);
    dynamic_cast<RectTransform&>(list_->GetShownItemByItemIndex(c.index)->transform()).GetWorldCorners(rowCorners);
    EXPECT_NEAR(viewCorners[1].y - rowCorners[1].y, c.offset, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ListViewMoves,
                         ::testing::Values(MoveCase{"ToARow", 10, 0, 1000, 10, 14},
                                           MoveCase{"WithAnOffset", 10, 150, 850, 8, 13},
                                           MoveCase{"LastRowClampsToTheEnd", 999, 0, 99500, 995, 999},
                                           MoveCase{"IndexBelowZero", -5, 0, 0, 0, 4},
                                           MoveCase{"IndexPastTheEnd", 5000, 0, 99500, 995, 999}),
                         [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

TEST_F(ListViewTest, RowsAreRecycledWhileScrollingTheWholeList) {
  Build(ListItemArrangeType::TopToBottom, 1000);
  // Each step moves 99500 / 200 = 497.5, nearly a whole viewport, so almost all rows are replaced
  // each time and must come from those just released.
  for (int step = 0; step <= 200; ++step) list_->SetNormalizedPosition(step / 200.0f);
  EXPECT_EQ(Shown(), Range(995, 999));
  EXPECT_LE(list_->createdItemCount(), 6);  // five rows fit, six when one is cut at each end
  EXPECT_EQ(provided_.back(), 999);  // rows come in at the bottom
  const int calls = static_cast<int>(provided_.size());
  world_.StepFrames(3, kFrame);  // nothing moves: the provider is not asked again
  EXPECT_EQ(static_cast<int>(provided_.size()), calls);
}

TEST_F(ListViewTest, RowsOfOtherLengthsMoveTheStartsAfterThemWherevertheListIs) {
  // Lengths repeat as 50, 75, 100. Set before Build because the first rows are requested during
  // it.
  rowLength_ = [](int index) { return 50.0f + 25.0f * static_cast<float>(index % 3); };
  list_->SetItemPadding(10);
  Build(ListItemArrangeType::TopToBottom, 1000);
  // Recomputes each row's start from scratch by adding up lengths and compares it with the list's
  // own answer. An ASSERT failing in here leaves the lambda, not the test.
  auto check = [&](const char* when) {
    std::vector<bool> seen(1000, false);
    // A row's real length counts once the provider has been asked for it; until then the
    // template's 100 stands in.
    for (int i : provided_) seen[static_cast<std::size_t>(i)] = true;
    float start = 0.0f;
    for (int i = 0; i < 1000; ++i) {
      ASSERT_FLOAT_EQ(list_->ItemStart(i), start) << when << ", row " << i;
      const float length = seen[static_cast<std::size_t>(i)] ? rowLength_(i) : 100.0f;  // unseen: the template's
      ASSERT_FLOAT_EQ(list_->ItemSize(i), length) << when << ", row " << i;
      start += length + 10.0f;
    }
    // The running sum ends with one padding after the last row, which does not belong to the
    // content; the viewport's 500 comes off as well.
    EXPECT_NEAR(list_->maxScrollPosition(), start - 10.0f - 500.0f, 1e-2) << when;
    for (int i = 0; i < list_->ShownItemCount(); ++i) {
      LoopListViewItem* item = list_->GetShownItemByIndex(i);
      EXPECT_FLOAT_EQ(item->distanceWithViewPortSnapCenter(),
                      list_->ItemStart(item->itemIndex()) + list_->ItemSize(item->itemIndex()) / 2 -
                          (list_->scrollPosition() + 250))
          << when;
    }
  };
  check("after init");
  // Jumps over hundreds of rows that were never measured, so the list must mix real and assumed
  // lengths.
  list_->MovePanelToItemIndex(700);
  EXPECT_FLOAT_EQ(list_->scrollPosition(), list_->ItemStart(700));
  check("far down");
  // Measuring rows around 300 shifts the starts of the rows near 700 that were already known.
  list_->MovePanelToItemIndex(300, 20);
  check("back up");
  // The last rows turn out shorter than assumed once they are shown, which lowers the maximum
  // itself. The frame runs before the end is checked.
  list_->SetScrollPosition(list_->maxScrollPosition());
  world_.Step(kFrame);
  EXPECT_EQ(Shown().back(), 999);
  check("at the end");
}

TEST_F(ListViewTest, RefreshAsksForTheShownRowsAgainWithTheSameObjects) {
  Build(ListItemArrangeType::TopToBottom, 1000);
  list_->MovePanelToItemIndex(20, 0);
  std::vector<LoopListViewItem*> before;
  for (int i = 0; i < list_->ShownItemCount(); ++i) before.push_back(list_->GetShownItemByIndex(i));
  provided_.clear();
  list_->RefreshAllShownItem();
  // At scroll 2000 rows 20 to 24 are shown; each is asked for once, in order, and no others are.
  EXPECT_EQ(provided_, Range(20, 24));
  // Same object in the same place: a refresh refills rows and must not swap them.
  for (int i = 0; i < list_->ShownItemCount(); ++i) EXPECT_EQ(list_->GetShownItemByIndex(i), before[i]);

  list_->SetListItemCount(3, false);  // shorter list: the position is clamped, rows beyond it go
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 0);
  EXPECT_EQ(Shown(), Range(0, 2));
}

TEST_F(ListViewTest, DraggingScrollsAndCancelsTheRowButtonsClick) {
  Build(ListItemArrangeType::TopToBottom, 1000);
  // Viewport top edge is at y 650 on the screen; row 1 spans 450..550 there.
  Input::InjectTouchDown(0, {400, 500});
  world_.Step(kFrame);
  for (int i = 1; i <= 4; ++i) {
    // The finger ends at y 700, above the viewport's top edge, and the drag must go on there.
    // Moving up scrolls towards later rows.
    Input::InjectTouchMove(0, {400, 500.0f + 50.0f * static_cast<float>(i)});
    world_.Step(kFrame);
  }
  EXPECT_TRUE(list_->isDragging());
  Input::InjectTouchUp(0);
  world_.StepFrames(2, kFrame);
  EXPECT_FALSE(list_->isDragging());
  // All of the 4 * 50 the finger travelled counts, the first move included.
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 200);
  EXPECT_EQ(Shown(), Range(2, 6));
  EXPECT_EQ(clicks_, 0);

  // The same screen point is 150 below the viewport's top, which at scroll 200 is 350 into the
  // list: row 3 now, not row 1 as before.
  Input::InjectTouchDown(0, {400, 500});  // a tap on a row's button still clicks
  world_.Step(kFrame);
  Input::InjectTouchUp(0);
  world_.StepFrames(2, kFrame);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ListViewTest, SnapMovesTheNearestRowToTheCentre) {
  Build(ListItemArrangeType::TopToBottom, 1000);
  list_->SetItemSnapEnable(true);
  list_->MovePanelToItemIndex(3, 30);  // scroll 270: view centre 520, row 5's centre 550 is nearest
  // Row 5 is 30 from the centre and row 4 is 70 away.
  EXPECT_EQ(list_->CurSnapNearestItemIndex(), 5);
  world_.StepFrames(60, kFrame);  // snapping in LateUpdate
  // Row 5 is centred when the scroll is 550 - 250 = 300.
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 300);
  EXPECT_FALSE(list_->isSnapping());
  EXPECT_FLOAT_EQ(list_->GetShownItemByItemIndex(5)->distanceWithViewPortSnapCenter(), 0);

  list_->MovePanelToItemIndex(10, 20);  // scroll 980: view centre 1230, row 12's centre 1250
  list_->FinishSnapImmediately();
  // Reached without stepping a frame: 1250 - 250 = 1000.
  EXPECT_FLOAT_EQ(list_->scrollPosition(), 1000);
}

TEST_F(ListViewTest, HorizontalListRunsLeftToRightAndFollowsTheContent) {
  Build(ListItemArrangeType::LeftToRight, 40);
  list_->MovePanelToItemIndex(3, 0);
  // The content slides left as the list scrolls right, so its x is the scroll position negated.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().x, -300);
  EXPECT_EQ(Shown(), Range(3, 7));
  Vector3 viewCorners[4], rowCorners[4];
  viewport_->GetWorldCorners(viewCorners);
  dynamic_cast<RectTransform&>(list_->GetShownItemByIndex(0)->transform()).GetWorldCorners(rowCorners);
  EXPECT_NEAR(rowCorners[0].x, viewCorners[0].x, 1e-3f);

  // A game that slides the content moves the list: the rows follow in LateUpdate.
  content_->SetAnchoredPosition({-1050, content_->anchoredPosition().y});
  world_.Step(kFrame);
  // Position 1050 shows 1050 to 1550, so rows 10 and 15 are both cut and six are shown.
  EXPECT_EQ(Shown(), Range(10, 15));
}

TEST_F(ListViewTest, RowsAreCopiesOfTheTemplateWithoutAFactory) {
  // A height of 250 holds two and a half rows, hence the three expected below.
  viewport_->SetSizeDelta({300, 250});
  viewport_->SetAnchoredPosition({400, 400});
  content_ = GameObject::Create("Content")->AddComponent<RectTransform>();
  content_->SetParent(viewport_, false);
  GameObject* row = GameObject::Create("Row");
  row->AddComponent<Image>()->SetColor(Color::red);
  auto* rowRect = dynamic_cast<RectTransform*>(&row->transform());
  rowRect->SetParent(content_, false);
  rowRect->SetSizeDelta({300, 100});
  list_->SetContent(content_);
  // With no factory registered, "Row" is found by the name of the object under the content. This
  // provider leaves itemId unset, so Shown must not be used in this test.
  list_->InitListView(10, [](LoopListView& view, int) { return view.NewListViewItem("Row"); });
  ASSERT_EQ(list_->ShownItemCount(), 3) << log_.Joined();
  GameObject& copy = list_->GetShownItemByIndex(0)->gameObject();
  EXPECT_NE(&copy, row);
  // The template itself is kept inactive, so the copy has to be switched on.
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(copy.GetComponent<Image>()->color(), Color::red);
  EXPECT_EQ(copy.transform().parent(), content_);
}

TEST_F(ListViewTest, UnknownTemplateAndMissingContentAreLogged) {
  // No content has been set at this point. The call must log and return, and leave the list usable
  // for the Build that follows.
  list_->InitListView(5, nullptr);
  EXPECT_TRUE(log_.Contains("without content"));
  Build(ListItemArrangeType::TopToBottom, 5);
  // An unknown name gives null and a message, so a provider that may pass one has to check the
  // result before using it.
  EXPECT_EQ(list_->NewListViewItem("Nope"), nullptr);
  EXPECT_TRUE(log_.Contains("no row template \"Nope\""));
}

}  // namespace
