// Budget: instantiating a 500-object package from its parsed form costs at most 3x parsing the same JSON text
// with nlohmann::json::parse alone. Each object has a transform and one or two components with a few fields
// (numbers, a colour, a string, a reference). Ratio recorded in docs/performance.md.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/package.h"
#include "engine/engine.h"

namespace {

class BenchMover : public engine::Behaviour {
  ENGINE_COMPONENT(BenchMover, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<BenchMover>& t) {
    t.Field("speed", &BenchMover::speed).Field("steps", &BenchMover::steps).Field("target", &BenchMover::target);
  }
  float speed = 0.0f;
  int steps = 0;
  engine::Ref<engine::GameObject> target;
};

class BenchLook : public engine::Component {
  ENGINE_COMPONENT(BenchLook, engine::Component)

 public:
  static void Describe(engine::TypeBuilder<BenchLook>& t) {
    t.Field("tint", &BenchLook::tint).Field("label", &BenchLook::label).Field("offset", &BenchLook::offset);
  }
  engine::Color tint;
  std::string label;
  engine::Vector2 offset;
};

// A root with 499 descendants in rows of ten (root -> 50 rows -> 9 cells each, minus one).
std::string MakePackage() {
  nlohmann::json root = {{"name", "Board"}, {"id", "o0"}, {"components", nlohmann::json::array()}};
  int made = 1;
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 0; made < 500; ++r) {
    nlohmann::json row = {{"name", "Row" + std::to_string(r)}, {"id", "o" + std::to_string(made++)}};
    row["transform"] = {{"position", {0, r}}};
    row["components"] = {{{"type", "BenchLook"}, {"fields", {{"tint", {1, 0.5, 0.25, 1}}, {"label", "row"}}}}};
    nlohmann::json cells = nlohmann::json::array();
    for (int c = 0; c < 9 && made < 500; ++c) {
      const std::string id = "o" + std::to_string(made++);
      nlohmann::json cell = {{"name", "Cell" + std::to_string(c)}, {"id", id}};
      cell["transform"] = {{"position", {c, 0}}, {"scale", {0.5, 0.5}}};
      cell["components"] = {
          {{"type", "BenchMover"},
           {"fields", {{"speed", 1.5 + c}, {"steps", c}, {"target", {{"ref", "#o0"}}}}}},
          {{"type", "BenchLook"}, {"fields", {{"tint", "#FF8000"}, {"label", id}, {"offset", {c, -c}}}}}};
      cells.push_back(std::move(cell));
    }
    row["children"] = std::move(cells);
    rows.push_back(std::move(row));
  }
  root["children"] = std::move(rows);
  return nlohmann::json({{"format", 1}, {"objects", {root}}}).dump();
}

const std::string& PackageText() {
  static const std::string text = MakePackage();
  return text;
}

void BM_ParsePackageJson(benchmark::State& state) {
  const std::string& text = PackageText();
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_ParsePackageJson)->Unit(benchmark::kMicrosecond);

void BM_InstantiatePackage(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::World world;
  std::string error;
  auto package = engine::content::ParsePackage(PackageText(), "bench.package.json", {}, &error);
  if (package == nullptr || package->objectCount() != 500) {
    state.SkipWithError(("the bench package does not load: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    engine::GameObject* root = engine::content::InstantiatePackage(*package);
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    engine::Object::DestroyImmediate(root);
    world.Step(0.0);  // releases the destroyed objects
    state.ResumeTiming();
  }
  state.counters["objects"] = 500;
}
BENCHMARK(BM_InstantiatePackage)->Unit(benchmark::kMicrosecond);

// Not budgeted: the full strict parse (JSON + checks + setters), for reference.
void BM_ParsePackageStrict(benchmark::State& state) {
  const std::string& text = PackageText();
  for (auto _ : state) {
    auto package = engine::content::ParsePackage(text, "bench.package.json", {}, nullptr);
    benchmark::DoNotOptimize(package);
  }
}
BENCHMARK(BM_ParsePackageStrict)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
