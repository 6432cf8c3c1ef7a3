// UI pointer events: clicks (press and release over the same element), what blocks them, raycast order, bubbling,
// and the claim that later pointer modules (the 2D colliders) read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// Counts clicks by name through a persistent call with a captured argument, as a scene wires a button.
class ClickLog : public Behaviour {
  ENGINE_COMPONENT(ClickLog, engine::Behaviour)

 public:
  // Registers the method under the text "Clicked", the same text MakeButton hands to
  // AddPersistentCall. The two must stay equal, because the persistent call names its method by
  // string and the compiler can't check the match.
  static void Describe(TypeBuilder<ClickLog>& t) { t.Method("Clicked", &ClickLog::Clicked); }
  void Clicked(std::string who) { clicks.push_back(std::move(who)); }
  std::vector<std::string> clicks;
};

// A later pointer module that records whether the UI claimed each pointer.
class ClaimProbe : public PointerModule {
 public:
  int priority() const override { return kCollidersPriority; }
  void Process(std::vector<PointerSample>& pointers) override {
    for (const PointerSample& p : pointers) {
      // Only the frame of the press is recorded, so a tap adds one entry however many frames it
      // lasts. The claim is read as it stands when this module's turn comes, which is why the
      // probe takes the colliders' priority.
      if (p.pressed) pressClaims.push_back(p.claimedBy != nullptr);
    }
  }
  std::vector<bool> pressClaims;
};

class UiPointerTest : public ::testing::Test {
 public:  // the case table's set-up functions build on the fixture
  // Runs after the members are built, so world_ already exists when the first objects are created.
  // log_ has to be set here, before a test calls MakeButton, because each button's click call
  // refers to it.
  void SetUp() override {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas_ = MakeCanvas("Canvas", 0);
    log_ = GameObject::Create("Log")->AddComponent<ClickLog>();
  }

  static GameObject* MakeCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return go;
  }

  // A rect under `parent`, centred at `centre` in the parent's rect (from its bottom-left corner).
  static RectTransform* Place(GameObject* go, GameObject* parent, Vector2 centre, Vector2 size) {
    // With both anchors at the parent's bottom-left corner, the size delta is the size itself and
    // the anchored position counts from that corner. A centre of {200, 200} with size {100, 100}
    // therefore covers 150 to 250 on both axes, and the points in the tests depend on this.
    RectTransform* rt = EnsureRectTransform(*go);
    rt->SetParent(&parent->transform(), false);
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
  }

  Button* MakeButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    Place(go, parent, centre, size);
    // The button's own name is stored as the argument, so the entries in log_->clicks tell which
    // button was clicked and in what order.
    button->onClick().AddPersistentCall({Ref<Object>(log_), "Clicked", InvokeArg(std::string(name)), false});
    return button;
  }

  Image* MakeImage(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    auto* image = go->AddComponent<Image>();
    Place(go, parent, centre, size);
    return image;
  }

  void Step() { world_.Step(kFrame); }
  void Tap(Vector2 at) { Drag(at, at); }
  // Each input is followed by its own step, so press, move and release arrive in separate frames.
  // When both points are equal the move and its frame are left out: a tap takes three steps, a
  // real drag four.
  void Drag(Vector2 from, Vector2 to) {
    Input::InjectTouchDown(0, from);
    Step();
    if (to != from) {
      Input::InjectTouchMove(0, to);
      Step();
    }
    Input::InjectTouchUp(0);
    Step();
    // One more frame without new input keeps this release apart from the press of a following tap.
    Step();
  }

  // Declared before world_, so it is built first and destroyed last, and messages logged while the
  // world is torn down are still captured.
  LogCapture capture_;
  World world_;
  GameObject* canvas_ = nullptr;
  ClickLog* log_ = nullptr;
};

struct ClickCase {
  const char* name;
  // May be empty. It runs once both buttons exist and before the press, so a graphic it adds to
  // the same canvas is a later sibling and lies above them.
  std::function<void(UiPointerTest&, Button& a, Button& b)> setUp;
  Vector2 pressAt;
  Vector2 releaseAt;
  std::vector<std::string> expected;
};

