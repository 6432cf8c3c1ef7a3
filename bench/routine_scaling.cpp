// Routines at growing sizes: one owner starting N short routines, by handle and by name (beside N owners with one
// routine each), and N routines sleeping on seconds, waking often or never (beside a bare scan of N wake-up times).
// Budgets: the cost per routine from 1k to 100k within 1.5x of itself; the sleeping frame at most 2x the bare scan.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 10000, 100000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

class Owner : public engine::Behaviour {
  ENGINE_COMPONENT(Owner, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Owner>& t) { t.Routine("Short", &Owner::Short); }

  long ends = 0;
  long wakes = 0;

  engine::Routine Short() {
    co_await nullptr;
    ++ends;
  }
  engine::Routine Sleeper(float period) {
    while (true) {
      co_await engine::WaitForSeconds(period);
      ++wakes;
    }
  }
};

float PeriodOf(int i) { return 0.5f + 1.5f * static_cast<float>((i * 7919) % 1000) / 1000.0f; }

// One owner starts N routines that each wait one frame and end (`start(owner)` starts one): start, one resumption
// and the end per routine.
template <class Start>
void RunOneOwner(benchmark::State& state, Start start) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  Owner* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
  world.StepFrames(2, kFrame);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) start(*owner);
    world.Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_OneOwnerShortRoutines(benchmark::State& state) {
  RunOneOwner(state, [](Owner& owner) { owner.StartCoroutine(owner.Short()); });
}
BENCHMARK(BM_OneOwnerShortRoutines)->Apply(Sizes);

// The same, started by entry-point name (the named-routine registry keeps an entry per start).
void BM_OneOwnerNamedShortRoutines(benchmark::State& state) {
  RunOneOwner(state, [](Owner& owner) { owner.StartCoroutine("Short"); });
}
BENCHMARK(BM_OneOwnerNamedShortRoutines)->Apply(Sizes);

// Anchor: the same routines, one owner each.
void BM_OwnerEachShortRoutine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  std::vector<Owner*> owners;
  for (int i = 0; i < n; ++i) owners.push_back(engine::GameObject::Create("Owner")->AddComponent<Owner>());
  world.StepFrames(2, kFrame);
  for (auto _ : state) {
    for (Owner* owner : owners) owner->StartCoroutine(owner->Short());
    world.Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OwnerEachShortRoutine)->Apply(Sizes);

// A frame with N routines sleeping on seconds in a loop (periods 0.5 s to 2 s: about 1.5% wake per frame).
void BM_SleepingRoutinesFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  Owner* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
  for (int i = 0; i < n; ++i) owner->StartCoroutine(owner->Sleeper(PeriodOf(i)));
  world.StepFrames(150, kFrame);  // past the first wake-ups
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SleepingRoutinesFrame)->Apply(Sizes);

// A frame with N routines that sleep far longer than the run (none wakes): the frame pays nothing per sleeper.
void BM_LongSleepersFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  Owner* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
  for (int i = 0; i < n; ++i) owner->StartCoroutine(owner->Sleeper(1.0e6f + PeriodOf(i)));
  world.StepFrames(2, kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LongSleepersFrame)->Apply(Sizes);

// Anchor: the same wake-ups as a scan of N wake-up times per frame.
void BM_BareWakeScan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> wakeAt(static_cast<std::size_t>(n));
  std::vector<float> period(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    period[static_cast<std::size_t>(i)] = PeriodOf(i);
    wakeAt[static_cast<std::size_t>(i)] = PeriodOf(i);
  }
  double now = 150 * kFrame;
  long wakes = 0;
  for (auto _ : state) {
    now += kFrame;
    for (std::size_t i = 0; i < wakeAt.size(); ++i) {
      if (now >= wakeAt[i]) {
        wakeAt[i] = now + period[i];
        ++wakes;
      }
    }
    benchmark::DoNotOptimize(wakes);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareWakeScan)->Apply(Sizes);

// Not an anchor, a yardstick for the anchor's gap: the same scan, and each wake-up also writes a line in a table
// of N records of a routine record's size and in N blocks of a sleeper's coroutine frame's size (placed as the
// engine places them: in start order), which every real wake-up has to do at the least.
void BM_BareWakeScanTouchingLines(benchmark::State& state) {
  struct alignas(64) Record {
    long wakes = 0;
    char rest[120];
  };
  struct Frame {
    long wakes = 0;
    char rest[80];
  };
  const int n = static_cast<int>(state.range(0));
  std::vector<double> wakeAt(static_cast<std::size_t>(n));
  std::vector<float> period(static_cast<std::size_t>(n));
  std::vector<Record> records(static_cast<std::size_t>(n));
  std::vector<Frame> frames(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    period[static_cast<std::size_t>(i)] = PeriodOf(i);
    wakeAt[static_cast<std::size_t>(i)] = PeriodOf(i);
  }
  double now = 150 * kFrame;
  for (auto _ : state) {
    now += kFrame;
    for (std::size_t i = 0; i < wakeAt.size(); ++i) {
      if (now >= wakeAt[i]) {
        wakeAt[i] = now + period[i];
        ++records[i].wakes;
        ++frames[i].wakes;
      }
    }
    benchmark::DoNotOptimize(records.data());
    benchmark::DoNotOptimize(frames.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareWakeScanTouchingLines)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
