// A recycling list view scrolled every frame, slowly (4 units a frame) and in a fling (60 units a frame), at 1k,
// 10k and 100k rows. BM_ListScrollMixedRows: rows whose real size differs from the template's (60 to 140 against
// 100), so every newly shown row changes the row starts; its anchor BM_ListScrollUniformRows: rows of the
// template's size. At the end of the list the rows are reset to the template's size and the scroll starts over.
// Budget: the frame cost from 1k to 100k rows within 1.5x of itself.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

struct ListScene {
  World world;
  LoopListView* list = nullptr;
  int count = 0;

  ListScene(int rows, bool mixed) : count(rows) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* listObject = GameObject::Create("List");
    auto* viewport = listObject->AddComponent<RectTransform>();
    list = listObject->AddComponent<LoopListView>();
    viewport->SetParent(&canvas->transform(), false);
    viewport->SetAnchors(Vector2::zero, Vector2::zero);
    viewport->SetSizeDelta({300, 500});
    viewport->SetAnchoredPosition({400, 400});
    list->SetRecycleMargin(0);
    list->SetInertia(false);
    auto* content = GameObject::Create("Content")->AddComponent<RectTransform>();
    content->SetParent(viewport, false);
    content->SetAnchors({0, 0}, {1, 1});
    content->SetSizeDelta(Vector2::zero);
    auto* rowTemplate = GameObject::Create("Row")->AddComponent<RectTransform>();
    rowTemplate->SetParent(content, false);
    rowTemplate->SetSizeDelta({300, 100});
    list->SetArrangeType(ListItemArrangeType::TopToBottom);
    list->SetContent(content);
    list->SetTemplateFactory("Row", [] {
      GameObject* row = GameObject::Create("RowClone");
      row->AddComponent<RectTransform>()->SetSizeDelta({300, 100});
      return row;
    });
    list->InitListView(rows, [mixed](LoopListView& view, int index) {
      LoopListViewItem* item = view.NewListViewItem("Row");
      const float size = mixed ? 60.0f + 20.0f * static_cast<float>(index % 5) : 100.0f;
      dynamic_cast<RectTransform&>(item->transform()).SetSizeDelta({300, size});
      return item;
    });
    world.StepFrames(2, kFrame);
  }

  void ScrollFrame(float speed) {
    const float next = list->scrollPosition() + speed;
    if (next >= list->maxScrollPosition()) {
      list->SetListItemCount(count, true);
    } else {
      list->SetScrollPosition(next);
    }
    world.Step(kFrame);
  }
};

void Cases(benchmark::internal::Benchmark* b) {
  for (int speed : {4, 60}) {
    for (int n : {1000, 10000, 100000}) b->Args({n, speed});
  }
  b->ArgNames({"rows", "speed"});
  b->Unit(benchmark::kMicrosecond);
}

void Scroll(benchmark::State& state, bool mixed) {
  ListScene scene(static_cast<int>(state.range(0)), mixed);
  const auto speed = static_cast<float>(state.range(1));
  for (auto _ : state) scene.ScrollFrame(speed);
  state.counters["rows_shown"] = scene.list->ShownItemCount();
}

void BM_ListScrollMixedRows(benchmark::State& state) { Scroll(state, true); }
BENCHMARK(BM_ListScrollMixedRows)->Apply(Cases);

void BM_ListScrollUniformRows(benchmark::State& state) { Scroll(state, false); }
BENCHMARK(BM_ListScrollUniformRows)->Apply(Cases);

}  // namespace

BENCHMARK_MAIN();
