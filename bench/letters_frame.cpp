// The letter games' busiest frame against the bare engine frame of the same objects. The heaviest letter game is
// the balloon-letter game: its level package (the app's own) is opened through the content system on letter 3 and
// played until the three words and the other letter have arrived (every object of the game is then alive: four
// balloons with their letters and strings, the animal with its arrow, the board with its three words); then one
// balloon of the level's letter is chosen and has risen to the firing spot, where it waits for the shot. Every
// frame each balloon runs its step (the rise test, the flight and landing tests), the animal's, the board's and
// the balloons' animators run and the hint hand waits. BM_BareFrame steps the same world with the game's routines
// stopped and its behaviours disabled. The ratio is kept in docs/performance.md. allocs_per_frame counts heap
// allocations inside the measured frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "gamekit/hints/memorize_hand_helper.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"
#include "games/letters/balloon/balloon_parts.h"
#include "games/letters/balloon/word_bloob_balloon.h"
#include "games/letters/balloon/word_bloob_game.h"

#include "bench/measured_frames.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

template <class T>
void Stop() {
  for (T* behaviour : engine::Object::FindObjectsOfType<T>(true)) {
    behaviour->StopAllCoroutines();
    behaviour->SetEnabled(false);
  }
}

struct BalloonScene {
  explicit BalloonScene(bool playing) {
    engine::Screen::SetResolution(1920, 1080);
    world = std::make_unique<engine::World>();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.5f);
    engine::ContentSettings settings;
    settings.catalogueFile = KIDLEARN_CONTENT_DIR "/catalogue.json";
    settings.localContentFolder = KIDLEARN_CONTENT_DIR;
    auto& content = world->GetService<engine::ContentSystem>();
    content.Configure(std::move(settings));
    // Under an inactive holder, so that the level's own sequencer never starts; the part is started here.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    auto level = content.InstantiateAsync(engine::ContentReference("levels/letters/balloon"), {}, {}, &holder->transform());
    for (int i = 0; i < 600 && !level->isDone(); ++i) world->Step(kFrame);
    engine::GameObject* root = level->isDone() ? level->Result() : nullptr;
    if (root == nullptr) return;
    engine::Object::DestroyImmediate(root->GetComponent<Levels>());
    holder->SetActive(true);
    engine::GameObject* part = &root->transform().Find("Part")->gameObject();
    auto asset = std::make_shared<LevelAsset>();
    asset->levelName = std::to_string(3);  // (a literal here trips a GCC 12 -Wrestrict false alarm)
    part->SetActive(true);
    part->GetComponent<Game::Asset::PartialLevel>()->StartPartialGame({}, -1, asset);
    game = part->GetComponent<Memorize_WordBloob_OnHandler>();
    for (int i = 0; i < 600 && game != nullptr && !game->loaded(); ++i) world->Step(kFrame);
    if (game == nullptr || !game->loaded()) return;
    for (int i = 0; i < 30; ++i) world->Step(kFrame);
    for (Memorize_WordBloob_Bloob* balloon : engine::Object::FindObjectsOfType<Memorize_WordBloob_Bloob>()) {
      if (balloon->isWrong) continue;
      const engine::Vector3 at = camera->WorldToScreenPoint(balloon->transform().position());
      engine::Input::InjectTouchDown(0, {at.x, at.y});
      world->Step(kFrame);
      engine::Input::InjectTouchUp(0);
      world->Step(kFrame);
      chosen = balloon;
      break;
    }
    for (int i = 0; i < 120; ++i) world->Step(kFrame);  // risen to the firing spot
    if (!playing) {
      Stop<Memorize_WordBloob_OnHandler>();
      Stop<Memorize_WordBloob_Bloob>();
      Stop<Memorize_WordBloob_Arrow>();
      Stop<Memorize_WordBloob_Kalame>();
      Stop<Memorize_WordBloob_TableSound>();
      Stop<Memorize_HandHelper_OnHandler>();
    }
  }
  ~BalloonScene() {
    world.reset();
    engine::Screen::Reset();
  }

  std::unique_ptr<engine::World> world;
  engine::Camera* camera = nullptr;
  Memorize_WordBloob_OnHandler* game = nullptr;
  Memorize_WordBloob_Bloob* chosen = nullptr;
};

void Run(benchmark::State& state, bool playing) {
  BalloonScene scene(playing);
  if (scene.game == nullptr || !scene.game->loaded()) {
    state.SkipWithError("the balloon level or its words did not load");
    return;
  }
  if (scene.chosen == nullptr || !scene.chosen->isFirstClicked) {
    state.SkipWithError("no balloon was chosen");
    return;
  }
  StepMeasuredFrames(state, *scene.world);
}

void BM_BalloonLetterFrame(benchmark::State& state) { Run(state, true); }
void BM_BareFrame(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_BalloonLetterFrame);
BENCHMARK(BM_BareFrame);
BENCHMARK_MAIN();
