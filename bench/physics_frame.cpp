// Physics frame cost: the same world (N dynamic boxes falling onto a static ground, stepped at 1/50 s with 8
// velocity and 3 position iterations) stepped on Box2D directly and through engine::physics::PhysicsWorld with its
// event queue drained and its moved-body list read every step. One iteration = a fresh world stepped 150 times
// (3 s: the fall, the impacts and the pile settling); building the world is not timed. Budget: service <= 1.2x raw.
//
// BM_EnginePhysicsFrame runs the same scene through the engine: a World whose objects carry Rigidbody2D +
// BoxCollider2D (the ground a BoxCollider2D alone), stepped with World::Step(1/50) so that each frame runs one
// fixed step (transform sync, physics step, write-back to 300 transforms, contact messages). Budget: engine <= 1.2x
// raw. allocs_per_frame counts heap allocations in the last 50 frames (the pile at rest: steady state).
// Each runs at 10, 100, 300 and 1000 boxes (30 to a row).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/physics_scene2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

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
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSteps = 150;
constexpr float kDt = 1.0f / 50.0f;

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {10, 100, 300, 1000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

float BoxX(int i) { return -15.0f + (i % 30) * 1.05f; }
float BoxY(int i) { return 2.0f + (i / 30) * 1.2f; }

std::unique_ptr<b2World> BuildRaw(int boxes) {
  auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  b2BodyDef groundDef;
  groundDef.position.Set(0.0f, -0.5f);
  b2Body* ground = world->CreateBody(&groundDef);
  b2PolygonShape groundShape;
  groundShape.SetAsBox(40.0f, 0.5f);
  ground->CreateFixture(&groundShape, 0.0f);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  for (int i = 0; i < boxes; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(BoxX(i), BoxY(i));
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.4f;
    world->CreateBody(&def)->CreateFixture(&fixture);
  }
  return world;
}

std::unique_ptr<engine::physics::PhysicsWorld> BuildService(int boxes) {
  using namespace engine::physics;
  auto world = std::make_unique<PhysicsWorld>();
  const BodyId ground = world->CreateBody({.type = BodyType::Static, .position = {0.0f, -0.5f}});
  world->CreateShape(ground, ShapeGeometry::Box({80.0f, 1.0f}), {.userData = 1});
  for (int i = 0; i < boxes; ++i) {
    const BodyId body = world->CreateBody({.position = {BoxX(i), BoxY(i)}, .angularDamping = 0.0f, .userData = static_cast<std::uint64_t>(i + 2)});
    world->CreateShape(body, ShapeGeometry::Box({1.0f, 1.0f}), {.userData = static_cast<std::uint64_t>(i + 2)});
  }
  return world;
}

void BM_RawBox2DStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = BuildRaw(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world->Step(kDt, 8, 3);
    benchmark::DoNotOptimize(world->GetBodyList()->GetPosition());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_RawBox2DStep)->Apply(Sizes);

void BM_ServiceStep(benchmark::State& state) {
  std::vector<engine::physics::ContactEvent> events;
  std::size_t eventCount = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = BuildService(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      world->Step(kDt);
      world->DrainEvents(events);
      eventCount += events.size();
      float sum = 0.0f;
      for (const engine::physics::BodyPose& pose : world->MovedBodies()) sum += pose.position.y;
      benchmark::DoNotOptimize(sum);
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(eventCount) / (static_cast<double>(state.iterations()) * kSteps));
}
BENCHMARK(BM_ServiceStep)->Apply(Sizes);

std::unique_ptr<engine::World> BuildEngine(int boxes) {
  using namespace engine;
  auto world = std::make_unique<World>();
  Time::SetFixedDeltaTime(kDt);
  GameObject* ground = world->CreateGameObject("Ground");
  ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<BoxCollider2D>()->SetSize({80.0f, 1.0f});
  for (int i = 0; i < boxes; ++i) {
    GameObject* box = world->CreateGameObject("Box");
    box->transform().SetPosition({BoxX(i), BoxY(i), 0.0f});
    Rigidbody2D* body = box->AddComponent<Rigidbody2D>();
    body->SetAngularDrag(0.0f);  // as the raw world
    box->AddComponent<BoxCollider2D>();
  }
  PhysicsScene2D::Of(*ground).SyncTransforms();  // the shapes made now, as the raw world's are, not in the first step
  return world;
}

void BM_EnginePhysicsFrame(benchmark::State& state) {
  long settledAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = BuildEngine(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      if (i == kSteps - 50) settledAllocations -= allocations.load();
      world->Step(kDt);
    }
    settledAllocations += allocations.load();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(settledAllocations) / (static_cast<double>(state.iterations()) * 50));
}
BENCHMARK(BM_EnginePhysicsFrame)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
