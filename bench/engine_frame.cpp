// One headless frame of 2,000 objects, each with a component that moves its transform in Update and a routine
// that waits a frame in a loop, against the same transform work in a plain loop over 2,000 structs.
// Budget: BM_EngineFrame at most 2x BM_BareLoop. allocs_per_frame counts heap allocations inside the frame
// (expected 0 once warmed up).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/engine.h"

// The counting operator new below is a malloc wrapper; GCC cannot see that the matching delete frees it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kObjects = 2000;
constexpr double kFrame = 1.0 / 60.0;

class Mover : public engine::Behaviour {
  ENGINE_COMPONENT(Mover, engine::Behaviour)

 public:
  engine::Vector3 velocity{1.0f, 0.5f, 0.0f};
  float spin = 30.0f;
  int ticks = 0;

  engine::Routine Tick() {
    while (true) {
      co_await nullptr;
      ++ticks;
    }
  }

 protected:
  void Start() override { StartCoroutine(Tick()); }
  void Update() override {
    const float dt = engine::Time::deltaTime();
    transform().Translate(velocity * dt, engine::Space::World);
    transform().Rotate(0.0f, 0.0f, spin * dt);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kObjects; ++i) {
    auto* mover = engine::GameObject::Create("Piece")->AddComponent<Mover>();
    mover->velocity = {0.001f * static_cast<float>(i), 1.0f, 0.0f};
  }
  world.StepFrames(3, kFrame);  // Starts, first routine steps, list compaction
  long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    world.Step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineFrame);

struct Plain {
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 velocity;
  float spin = 30.0f;
  int ticks = 0;
};

void BM_BareLoop(benchmark::State& state) {
  std::vector<Plain> items(kObjects);
  for (int i = 0; i < kObjects; ++i) items[static_cast<std::size_t>(i)].velocity = {0.001f * static_cast<float>(i), 1.0f, 0.0f};
  const float dt = static_cast<float>(kFrame);
  for (auto _ : state) {
    for (Plain& p : items) {
      p.position += p.velocity * dt;
      p.rotation = (p.rotation * engine::Quaternion::Euler(0.0f, 0.0f, p.spin * dt)).normalized();
      ++p.ticks;
    }
    benchmark::DoNotOptimize(items.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareLoop);

}  // namespace

BENCHMARK_MAIN();