class UiClickRules : public UiPointerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(UiClickRules, ClickNeedsPressAndReleaseOnTheSameEnabledButton) {
  // A covers x 150 to 250 and B covers x 450 to 550, both y 150 to 250. The case that moves from
  // {170, 170} to {230, 230} thus stays inside A, while kNowhere misses both.
  Button* a = MakeButton("A", canvas_, {200, 200});
  Button* b = MakeButton("B", canvas_, {500, 200});
  // A case given nullptr holds an empty std::function, and calling that would throw
  // std::bad_function_call.
  if (GetParam().setUp) GetParam().setUp(*this, *a, *b);
  Drag(GetParam().pressAt, GetParam().releaseAt);
  // The whole list is compared, so a second click or a click on the wrong button fails as well.
  // The captured log is added to the failure message.
  EXPECT_EQ(log_->clicks, GetParam().expected) << capture_.Joined();
}

const Vector2 kOnA{200, 200}, kOnB{500, 200}, kNowhere{900, 900};

INSTANTIATE_TEST_SUITE_P(
    Cases, UiClickRules,
    ::testing::Values(
        ClickCase{"PressAndReleaseOnA", nullptr, kOnA, kOnA, {"A"}},
        ClickCase{"ReleaseInsideAAfterMoving", nullptr, {170, 170}, {230, 230}, {"A"}},
        ClickCase{"PressOnAReleaseOnB", nullptr, kOnA, kOnB, {}},
        ClickCase{"PressOnAReleaseOutside", nullptr, kOnA, kNowhere, {}},
        ClickCase{"PressOutsideReleaseOnA", nullptr, kNowhere, kOnA, {}},
        ClickCase{"DisabledButton", [](UiPointerTest&, Button& a, Button&) { a.SetEnabled(false); }, kOnA, kOnA, {}},
        ClickCase{"NotInteractable", [](UiPointerTest&, Button& a, Button&) { a.SetInteractable(false); }, kOnA,
                  kOnA, {}},
        ClickCase{"InactiveObject", [](UiPointerTest&, Button& a, Button&) { a.gameObject().SetActive(false); },
                  kOnA, kOnA, {}},
        ClickCase{"ParentGroupNotInteractable",
                  [](UiPointerTest& f, Button& a, Button&) {
                    // The group sits on the canvas, not on A, so it can only take effect if the
                    // button looks up through its parents.
                    f.canvas_->AddComponent<CanvasGroup>()->SetInteractable(false);
                    (void)a;
                  },
                  kOnA, kOnA, {}},
        ClickCase{"GroupIgnoringParentsRestoresInteraction",
                  [](UiPointerTest& f, Button& a, Button&) {
                    f.canvas_->AddComponent<CanvasGroup>()->SetInteractable(false);
                    // A's own group is left interactable and stops the search there, so the
                    // canvas's group no longer counts and the click goes through.
                    a.gameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
                  },
                  kOnA, kOnA, {"A"}},
        ClickCase{"BehindABlockingPanel",
                  [](UiPointerTest& f, Button&, Button&) {
                    // The panel reaches from -100 to 700 on both axes and is created after the
                    // buttons, so it lies over A. It has no button of its own, and the press
                    // doesn't fall through to A behind it.
                    Image* panel = f.MakeImage("Panel", f.canvas_, {300, 300}, {800, 800});
                    panel->gameObject().AddComponent<CanvasGroup>();  // blocksRaycasts on by default
                  },
                  kOnA, kOnA, {}},
        ClickCase{"PanelThatLetsRaycastsThrough",
                  [](UiPointerTest& f, Button&, Button&) {
                    // Same panel as in the case before, but its group lets the ray pass, so the
                    // next hit down is A.
                    Image* panel = f.MakeImage("Panel", f.canvas_, {300, 300}, {800, 800});
                    panel->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                  },
                  kOnA, kOnA, {"A"}},
        ClickCase{"PanelNotARaycastTarget",
                  [](UiPointerTest& f, Button&, Button&) {
                    // Here the flag is on the graphic itself and no group is involved; the result
                    // must be the same.
                    f.MakeImage("Panel", f.canvas_, {300, 300}, {800, 800})->SetRaycastTarget(false);
                  },
                  kOnA, kOnA, {"A"}},
        ClickCase{"PressOnALabelBubblesToTheButton",
                  [](UiPointerTest& f, Button& a, Button&) {
                    // The position counts from A's corner at {150, 150}, so the label covers 150
                    // to 170 and the press at {160, 160} lands on it. The label handles no clicks,
                    // so the press has to climb to A.
                    Image* label = f.MakeImage("Label", &a.gameObject(), {10, 10}, {20, 20});
                    EXPECT_EQ(label->transform().parent(), &a.transform());
                  },
                  {160, 160}, {160, 160}, {"A"}},
        ClickCase{"ButtonOnAnotherCanvasBelow",
                  [](UiPointerTest&, Button& a, Button&) {
                    // The second canvas has order 5 against 0 for the one with the buttons. Its
                    // cover spans 50 to 350 on both axes, so it takes the press over A although
                    // the two share no parent.
                    GameObject* top = UiPointerTest::MakeCanvas("Top", 5);
                    GameObject* cover = GameObject::Create("Cover");
                    cover->AddComponent<Image>();
                    UiPointerTest::Place(cover, top, {200, 200}, {300, 300});
                    (void)a;
                  },
                  kOnA, kOnA, {}}),
    [](const ::testing::TestParamInfo<ClickCase>& param) { return std::string(param.param.name); });

