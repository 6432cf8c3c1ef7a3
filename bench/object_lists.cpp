// Object lists at growing sizes: removing siblings and roots, a frame with one destroy and one create, and
// behaviours under an inactive parent. Each path runs at 1k, 10k and 50k objects beside its bare anchor.
// Budget: the cost per object (per frame for the frame paths) from 1k to 50k within 1.5x of itself.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 10000, 50000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

std::vector<engine::GameObject*> MakeChildren(engine::GameObject* parent, int n) {
  std::vector<engine::GameObject*> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Child");
    if (parent != nullptr) go->transform().SetParent(&parent->transform(), false);
    out.push_back(go);
  }
  return out;
}

// Times work() once per iteration on a fresh world; prepare(world, n) builds what it needs and returns work.
// Building, and the world's end unless work brings it, are not timed.
template <class Prepare>
void InFreshWorld(benchmark::State& state, Prepare prepare) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto world = std::make_unique<engine::World>();
      auto work = prepare(world, n);
      state.ResumeTiming();
      work();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

using WorldPtr = std::unique_ptr<engine::World>;

// N siblings destroyed one by one, first to last.
void BM_DestroySiblingsOneByOne(benchmark::State& state) {
  InFreshWorld(state, [](WorldPtr&, int n) {
    return [children = MakeChildren(engine::GameObject::Create("Parent"), n)] {
      for (engine::GameObject* go : children) engine::Object::DestroyImmediate(go);
    };
  });
}
BENCHMARK(BM_DestroySiblingsOneByOne)->Apply(Sizes);

// Anchor: the same N children destroyed with their parent in one call.
void BM_DestroyParentOfN(benchmark::State& state) {
  InFreshWorld(state, [](WorldPtr&, int n) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    MakeChildren(parent, n);
    return [parent] { engine::Object::DestroyImmediate(parent); };
  });
}
BENCHMARK(BM_DestroyParentOfN)->Apply(Sizes);

// A scene load that replaces N roots with an empty scene.
void BM_SceneLoadOverRoots(benchmark::State& state) {
  InFreshWorld(state, [](WorldPtr& world, int n) {
    engine::SceneManager::RegisterScene("Empty", [] {});
    MakeChildren(nullptr, n);
    engine::SceneManager::LoadScene("Empty");
    return [&world] { world->Step(kFrame); };
  });
}
BENCHMARK(BM_SceneLoadOverRoots)->Apply(Sizes);

// The end of a world with N roots.
void BM_WorldEndWithRoots(benchmark::State& state) {
  InFreshWorld(state, [](WorldPtr& world, int n) {
    MakeChildren(nullptr, n);
    return [&world] { world.reset(); };
  });
}
BENCHMARK(BM_WorldEndWithRoots)->Apply(Sizes);

class Idle : public engine::Behaviour {
  ENGINE_COMPONENT(Idle, engine::Behaviour)
};

// One Destroy and one Create per frame in a world of N objects (each with a behaviour).
void BM_ChurnFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  std::vector<engine::GameObject*> objects = MakeChildren(nullptr, n);
  for (engine::GameObject* go : objects) go->AddComponent<Idle>();
  world.StepFrames(3, kFrame);
  std::size_t next = 0;
  for (auto _ : state) {
    engine::Object::Destroy(objects[next]);
    objects[next] = engine::GameObject::Create("Fresh");
    objects[next]->AddComponent<Idle>();
    next = (next + 1) % objects.size();
    world.Step(kFrame);
  }
}
BENCHMARK(BM_ChurnFrame)->Apply(Sizes);

// Anchor: an idle frame of the same world.
void BM_IdleFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  for (engine::GameObject* go : MakeChildren(nullptr, n)) go->AddComponent<Idle>();
  world.StepFrames(3, kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_IdleFrame)->Apply(Sizes);

class Busy : public engine::Behaviour {
  ENGINE_COMPONENT(Busy, engine::Behaviour)

 public:
  int calls = 0;

 protected:
  void FixedUpdate() override { ++calls; }
  void Update() override { ++calls; }
  void LateUpdate() override { ++calls; }
};

// A frame with N never-started behaviours (with every handler) under an inactive parent.
void BM_InactiveBehavioursFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  engine::GameObject* parent = engine::GameObject::Create("Hidden");
  parent->SetActive(false);
  for (engine::GameObject* go : MakeChildren(parent, n)) go->AddComponent<Busy>();
  world.StepFrames(3, kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_InactiveBehavioursFrame)->Apply(Sizes);

// Anchor: a frame of an empty world.
void BM_EmptyFrame(benchmark::State& state) {
  engine::World world;
  world.StepFrames(3, kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
