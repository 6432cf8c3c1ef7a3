/*
 * Passes the alien's reactions on to its animator and fades the speech bubble in a coroutine of
 * its own. Hide starts both at once, and neither waits for the other.
 */
#include "games/shapes/feed_the_aliens/dahan.h"

#include "engine/time.h"
#include "engine/transform.h"

void Dahan::Describe(engine::TypeBuilder<Dahan>& t) {
  t.Field("dialogBox", &Dahan::dialogBox);
  t.Field("animator", &Dahan::animator);
  t.Method("Hover", &Dahan::Hover);
  t.Method("NotHover", &Dahan::NotHover);
  t.Method("Reject", &Dahan::Reject);
  t.Method("Hide", &Dahan::Hide);
  t.Method("Not_Hide", &Dahan::Not_Hide);
}

void Dahan::Awake() { animator = engine::Ref<engine::Animator>(GetComponentInParent<engine::Animator>(true)); }

void Dahan::Hover() {
  if (engine::Animator* a = animator.Get()) a->SetBool("Hover", true);
}

void Dahan::NotHover() {
  if (engine::Animator* a = animator.Get()) a->SetBool("Hover", false);
}

void Dahan::Reject() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Reject");
}

void Dahan::Hide() {
  if (engine::Animator* a = animator.Get()) a->SetBool("Hide", true);
  // FadeBubble uses the bubble unchecked when it begins, so this test has to come first.
  if (dialogBox.Get() != nullptr) StartCoroutine(FadeBubble());
}

void Dahan::Not_Hide() {
  if (engine::Image* bubble = dialogBox.Get()) bubble->gameObject().SetActive(false);
  if (engine::Animator* a = animator.Get()) a->SetBool("Hide", false);
}

engine::Image* Dahan::Preview() const {
  engine::Image* bubble = dialogBox.Get();
  if (bubble == nullptr || bubble->transform().childCount() == 0) return nullptr;
  return bubble->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
}

namespace {
engine::Color Fade(engine::Color from, float f) {
  const engine::Color to{1.0f, 1.0f, 1.0f, 0.0f};
  return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
          from.a + (to.a - from.a) * f};
}
}  // namespace

engine::Routine Dahan::FadeBubble() {
  engine::Image* bubble = dialogBox.Get();
  // Scale and colours are captured once and every step blends from them; blending from the current
  // values would compound the fade.
  const engine::Vector3 scale = bubble->transform().localScale();
  const engine::Color bubbleColour = bubble->color();
  engine::Image* preview = Preview();
  const engine::Color previewColour = preview != nullptr ? preview->color() : engine::Color::white;
  float remaining = 1.0f;
  while (remaining > 0.0f) {
    // At 0.125 s a frame, f takes the values 0, 0.25, 0.5 and 0.75, and then the loop ends.
    const float f = 1.0f - remaining;
    // Bubble and preview are looked up anew each frame, since either may have gone during the
    // wait.
    if (engine::Image* b = dialogBox.Get()) {
      b->transform().SetLocalScale(engine::Vector3::LerpUnclamped(scale, {0, 0, 0}, f));
      b->SetColor(Fade(bubbleColour, f));
    }
    if (engine::Image* p = Preview()) p->SetColor(Fade(previewColour, f));
    remaining -= 2.0f * engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}