TEST_F(UiPointerTest, RaycastOrderIsSortingOrderThenHierarchy) {
  GameObject* low = MakeCanvas("Low", -1);
  GameObject* high = MakeCanvas("High", 3);
  MakeImage("LowImage", low, {100, 100}, {50, 50});
  Image* parent = MakeImage("Parent", canvas_, {100, 100}, {50, 50});
  // Counted from the parent's corner at {75, 75}, this centre is {100, 100} again, so all but one
  // of the images lie under the tested point and only the order can tell them apart.
  MakeImage("Child", &parent->gameObject(), {25, 25}, {50, 50});
  MakeImage("LaterSibling", canvas_, {100, 100}, {50, 50});
  MakeImage("NotTarget", canvas_, {100, 100}, {50, 50})->SetRaycastTarget(false);
  MakeImage("HighImage", high, {100, 100}, {50, 50});
  MakeImage("Elsewhere", high, {400, 400}, {50, 50});
  // RaycastAll is called directly, with no world step before it, so the new rects have to be
  // brought up to date by hand.
  Canvas::ForceUpdateCanvases();

  std::vector<RaycastResult> hits;
  world_.GetService<UiPointerInput>().RaycastAll({100, 100}, hits);
  std::string order;
  for (const RaycastResult& r : hits) order += (order.empty() ? "" : " ") + r.gameObject->name();
  // Front to back: the higher canvas comes first, and within one canvas a later sibling precedes
  // an earlier one and a child precedes its parent. NotTarget drops out for its flag and Elsewhere
  // for its place.
  EXPECT_EQ(order, "HighImage LaterSibling Child Parent LowImage");
}

