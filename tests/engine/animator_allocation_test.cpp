// Advance must not allocate in steady state: this program counts every operator new while a busy animator runs.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/animator_state_machine.h"

#include "support/counting_new.h"

namespace {

// The callbacks only bump plain ints, so the sink itself allocates nothing and a count above zero
// must come from the machine.
struct CountingSink : engine::AnimatorSink {
  void OnAnimationEvent(const engine::AnimationEvent&) override { ++events; }
  void OnStateChanged(const engine::AnimatorState&, const engine::AnimatorState&,
                      const engine::AnimatorTransition&) override {
    ++changes;
  }
  void OnTrackValue(const engine::PropertyTrack&, const engine::AnimatedValue&) override { ++values; }
  int events = 0, changes = 0, values = 0;
};

TEST(AnimatorAllocation, AdvanceAllocatesNothingInSteadyState) {
  // The argument text (20 characters) and the last sprite key (18) are too long for the
  // 15-character inline buffer of std::string in libstdc++ and MSVC, so copying either one there
  // would show up as an allocation.
  const nlohmann::json json = nlohmann::json::parse(R"({"name": "busy",
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [
      {"name": "A", "clips": [{"name": "a", "length": 0.3}],
       "events": [{"time": 0, "function": "Start"}, {"time": 0.1, "function": "Say", "string": "a long argument text"},
                  {"time": 0.3, "function": "End"}],
       "tracks": [{"target": "Arm/Hand", "property": "sprite", "keys": [{"time": 0, "value": "open"},
                                                                        {"time": 0.2, "value": "closed hand sprite"}]},
                  {"target": "", "property": "color", "keys": [{"time": 0, "value": "#FFFFFF"}, {"time": 0.3, "value": "#000000"}]}],
       "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "set"}]}]},
      {"name": "B", "loop": false, "clips": [{"name": "b", "length": 0.2}], "events": [{"time": 0.1, "function": "Mid"}],
       "transitions": [{"to": "A", "exitTime": 1}]}]})");
  const std::string file = "busy.json";
  engine::AnimatorStateMachine machine(
      std::make_shared<engine::AnimatorController>(engine::ReadAnimatorController(engine::content::JsonNode(json, file))));
  CountingSink sink;
  // Ten steps of 0.07 s play A for 0.7 s, more than two of its 0.3 s cycles. Go is unset until the
  // measured loop, so B is entered for the first time while allocations count.
  for (int i = 0; i < 10; ++i) machine.Advance(0.07f, sink);  // warm-up

  const long before = allocations.load();
  for (int frame = 0; frame < 600; ++frame) {
    // Twelve triggers in 600 frames, each able to send A to B and back, give the changes counted
    // below. SetTrigger is measured too.
    if (frame % 50 == 0) machine.SetTrigger("Go");
    // The 1.3 s step on every 97th frame spans over four cycles of A, so wrapping inside one
    // Advance is measured as well.
    machine.Advance(frame % 97 == 0 ? 1.3f : 1.0f / 60.0f, sink);
  }
  // The difference is taken before the checks, so what the test macros allocate is left out.
  const long during = allocations.load() - before;
  EXPECT_EQ(during, 0);
  // These floors show that the sink was kept busy; a machine that stood still would also allocate
  // nothing.
  EXPECT_GT(sink.events, 100);
  EXPECT_GT(sink.changes, 10);
  EXPECT_GT(sink.values, 500);
}

}  // namespace
