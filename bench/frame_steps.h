#pragma once
// The measured loop the game frame benchmarks share: one World::Step of 1/60 s per iteration, then the counters
// allocs_per_frame (heap allocations inside the measured frames, counted by tests/support/counting_new.h) and
// objects (every game object of the world, inactive ones too).
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "tests/support/counting_new.h"

inline void StepMeasuredFrames(benchmark::State& state, engine::World& world) {
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0.0;
  state.counters["objects"] = static_cast<double>(engine::Object::FindObjectsOfType<engine::GameObject>(true).size());
}
