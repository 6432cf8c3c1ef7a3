// The object lists after many removals and late activations: sibling and root order kept through removals in any
// order (holes squeezed out), behaviours activated long after their creation taking their creation-order place
// in Start and the handler lists, and waits on time that span more than a lap of the timer wheel or a long frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

std::vector<std::string> journal;

class Noter : public engine::Behaviour {
  ENGINE_COMPONENT(Noter, engine::Behaviour)

 public:
  std::string label;
  Noter* enableOnStart = nullptr;

  engine::Routine Sleep(std::string name, float seconds, bool realtime) {
    if (realtime) {
      co_await engine::WaitForSecondsRealtime(seconds);
    } else {
      co_await engine::WaitForSeconds(seconds);
    }
    journal.push_back(name + ".woke@" + std::to_string(engine::Time::frameCount()));
  }

 protected:
  void Start() override {
    journal.push_back(label + ".Start");
    if (enableOnStart != nullptr) enableOnStart->gameObject().SetActive(true);
  }
  void Update() override { journal.push_back(label + ".Update"); }
};

class ObjectLists : public ::testing::Test {
 protected:
  ObjectLists() { journal.clear(); }
  Noter* Make(const std::string& label, bool active) {
    engine::GameObject* go = engine::GameObject::Create(label);
    go->SetActive(active);
    Noter* n = go->AddComponent<Noter>();
    n->label = label;
    return n;
  }
  engine::LogCapture log;
  engine::World world;
};

std::vector<std::string> Names(const engine::Transform& parent) {
  std::vector<std::string> out;
  for (int i = 0; i < parent.childCount(); ++i) out.push_back(parent.GetChild(i)->gameObject().name());
  return out;
}

TEST_F(ObjectLists, SiblingOrderSurvivesRemovalsInAnyOrder) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < 100; ++i) {
    children.push_back(engine::GameObject::Create(std::to_string(i)));
    children.back()->transform().SetParent(&parent->transform(), false);
  }
  // Every third from the front, then the last ten from the back, then a move: enough holes to be squeezed out.
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) {
    if (i % 3 == 0 || i >= 90) {
      engine::Object::DestroyImmediate(children[static_cast<std::size_t>(i)]);
    } else {
      expected.push_back(std::to_string(i));
    }
  }
  EXPECT_EQ(parent->transform().childCount(), static_cast<int>(expected.size()));
  EXPECT_EQ(Names(parent->transform()), expected);
  EXPECT_EQ(children[50]->transform().GetSiblingIndex(), 33);  // 50 minus the 17 of 0, 3, ..., 48
  children[50]->transform().SetSiblingIndex(0);
  expected.erase(expected.begin() + 33);
  expected.insert(expected.begin(), "50");
  EXPECT_EQ(Names(parent->transform()), expected);
  EXPECT_EQ(children[2]->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(parent->transform().Find("89"), &children[89]->transform());
  EXPECT_EQ(parent->transform().Find("90"), nullptr);

  // Roots: the same list kind.
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  engine::GameObject* c = engine::GameObject::Create("C");
  engine::Object::DestroyImmediate(b);
  std::vector<std::string> roots;
  for (engine::GameObject* go : world.RootObjects()) roots.push_back(go->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"Parent", "A", "C"}));
  EXPECT_EQ(c->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

TEST_F(ObjectLists, LateActivatedBehavioursTakeTheirCreationOrderPlace) {
  Noter* early = Make("early", false);  // created first, under nothing active
  Make("middle", true);
  Noter* late = Make("late", false);
  world.StepFrames(2, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"middle.Start", "middle.Update", "middle.Update"}));
  journal.clear();
  late->gameObject().SetActive(true);
  early->gameObject().SetActive(true);
  world.StepFrames(1, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "middle.Update",
                                               "late.Update"}));
}

TEST_F(ObjectLists, AStartEnablingAnOlderBehaviourStartsItNextFrameAndAYoungerOneAtOnce) {
  Noter* older = Make("older", false);
  Noter* starter = Make("starter", true);
  Noter* younger = Make("younger", false);
  starter->enableOnStart = older;
  world.StepFrames(1, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"starter.Start", "starter.Update"}));
  journal.clear();
  world.StepFrames(1, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"older.Start", "older.Update", "starter.Update"}));

  journal.clear();
  Noter* second = Make("second", true);
  second->enableOnStart = younger;  // made before second: its turn in this phase has passed
  Noter* first = Make("first", true);
  Noter* third = Make("third", false);
  first->enableOnStart = third;  // made after first: it starts in the same phase
  world.StepFrames(1, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"second.Start", "first.Start", "third.Start", "older.Update",
                                               "starter.Update", "second.Update", "first.Update", "third.Update"}));
  journal.clear();
  world.StepFrames(1, 0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"younger.Start", "older.Update", "starter.Update", "younger.Update",
                                               "second.Update", "first.Update", "third.Update"}));
}

TEST_F(ObjectLists, WaitsOnTimeBeyondALapAndAcrossLongFrames) {
  Noter* n = Make("n", true);
  n->StartCoroutine(n->Sleep("long", 20.0f, false));  // more than one lap of the wheel
  n->StartCoroutine(n->Sleep("zero", 0.0f, false));
  n->StartCoroutine(n->Sleep("real", 9.0f, true));
  n->StartCoroutine(n->Sleep("jump", 30.0f, false));
  world.StepFrames(1, 0.1);  // frame 1: zero wakes (parked before the frame)
  world.StepFrames(88, 0.1);  // t = 8.9
  world.StepFrames(2, 0.1);   // t = 9.1: real wakes at frame 90
  world.StepFrames(109, 0.1);  // t = 20.0: long wakes at frame 200
  world.StepFrames(1, 15.0);   // t = 35: one long frame, jump wakes
  std::vector<std::string> woke;
  for (const std::string& s : journal) {
    if (s.find(".woke@") != std::string::npos) woke.push_back(s);
  }
  EXPECT_EQ(woke, (std::vector<std::string>{"zero.woke@1", "real.woke@90", "long.woke@200", "jump.woke@201"}));
}

}  // namespace
