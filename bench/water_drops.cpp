// Water-drop cost: a pour of one drop per step from 10 units above a static ground, 300 steps at 1/50 s (6 s:
// 200 drops made, then the oldest reused for the last 100 steps), through engine::WaterDropSpawner2D in a World
// and on Box2D directly with the same bodies (circles of radius 0.08, density 1, the same velocity and the same
// recycling: the oldest body teleported back to the top once 200 exist). One iteration = a fresh world poured
// from empty; building the empty world is not timed. per_drop is the time of one iteration / 300 drops poured.
// Budget: spawner <= 2.5x raw (the spawner's drops are full engine objects: transforms, components, sync and
// write-back).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/physics/water_drop_spawner2d.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

constexpr int kDrops = 200;
constexpr int kSteps = 300;
constexpr float kDt = 1.0f / 50.0f;
constexpr float kRadius = 0.08f;
constexpr float kTop = 10.0f;

// One drop is poured per step: per_drop is the time of an iteration over its steps.
void ReportPerDrop(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kSteps);
  state.counters["per_drop"] = benchmark::Counter(
      static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RawBox2DDrops(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2Body* ground = world->CreateBody(&groundDef);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(20.0f, 0.5f);
    ground->CreateFixture(&groundShape, 0.0f);
    std::vector<b2Body*> drops;
    drops.reserve(kDrops);
    state.ResumeTiming();
    std::size_t next = 0;
    for (int i = 0; i < kSteps; ++i) {
      if (drops.size() < kDrops) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0.0f, kTop);
        def.linearVelocity.Set(0.0f, -1.0f);
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        body->CreateFixture(&circle, 1.0f);
        drops.push_back(body);
      } else {
        b2Body* body = drops[next];
        next = (next + 1) % kDrops;
        body->SetTransform(b2Vec2(0.0f, kTop), 0.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, -1.0f));
        body->SetAngularVelocity(0.0f);
      }
      world->Step(kDt, 8, 3);
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  ReportPerDrop(state);
}
BENCHMARK(BM_RawBox2DDrops)->Unit(benchmark::kMillisecond);

void BM_SpawnerDrops(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({40.0f, 1.0f});
    engine::GameObject* hose = engine::GameObject::Create("Hose");
    hose->transform().SetPosition({0.0f, kTop, 0.0f});
    auto* spawner = hose->AddComponent<engine::WaterDropSpawner2D>();
    spawner->maxDrops = kDrops;
    spawner->dropRadius = kRadius;
    spawner->spread = 0.0f;
    spawner->spawnInterval = 0.0f;  // one drop a frame; each frame is one fixed step
    spawner->dropLifetime = 0.0f;   // drops are only reused, never expire
    world->Step(kDt);               // the spawner's Awake and Start
    state.ResumeTiming();
    spawner->Spawn();
    for (int i = 0; i < kSteps; ++i) world->Step(kDt);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  ReportPerDrop(state);
}
BENCHMARK(BM_SpawnerDrops)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
