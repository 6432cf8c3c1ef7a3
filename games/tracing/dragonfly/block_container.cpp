/*
 * Runs one step of a dragonfly tracing game: the pointer is dragged through groups of dragonflies
 * in order, and each one reached extends the group's line and hides its grass. Awake and Start
 * prepare the scene links, the hint and the marker colours; Update then polls the pointer. Reach
 * advances traceIndex, CompleteGroup advances ContainerIndex, and SpawnBlocks puts the group back
 * to its start when the pointer leaves the way or is released. After the last group, Update clears
 * the dragonflies away and asks Instancer for the next step.
 */
#include "games/tracing/dragonfly/block_container.h"

#include <cstddef>

#include "app/log_facade.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/rendering/line_renderer.h"
#include "gamekit/audio_manager.h"
#include "games/tracing/dragonfly/camera_movement.h"
#include "games/tracing/dragonfly/instancer.h"
#include "games/tracing/dragonfly/sanjaghak.h"

namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The marker is the sprite on the third child, so a dragonfly needs at least three children;
// otherwise the result is null and callers skip it.
engine::SpriteRenderer* Marker(engine::GameObject* fly) {
  if (fly == nullptr || fly->transform().childCount() <= 2) return nullptr;
  return fly->transform().GetChild(2)->GetComponent<engine::SpriteRenderer>();
}

void PlayOn(engine::GameObject* fly) {
  if (auto* dragonfly = fly != nullptr ? fly->GetComponent<Sanjaghak>() : nullptr) dragonfly->Play_Animation();
}
}  // namespace

void BlockContainer::Describe(engine::TypeBuilder<BlockContainer>& t) {
  using C = BlockContainer;
  t.Field("containers", &C::containers);
  t.Field("hand", &C::hand);
  t.Field("particle", &C::particle);
  t.Field("linePrefab", &C::linePrefab);
  t.Field("handImage", &C::handImage);
  t.Field("traceIndex", &C::traceIndex);
  t.Field("ContainerIndex", &C::ContainerIndex);
  t.Field("PartCompleted", &C::PartCompleted);
  t.Field("pass", &C::pass);
  t.Field("cameraMove", &C::cameraMove);
  t.Field("ignoreInput", &C::ignoreInput);
  t.Field("shouldCollectSanjaghaks", &C::shouldCollectSanjaghaks);
  t.Field("lines", &C::lines);
  t.Field("inWay", &C::inWay);
  t.Field("vertexConut", &C::vertexConut);
  t.Method("IgnoreInput", &C::IgnoreInput);
  t.Method("Mistake", &C::Mistake);
  t.Method("Play_Tashvigh", &C::Play_Tashvigh);
  t.Method("Reset_SanjaghaksSprite", &C::Reset_SanjaghaksSprite);
}

// Null for an index outside the list. A non-null group for ContainerIndex therefore also proves
// that the index fits lines, which Awake sizes to match containers.
Container* BlockContainer::Group(int i) const {
  return i >= 0 && i < static_cast<int>(containers.size()) ? containers[static_cast<std::size_t>(i)].Get() : nullptr;
}

void BlockContainer::Awake() {
  engine::GameObject* found = engine::GameObject::FindIncludingInactive("Hand");
  hand = engine::Ref<engine::GameObject>(found);
  handImage = engine::Ref<engine::SpriteRenderer>(found != nullptr ? found->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr);
  pass = engine::Ref<Instancer>(engine::Object::FindObjectOfType<Instancer>());
  cameraMove = engine::Ref<CameraMovement>(engine::Object::FindObjectOfType<CameraMovement>());
  if (Container* group = Group(ContainerIndex)) currentCoroutin = StartCoroutine(Sanjaghak_Help(group->sanjaGhaks));
  // One empty slot per group; Reach fills a slot when the first dragonfly of that group is
  // touched.
  lines.assign(containers.size(), engine::Ref<Line>());
  if (Container* group = Group(ContainerIndex)) group->Init();
}

// Neighbouring groups share a colour where they meet: with colours A, B, C the first group runs
// from A to B and the second from B to C. A skipped group uses up no colour. In a group of one
// dragonfly the second SetColor wins, so its marker shows the end colour.
void BlockContainer::Start() {
  if (Container* group = Group(ContainerIndex)) PlayOn(group->Dragonfly(0));
  engine::Color a = GenerateColor();
  engine::Color b = GenerateColor();
  for (const auto& ref : containers) {
    Container* group = ref.Get();
    if (group == nullptr || group->Count() == 0) continue;
    engine::SpriteRenderer* first = Marker(group->Dragonfly(0));
    if (first == nullptr) continue;
    first->SetColor(a);
    if (engine::SpriteRenderer* last = Marker(group->Dragonfly(group->Count() - 1))) last->SetColor(b);
    a = b;
    b = GenerateColor();
  }
}

