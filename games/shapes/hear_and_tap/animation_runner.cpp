/*
 * Keeps the scenery's moving parts in step: one coroutine feeds boxes in, while the two result
 * methods start or stop gears, boxes, lights and line together. MakeBox links them, since
 * SetRunning writes it and the coroutine polls it on each pass. Start takes the animator and the
 * game, so HoldsInput and SetScoreBoard depend on it having run.
 */
#include "games/shapes/hear_and_tap/animation_runner.h"

#include <algorithm>
#include <cstddef>

#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "games/shapes/hear_and_tap/shapes_game_select_part1.h"

void AnimationRunner::Describe(engine::TypeBuilder<AnimationRunner>& t) {
  using Self = AnimationRunner;
  t.Field("line", &Self::line);
  t.Field("redLight", &Self::redLight);
  t.Field("greenLight", &Self::greenLight);
  t.Field("gears", &Self::gears);
  t.Field("boxesPlace", &Self::boxesPlace);
  t.Field("Boxes", &Self::Boxes);
  t.Field("boxSprites", &Self::boxSprites);
  t.Field("boxPrefab", &Self::boxPrefab);
  t.Field("animator", &Self::animator);
  t.Field("pass", &Self::pass);
  t.Field("MakeBox", &Self::MakeBox);
  t.Method("CorrectAnimations", &Self::CorrectAnimations);
  t.Method("InCorrectAnimations", &Self::InCorrectAnimations);
  t.Method("SetScoreBoard", &Self::SetScoreBoard);
}

void AnimationRunner::Start() {
  // The routine is started here alone, so an object whose MakeBox is clear at this point gets no
  // boxes even if CorrectAnimations sets it later.
  if (MakeBox) StartCoroutine(MakeBoxes());
  animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  pass = engine::Ref<ShapesGameSelectPart1>(engine::Object::FindObjectOfType<ShapesGameSelectPart1>());
}

// The loop keeps its 10 s beat while MakeBox is clear rather than ending. Cleared 3 s after a box
// and set again at 12 s, it skips the pass at 10 s and adds the next box at 20 s.
engine::Routine AnimationRunner::MakeBoxes() {
  for (;;) {
    if (MakeBox) AddBox();
    co_await engine::WaitForSeconds(kBoxGap);
  }
}

void AnimationRunner::AddBox() {
  if (!boxPrefab || boxesPlace.Get() == nullptr) {
    if (!warnedNoBox_) {
      engine::Debug::LogWarning(gameObject().Path() + ": AnimationRunner has no box template or box place; no boxes");
      warnedNoBox_ = true;
    }
    return;
  }
  // Pruning on each add keeps Boxes from growing for the life of the scene, as boxes destroy
  // themselves without telling this list.
  std::erase_if(Boxes, [](const engine::Ref<BoxScript>& box) { return box.Get() == nullptr; });
  engine::GameObject* copy = engine::Instantiate(boxPrefab, boxesPlace.Get());
  if (copy == nullptr) return;
  if (auto* image = copy->GetComponent<engine::Image>(); image != nullptr && !boxSprites.empty()) {
    image->SetSprite(
        boxSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(boxSprites.size())))]);
  }
  // A copy without a BoxScript still appears but does not join the list, so SetRunning cannot stop
  // it.
  if (auto* box = copy->GetComponent<BoxScript>()) Boxes.emplace_back(box);
}

void AnimationRunner::SetLights(bool correct) {
  if (engine::Image* green = greenLight.Get()) green->gameObject().SetActive(correct);
  if (engine::Image* red = redLight.Get()) red->gameObject().SetActive(!correct);
}

void AnimationRunner::SetRunning(bool running) {
  for (const engine::Ref<Gear>& gear : gears) {
    if (Gear* g = gear.Get()) g->isRunning = running;
  }
  MakeBox = running;
  // Entries may refer to boxes already destroyed since the last AddBox, hence the check on each.
  for (const engine::Ref<BoxScript>& box : Boxes) {
    if (BoxScript* b = box.Get()) b->isRunning = running;
  }
}

void AnimationRunner::CorrectAnimations() {
  SetRunning(true);
  SetLights(true);
  if (LineMaker* l = line.Get()) l->HideLine();
}

void AnimationRunner::InCorrectAnimations() {
  SetRunning(false);
  SetLights(false);
  if (LineMaker* l = line.Get()) l->MakeLine();
}

void AnimationRunner::SetScoreBoard() {
  if (ShapesGameSelectPart1* game = pass.Get()) game->setScoreBoardSprite();
}

bool AnimationRunner::HoldsInput() const {
  const engine::Animator* a = animator.Get();
  if (a == nullptr) return false;
  const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
  return state.IsName("SceneAnimation") || state.IsName("CorrectAnimation");
}
