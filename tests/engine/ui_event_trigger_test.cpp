// EventTrigger: designer-set entries relay the UI events of their object to named methods with persistent
// arguments (the button's binding record), loaded from data; which gesture raises which event; entries changed
// or the object destroyed from a callback; a disabled trigger; bad data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/package.h"
#include "engine/content/scene_file.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

// Recorder the scene's bindings point at through "#heard". Notes and counts go into one log, so a
// test can check the order of calls across events, entries and argument types with a single
// comparison.
class Heard : public Behaviour {
  ENGINE_COMPONENT(Heard, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<Heard>& t) {
    // The strings registered here are the ones scene data gives as "method". Renaming one without
    // changing kScene makes the fixture's load fail, and "Shout" in the bad-data cases relies on
    // being absent from this list.
    t.Method("Note", &Heard::Note);
    t.Method("Count", &Heard::Count);
  }
  void Note(std::string what) { log.push_back(std::move(what)); }
  // The prefix keeps number calls apart from notes: the argument 2 is logged as "count 2".
  void Count(int n) { log.push_back("count " + std::to_string(n)); }
  Log log;
};

// Two 200 x 200 pads side by side on an overlay canvas: Pad (left, every event wired) and Target (right, Drop).
constexpr const char* kScene = R"({"format": 1, "objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Listener", "components": [{"type": "Heard", "id": "heard"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
    {"name": "Pad", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200],
                                      "anchoredPosition": [200, 200]},
     "components": [{"type": "Image"}, {"type": "EventTrigger", "id": "padTrigger", "fields": {"triggers": [
       {"eventID": "PointerEnter", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "enter"}]},
       {"eventID": "PointerExit", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "exit"}]},
       {"eventID": "PointerDown", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "down"},
                                               {"target": {"ref": "#heard"}, "method": "Count", "argument": 2}]},
       {"eventID": "PointerUp", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "up"}]},
       {"eventID": "PointerClick", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "click"}]},
       {"eventID": 12, "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "potential"}]},
       {"eventID": "BeginDrag", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "begin"}]},
       {"eventID": "Drag", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "drag"}]},
       {"eventID": "EndDrag", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "end"}]},
       {"eventID": "Select", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "select"}]},
       {"eventID": "Deselect", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "deselect"}]},
       {"eventID": "PointerDown", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "down 2"}]}
     ]}}]},
    {"name": "Target", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200],
                                         "anchoredPosition": [600, 200]},
     "components": [{"type": "Image"}, {"type": "EventTrigger", "fields": {"triggers": [
       {"eventID": "Drop", "callback": [{"target": {"ref": "#heard"}, "method": "Note", "argument": "drop"}]}]}}]}]}]})";

// Builds kScene in a fresh world for each test. The two pointers refer to components owned by that
// world, so a test that destroys the pad must not use pad_ afterwards.
class EventTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a 1000 x 1000 screen and bottom-left anchors, the pad covers x 100 to 300 and the
    // target x 500 to 700, both y 100 to 300. The touch positions in the tests rely on these
    // numbers.
    Screen::SetResolution(1000, 1000);
    std::string error;
    package_ = content::ParsePackage(kScene, "trigger.scene.json", {}, &error);
    // A failed parse returns null with the reason in error. Stopping here keeps BuildScene from
    // dereferencing null, and gtest then skips the test body.
    ASSERT_NE(package_, nullptr) << error;
    content::BuildScene(*package_);
    heard_ = GameObject::Find("Listener")->GetComponent<Heard>();
    pad_ = GameObject::Find("Canvas/Pad")->GetComponent<EventTrigger>();
    Frame();
  }
  // The resolution is static state that outlives the fixture, so it is put back for whichever test
  // runs next.
  void TearDown() override { Screen::Reset(); }

  void Frame() { world_.Step(1.0 / 60.0); }
  // Each gesture helper injects one change and steps one frame, so the events it causes have been
  // relayed by the time it returns.
  void Down(Vector2 at) {
    Input::InjectTouchDown(0, at);
    Frame();
  }
  void Move(Vector2 at) {
    Input::InjectTouchMove(0, at);
    Frame();
  }
  // Takes no position: the release happens where the last Down or Move left touch 0.
  void Up() {
    Input::InjectTouchUp(0);
    Frame();
  }
  // Hands over the log and leaves it empty, so each expectation sees just the calls since the
  // previous Take.
  Log Take() { return std::exchange(heard_->log, {}); }

  LogCapture capture_;
  World world_;
  std::shared_ptr<const content::LoadedPackage> package_;
  Heard* heard_ = nullptr;
  EventTrigger* pad_ = nullptr;
};

TEST_F(EventTriggerTest, ATapRelaysEnterDownUpClickAndExitWithTheirArguments) {
  Down({200, 200});
  // "down" and "count 2" are the two calls of the first PointerDown entry; "down 2" comes from the
  // second one at the end of the list. "potential" follows although its entry stands earlier,
  // because list order counts only within one event.
  EXPECT_EQ(Take(), (Log{"enter", "down", "count 2", "down 2", "potential"}))
      << "every entry of the event, in list order, each call with its own argument";
  Up();
  EXPECT_EQ(Take(), (Log{"up", "click", "exit"}));
}