// Outside a mask nothing under it is hit: a row cut away by its list's viewport leaves the pointer to what lies
// around the list; inside, the row is hit as ever. The masking object's own graphic is no child of the mask.
TEST_F(UiPointerTest, AMaskHidesItsChildrenFromThePointerOutsideItsRect) {
  // In canvas units Frame covers x 0 to 200, Viewport 50 to 150 and Row 100 to 200, each nested
  // rect counting from its parent's corner. At x 120 the row shows inside the viewport; at x 170
  // it is cut away and Frame lies beneath.
  Image* frame = MakeImage("Frame", canvas_, {100, 100}, {200, 100});
  Image* viewport = MakeImage("Viewport", &frame->gameObject(), {100, 50}, {100, 100});
  viewport->gameObject().AddComponent<RectMask2D>();
  MakeImage("Row", &viewport->gameObject(), {100, 50}, {100, 80});  // its right half past the viewport's edge
  Canvas::ForceUpdateCanvases();

  struct Case {
    Vector2 point;
    const char* top;
  };
  for (const Case& c : {Case{{120, 100}, "Row"}, Case{{170, 100}, "Frame"}}) {
    std::vector<RaycastResult> hits;
    world_.GetService<UiPointerInput>().RaycastAll(c.point, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), c.top) << c.point.x;
  }
  // Padded, the window's sides move in: the row's part in the band along the right side is cut away too.
  viewport->gameObject().GetComponent<RectMask2D>()->SetPadding({0, 0, 20, 0});  // the window ends at x 130
  // With the window ending at x 130, the point at 140 is still inside Viewport's rect but past the
  // window. The row is cut there, while the mask object's own image is still hit.
  for (const Case& c : {Case{{120, 100}, "Row"}, Case{{140, 100}, "Viewport"}}) {
    std::vector<RaycastResult> hits;
    world_.GetService<UiPointerInput>().RaycastAll(c.point, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), c.top) << "padded, " << c.point.x;
  }
  viewport->gameObject().GetComponent<RectMask2D>()->SetEnabled(false);  // a disabled mask cuts nothing
  std::vector<RaycastResult> hits;
  world_.GetService<UiPointerInput>().RaycastAll({170, 100}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "Row");
}

TEST_F(UiPointerTest, ZeroScaledButtonTakesNoPress) {
  Button* a = MakeButton("A", canvas_, {200, 200});
  // A zero scale can't be inverted, so mapping a screen point back into the button's rect has no
  // valid answer and must count as a miss.
  a->transform().SetLocalScale({0, 1, 1});
  Tap(kOnA);
  Tap({200, 900});  // the band a zero x scale could wrongly cover
  EXPECT_TRUE(log_->clicks.empty());
}

TEST_F(UiPointerTest, LaterModulesSeeWhetherTheUiTookThePointer) {
  MakeButton("A", canvas_, {200, 200});
  ClaimProbe probe;
  PointerDispatcher& dispatcher = world_.GetService<PointerDispatcher>();
  dispatcher.AddModule(&probe);
  Tap(kOnA);
  Tap(kNowhere);
  // The dispatcher was given the address of a local, while the world belongs to the fixture and
  // outlives it. The probe has to be taken out before the test body ends.
  dispatcher.RemoveModule(&probe);
  EXPECT_EQ(probe.pressClaims, (std::vector<bool>{true, false}));
}

TEST_F(UiPointerTest, MousePressWorksWithoutTouchesAndPressSelects) {
  Button* a = MakeButton("A", canvas_, {200, 200});
  Input::InjectMouseDown(0, kOnA);
  Step();
  // Selection and the pressed state are checked before the release: both belong to the press,
  // whereas the click is only counted after the button goes up.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &a->gameObject());
  EXPECT_EQ(a->currentSelectionState(), SelectionState::Pressed);
  Input::InjectMouseUp(0);
  Step();
  EXPECT_EQ(log_->clicks, (std::vector<std::string>{"A"}));
  Input::InjectMouseDown(0, kNowhere);  // a press on nothing deselects
  Step();
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(UiPointerTest, AThrowingListenerIsLoggedAndTheNextTapStillWorks) {
  Button* a = MakeButton("A", canvas_, {200, 200});
  // Added next to the persistent call that logs the click. Two entries in clicks and two "boom"
  // messages show that the exception neither stops that call nor escapes from Step, and that each
  // tap reports it once.
  a->onClick().AddListener([] { throw std::runtime_error("boom"); });
  Tap(kOnA);
  Tap(kOnA);
  EXPECT_EQ(log_->clicks.size(), 2u);
  EXPECT_EQ(capture_.Count("boom"), 2);
}

}  // namespace