engine::Color BlockContainer::GenerateColor() {
  return {engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f), 1.0f};
}

// Blocking input also hides the hand image; unblocking lifts the gate and leaves the image as it
// is.
void BlockContainer::IgnoreInput(bool inp) {
  if (inp) {
    if (engine::SpriteRenderer* image = handImage.Get()) image->SetEnabled(false);
    ignoreInput = true;
  } else {
    ignoreInput = false;
  }
}

void BlockContainer::Play_Tashvigh() {
  auto* audio = Game::Asset::AudioManager::Instance();
  const Instancer* game = pass.Get();
  if (audio == nullptr || game == nullptr || game->tashvighs == nullptr || game->tashvighs->Length() == 0) return;
  audio->PlayDialogue(game->tashvighs->GetRandomAudioClip(), false, false);
}

// With mines set it works on the group before the current one, for use after ContainerIndex has
// moved on. The exact comparison with red picks out markers the hint was stopped on, so the random
// colours of the end markers survive.
void BlockContainer::Reset_SanjaghaksSprite(bool mines) {
  Container* group = Group(mines ? ContainerIndex - 1 : ContainerIndex);
  if (group == nullptr) return;
  for (int i = 0; i < group->Count(); ++i) {
    engine::SpriteRenderer* marker = Marker(group->Dragonfly(i));
    if (marker != nullptr && marker->color() == kRed) marker->SetColor(kWhite);
  }
}

void BlockContainer::Update() {
  // The finished step's dragonflies are collected before the input gate: a journey that pauses this step while they
  // fly must not keep the next step from being made.
  if (shouldCollectSanjaghaks) {
    const std::vector<Sanjaghak*> flies = engine::Object::FindObjectsOfType<Sanjaghak>();
    if (flies.empty()) {
      // Cleared before the call so that the next step is requested once and not on every following
      // frame.
      shouldCollectSanjaghaks = false;
      if (Instancer* game = pass.Get()) game->MakeInstance();
    } else {
      for (Sanjaghak* fly : flies) fly->MoveToDownScreen();
    }
    // No tracing happens while dragonflies are still being collected; each frame searches the
    // scene again until none is left.
    return;
  }
  if (ignoreInput) return;
  Container* group = Group(ContainerIndex);
  if (group == nullptr) return;
  if (GetMouseButton()) {
    const engine::Vector2 p = GetMousePosition();
    const engine::Collider2D* way = group->mistakeCollider.Get();
    // The collider covers the permitted way, despite its name. Leaving it counts once the pointer
    // has been inside, so a press that starts outside does not trigger a respawn.
    if (way != nullptr && way->OverlapPoint(p)) {
      inWay = true;
    } else if (inWay) {
      StartCoroutine(SpawnBlocks());
    }
    engine::GameObject* fly = group->Dragonfly(traceIndex);
    const engine::BoxCollider2D* box =
        traceIndex < static_cast<int>(group->sanjaghaksCollider.size()) ? group->sanjaghaksCollider[static_cast<std::size_t>(traceIndex)].Get() : nullptr;
    // Just the dragonfly at traceIndex is tested, which enforces the order: touching a later one
    // early has no effect.
    if (fly != nullptr && box != nullptr && box->OverlapPoint(p)) Reach(*group, *fly);
    if (traceIndex >= group->Count()) CompleteGroup(*group);
  } else if (GetMouseButtonUp() && inWay) {
    // Letting go midway resets the group like leaving the way does. Clearing inWay makes the next
    // drag enter the way afresh.
    StartCoroutine(SpawnBlocks());
    inWay = false;
  }
}

void BlockContainer::Reach(Container& group, engine::GameObject& fly) {
  const auto slot = static_cast<std::size_t>(ContainerIndex);
  // The line is made on the first touch and kept in its slot; after a mistake SpawnBlocks resets
  // that same line, so no second one is created for the group.
  if (lines[slot].Get() == nullptr && linePrefab) {
    engine::InstantiateParams params;
    if (engine::GameObject* made = engine::Instantiate(linePrefab, params)) {
      made->transform().SetParent(&group.transform(), true);
      if (Line* line = made->GetComponent<Line>()) {
        line->Reset();
        if (auto* renderer = made->GetComponent<engine::LineRenderer>()) renderer->SetNumCapVertices(vertexConut);
        lines[slot] = engine::Ref<Line>(line);
      }
    }
  }
  if (Line* line = lines[slot].Get()) {
    line->AddPoint(fly.transform().position());
    line->BezierInterpolate(0.3f);
  }
  // The inactive state is also the record of progress: SpawnBlocks restores exactly the grasses it
  // finds inactive.
  if (engine::GameObject* grass = group.Grass(traceIndex)) grass->SetActive(false);
  if (particle) {
    if (engine::GameObject* burst = engine::Instantiate(particle, &fly.transform())) {
      burst->transform().SetPosition(fly.transform().position());
      Destroy(burst, 2.0f);
    }
  }
  // Re-arms SpawnBlocks, which does nothing between the completion of a group and the first
  // dragonfly reached in the next.
  PartCompleted = false;
  PlayOn(&fly);
  ++traceIndex;
}