TEST_F(EventTriggerTest, ADragRelaysBeginDragEndAndTheDropOnTheObjectUnderIt) {
  Down({200, 200});
  Take();
  // x 400 lies in the gap between the pads, so this move leaves the pad before the next one
  // reaches the target. The target adds no "enter" because its trigger has an entry for Drop
  // alone.
  Move({400, 200});
  Move({600, 200});
  Up();
  // The pad is the press and the drag object: its up comes at the release, with no click (released elsewhere);
  // the drop goes to the target's own trigger (which names the same listener), then the pad's end of the drag.
  EXPECT_EQ(Take(), (Log{"exit", "begin", "drag", "drag", "up", "drop", "end"}));
}

TEST_F(EventTriggerTest, SelectionRelaysSelectAndDeselect) {
  // Selection is relayed inside the call itself: no frame is stepped before the log is read.
  EventSystem::current()->SetSelectedGameObject(&pad_->gameObject());
  EventSystem::current()->SetSelectedGameObject(nullptr);
  EXPECT_EQ(Take(), (Log{"select", "deselect"}));
}

TEST_F(EventTriggerTest, RuntimeEntriesChangesFromACallbackAndADisabledTrigger) {
  int heardDown = 0;
  // The first relay adds 1 and appends a new entry. The second adds 1 again, appends another, and
  // runs the entry from the first time for 100: 1 + 1 + 100 = 102. Running new entries at once
  // would already give 101 on the first relay.
  pad_->AddTrigger(EventTriggerType::PointerDown).AddListener([&] {
    ++heardDown;
    pad_->AddTrigger(EventTriggerType::PointerDown).AddListener([&] { heardDown += 100; });
  });
  pad_->Relay(EventTriggerType::PointerDown);
  EXPECT_EQ(heardDown, 1) << "an entry added by a callback waits for the next event";
  pad_->Relay(EventTriggerType::PointerDown);
  EXPECT_EQ(heardDown, 102);
  // Relay also ran the PointerDown entries from the scene; their notes must go, or the empty-log
  // check below would fail.
  Take();

  pad_->SetEnabled(false);
  Down({200, 200});
  Up();
  EXPECT_TRUE(Take().empty()) << "a disabled trigger hears nothing";
}

TEST_F(EventTriggerTest, ACallbackMayDestroyTheTriggersObject) {
  // The first entry is PointerEnter, which a touch raises before PointerDown. The pad therefore
  // disappears while its own entry is running, with the rest of the press still to be handled.
  pad_->triggers().front().callback.AddListener([&] { GameObject::DestroyImmediate(&pad_->gameObject()); });
  Down({200, 200});
  Up();
  Frame();
  // Looked up by path because pad_ dangles by now.
  EXPECT_EQ(GameObject::Find("Canvas/Pad"), nullptr);
  EXPECT_EQ(capture_.Count("Exception"), 0) << capture_.Joined();
}

// One malformed trigger entry, with the JSON path and the message its error must contain. The name
// becomes part of the gtest test name, so it may hold only letters, digits and underscores.
struct BadTrigger {
  const char* name;
  const char* entry;
  const char* path;
  const char* says;
};

class BadTriggerData : public ::testing::TestWithParam<BadTrigger> {};

TEST_P(BadTriggerData, FailsTheLoadAtThePath) {
  LogCapture capture;
  World world;
  // The entry lands in objects[1].components[0] as triggers[0], which fixes the paths the cases
  // expect. The listener is present so that "#heard" resolves and the entry itself is the one
  // thing wrong.
  const std::string text = std::string(R"({"format": 1, "objects": [
      {"name": "Listener", "components": [{"type": "Heard", "id": "heard"}]},
      {"name": "Pad", "components": [{"type": "EventTrigger", "fields": {"triggers": [)") +
                           GetParam().entry + "]}}]}]}";
  std::string error;
  EXPECT_EQ(content::ParsePackage(text, "bad.package.json", {}, &error), nullptr);
  // Path and message are searched for separately, so a case may give just the tail of the path and
  // the wording around them is free to change.
  EXPECT_NE(error.find(GetParam().path), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTriggerData,
    ::testing::Values(
        BadTrigger{"AnEventTheEngineDoesNotHave", R"({"eventID": "Scroll", "callback": []})",
                   "$.objects[1].components[0].fields.triggers[0].eventID", "unknown value 'Scroll'"},
        BadTrigger{"AMethodTheTargetLacks",
                   R"({"eventID": "PointerDown", "callback": [{"target": {"ref": "#heard"}, "method": "Shout"}]})",
                   "triggers[0].callback[0].method", "Heard has no entry point 'Shout'"},
        BadTrigger{"AnArgumentOfTheWrongKind",
                   R"({"eventID": "PointerUp", "callback": [{"target": {"ref": "#heard"}, "method": "Count",
                       "argument": "two"}]})",
                   "triggers[0].callback[0].argument", "expected a number"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
