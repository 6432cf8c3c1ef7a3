/*
 * Forwards clicks to the game component and keeps no pick state of its own, while the cover's fade
 * runs beside it as a coroutine. Once isApllied is set, the circle takes no more clicks.
 */
#include "games/arcade/prototypes/memorize_part1_on_circle_click.h"

#include <string>

#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "games/arcade/prototypes/memorize_on_handler_part1.h"

void Memorize_Part1_OnCircleClick::Describe(engine::TypeBuilder<Memorize_Part1_OnCircleClick>& t) {
  t.Field("handle", &Memorize_Part1_OnCircleClick::handle);
  t.Field("isApllied", &Memorize_Part1_OnCircleClick::isApllied);
  t.Routine("visiblenone", &Memorize_Part1_OnCircleClick::visiblenone);
}

void Memorize_Part1_OnCircleClick::Start() {
  StartCoroutine(visiblenone());
  engine::Transform& t = transform();
  for (int c = 0; c < t.childCount(); ++c) {
    engine::GameObject& child = t.GetChild(c)->gameObject();
    // A substring test, so a picture still matches after the deal has renamed it to
    // "Identify*_<sprite name>".
    if (child.name().find("Identify") != std::string::npos || child.name().find("None") != std::string::npos) {
      child.SetActive(true);
    }
  }
}

engine::Routine Memorize_Part1_OnCircleClick::visiblenone() {
  engine::Transform* cover = transform().Find(std::string(Memorize_OnHandler_Part1::kCoverName));
  // Held as a Ref because the cover can be destroyed during a wait; the loop then ends.
  const engine::Ref<engine::CanvasGroup> group(cover != nullptr ? cover->GetComponent<engine::CanvasGroup>() : nullptr);
  // The opacity stops at 1, so the step goes on every 0.1 s for as long as the circle (and its cover) lives.
  while (group.Get() != nullptr && group->alpha() <= 1.0f) {
    group->SetAlpha(group->alpha() + kFadeStep);
    co_await engine::WaitForSeconds(kFadeSeconds);
  }
}

void Memorize_Part1_OnCircleClick::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (isApllied) return;
  if (Memorize_OnHandler_Part1* game = handle.Get()) game->setMeForIdentify(&gameObject());
}
