#pragma once
// The measured loop of the game-frame benchmarks: one World::Step(1/60) per iteration, then the counters
// allocs_per_frame (heap allocations inside the measured frames, by the shared counting operator new) and objects
// (every object of the world, inactive ones included).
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
