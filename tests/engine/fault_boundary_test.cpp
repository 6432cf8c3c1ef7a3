// The fault boundary: an exception from any handler, invoke, hook or scene build is logged once with the object's
// path and the handler's name, ends only that call, and the frame goes on.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"

namespace {

// Throws from the one handler named in throwIn and passes quietly through the others, so a single
// class serves all the cases.
class Faulty : public engine::Behaviour {
  ENGINE_COMPONENT(Faulty, engine::Behaviour)

 public:
  std::string throwIn;
  int updates = 0;
  // Registers Boom under its name, which is how Invoke("Boom", ...) finds it.
  static void Describe(engine::TypeBuilder<Faulty>& t) { t.Method("Boom", &Faulty::Boom); }
  void Boom() { throw std::runtime_error("boom in Boom"); }

 protected:
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void Update() override {
    ++updates;
    Maybe("Update");
  }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }

 private:
  void Maybe(const char* handler) {
    // Compares text, not pointers, because throwIn is a std::string. The message repeats the
    // handler's name, so the test can tell which throw was logged.
    if (throwIn == handler) throw std::runtime_error(std::string("boom in ") + handler);
  }
};

// The healthy neighbour: its count shows whether frames went on for other objects after a fault.
class Counter : public engine::Behaviour {
  ENGINE_COMPONENT(Counter, engine::Behaviour)

 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

struct FaultCase {
  const char* handler;
};

class FaultBoundary : public ::testing::TestWithParam<FaultCase> {
 protected:
  // Declared before world, so it is built first and destroyed last and covers the world's whole
  // life.
  engine::LogCapture log;
  engine::World world;
};

TEST_P(FaultBoundary, IsLoggedOnceWithPathAndHandlerAndTheFrameGoesOn) {
  const std::string handler = GetParam().handler;
  auto* root = engine::GameObject::Create("Root");
  auto* child = engine::GameObject::Create("Child");
  child->transform().SetParent(&root->transform());
  auto* other = engine::GameObject::Create("Other")->AddComponent<Counter>();
  // AddComponent runs Awake and OnEnable at once on an active object. Switching the object off
  // first leaves time to set throwIn; otherwise the Awake case would throw nothing.
  child->SetActive(false);
  auto* faulty = child->AddComponent<Faulty>();
  faulty->throwIn = handler;
  child->SetActive(true);
  // The engine does not call Boom by itself as it does the other handlers, so this case has to ask
  // for its one call.
  if (handler == "Boom") faulty->Invoke("Boom", 0.0f);
  engine::Time::SetFixedDeltaTime(0.1f);
  // The frame time equals the fixed step, so each frame makes one FixedUpdate, the same count as
  // Update.
  world.StepFrames(2, 0.1);
  // Switching off and on adds a second OnEnable to the one from activation, and a first OnDisable.
  // The destroy below brings the second OnDisable.
  child->SetActive(false);
  child->SetActive(true);
  // Only marks the object. The next Step still runs its per-frame handlers, which makes their
  // third fault, and then removes it.
  engine::Object::Destroy(child);
  world.Step(0.1);

  const std::string where = "/Root/Child (Faulty." + handler + "): boom in " + handler;
  // Once per call: three frames of per-frame handlers (the destroy waits for the end of the third).
  const int expected = handler == "Update" || handler == "FixedUpdate" || handler == "LateUpdate" ? 3
                       : handler == "OnEnable" || handler == "OnDisable"                       ? 2
                                                                                               : 1;
  // The searched text holds path, type, handler and message together, so a fault logged under the
  // wrong object or handler does not count.
  EXPECT_EQ(log.Count(where), expected) << log.Joined();
  EXPECT_EQ(other->updates, 3) << "other components run on";
}

INSTANTIATE_TEST_SUITE_P(Handlers, FaultBoundary,
                         ::testing::Values(FaultCase{"Awake"}, FaultCase{"OnEnable"}, FaultCase{"Start"},
                                           FaultCase{"FixedUpdate"}, FaultCase{"Update"}, FaultCase{"LateUpdate"},
                                           FaultCase{"OnDisable"}, FaultCase{"OnDestroy"}, FaultCase{"Boom"}),
                         [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.handler); });

TEST(FaultBoundaryHooks, HookAndSceneBuildFaultsAreCaught) {
  engine::LogCapture log;
  engine::World world;
  // The hook would throw on every frame; the test takes a single Step, hence a count of 1.
  world.AddHook(engine::FramePhase::PlatformPump, [] { throw std::runtime_error("pump broke"); });
  engine::SceneManager::RegisterScene("Bad", [] {
    // Made before the throw, to show that a failed build is not rolled back: the object can still
    // be found afterwards.
    engine::GameObject::Create("Made");
    throw std::runtime_error("scene broke");
  });
  engine::SceneManager::LoadScene("Bad");
  world.Step(0.1);
  EXPECT_EQ(log.Count("platform pump hook: pump broke"), 1) << log.Joined();
  EXPECT_EQ(log.Count("scene build 'Bad': scene broke"), 1) << log.Joined();
  EXPECT_NE(engine::GameObject::Find("Made"), nullptr) << "what the build made stays";
}

TEST(FaultBoundaryHooks, MissingReferenceInAHandlerIsAFaultNotACrash) {
  engine::LogCapture log;
  engine::World world;
  class UsesGone : public engine::Behaviour {
   public:
    engine::Ref<Counter> target;

   protected:
    // The Ref itself throws when used after its target is gone, and the boundary around Update
    // turns that into a log line.
    void Update() override { target->SetEnabled(false); }
  };
  auto* user = engine::GameObject::Create("User")->AddComponent<UsesGone>();
  auto* target = engine::GameObject::Create("Target")->AddComponent<Counter>();
  user->target = target;
  // Must be the immediate form. Destroy would keep the target until the end of the frame, and
  // Update would still reach it.
  engine::Object::DestroyImmediate(&target->gameObject());
  world.Step(0.1);
  // The check stops at the parenthesis, so it does not depend on the type name reported for a
  // class without ENGINE_COMPONENT.
  EXPECT_TRUE(log.Contains("/User (")) << log.Joined();
  EXPECT_TRUE(log.Contains("has been destroyed")) << log.Joined();
}

}  // namespace