// With three groups, finishing index 0 or 1 moves on to the next one, while finishing index 2
// fails the test 3 < 3 and ends the whole step.
void BlockContainer::CompleteGroup(Container& group) {
  PartCompleted = true;
  traceIndex = 0;
  if (ContainerIndex + 1 < static_cast<int>(containers.size())) {
    group.Stop();
    ++ContainerIndex;
    Container* next = Group(ContainerIndex);
    if (next != nullptr) {
      PlayOn(next->Dragonfly(0));
      next->Init();
    }
    // The old hint must stop before the new one starts, or both would run and the old handle would
    // be lost. It may have been stopped while a marker was red, hence the reset; true is passed
    // because ContainerIndex has already been increased.
    if (currentCoroutin.IsRunning()) {
      StopCoroutine(currentCoroutin);
      Reset_SanjaghaksSprite(true);
    }
    if (next != nullptr) currentCoroutin = StartCoroutine(Sanjaghak_Help(next->sanjaGhaks));
    return;
  }
  Play_Tashvigh();
  LOG::Log("End of Container contents");
  for (const auto& line : lines) {
    if (const Line* drawn = line.Get()) {
      if (auto* animator = drawn->GetComponent<engine::Animator>()) animator->SetTrigger("Play");
    }
  }
  if (CameraMovement* camera = cameraMove.Get()) {
    camera->Camera_Fade_Out();
    camera->GotoNextPoint();
  }
  group.Stop();
  shouldCollectSanjaghaks = true;
  // Stopping the hint comes before the colour reset, so it cannot paint a marker red again.
  // ContainerIndex has not moved in this branch, hence false.
  StopAllCoroutines();
  Reset_SanjaghaksSprite(false);
  if (engine::SpriteRenderer* image = handImage.Get()) image->SetEnabled(false);
}

engine::Routine BlockContainer::SpawnBlocks() {
  // Leaving the way or letting go right after a group is finished is not a mistake.
  if (PartCompleted) co_return;
  Container* group = Group(ContainerIndex);
  if (group == nullptr) co_return;
  // Counted as a mistake if at least one dragonfly was reached, so this test has to come before
  // traceIndex is set to zero.
  if (traceIndex > 0) {
    if (Instancer* game = pass.Get()) game->Make_Mistake();
  }
  IgnoreInput(true);
  traceIndex = 0;
  if (Line* line = lines[static_cast<std::size_t>(ContainerIndex)].Get()) line->Reset();
  // Grass returns from the end of the group towards its start, 0.1 s apart, with input blocked
  // throughout. If 0 to 2 of five are hidden, 4 and 3 are skipped without a wait and 2, 1, 0
  // follow in about 0.3 s.
  for (int i = static_cast<int>(group->grasses.size()) - 1; i >= 0; --i) {
    engine::GameObject* grass = group->Grass(i);
    if (grass == nullptr || grass->activeSelf()) continue;
    grass->SetActive(true);
    if (auto* animator = grass->GetComponent<engine::Animator>()) animator->SetTrigger("Spawn");
    // The first dragonfly keeps its animation because it marks where to begin again.
    if (i != 0) {
      if (auto* fly = group->Dragonfly(i) != nullptr ? group->Dragonfly(i)->GetComponent<Sanjaghak>() : nullptr) fly->Stop_Animation();
    }
    co_await engine::WaitForSeconds(0.1f);
  }
  ignoreInput = false;
}

// The list is taken by value because the routine outlives the call that started it. It flashes the
// inner markers red in turn and leaves out both ends, which keep the colours set in Start. It runs
// until stopped from outside; a group of two has no inner marker and just waits.
engine::Routine BlockContainer::Sanjaghak_Help(std::vector<engine::Ref<engine::GameObject>> inp) {
  if (inp.size() == 1) co_return;
  while (true) {
    for (std::size_t i = 1; i + 1 < inp.size(); ++i) {
      engine::SpriteRenderer* marker = Marker(inp[i].Get());
      if (marker == nullptr) continue;
      marker->SetColor(kRed);
      co_await engine::WaitForSeconds(0.4f);
      marker->SetColor(kWhite);
    }
    co_await engine::WaitForSeconds(0.1f);
  }
}
