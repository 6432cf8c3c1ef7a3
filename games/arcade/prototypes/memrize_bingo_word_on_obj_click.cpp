/*
 * Spreads hiding a card over several frames: PlayHide starts the clip and raises hiding_, Update
 * waits for the clip to end, and HideObjects switches the object off. The cards share the round
 * through the button's TargetSpr, which is emptied on a hit.
 */
#include "games/arcade/prototypes/memrize_bingo_word_on_obj_click.h"

#include "engine/rendering/animation.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "games/arcade/prototypes/memorize_bingo_word_bisim_click.h"

void Memrize_Bingo_Word_On_Obj_Click::Describe(engine::TypeBuilder<Memrize_Bingo_Word_On_Obj_Click>& t) {
  t.Field("BtnScript", &Memrize_Bingo_Word_On_Obj_Click::BtnScript);
  t.Field("PlaceObjects", &Memrize_Bingo_Word_On_Obj_Click::PlaceObjects);
  t.Method("HideObjects", &Memrize_Bingo_Word_On_Obj_Click::HideObjects);
}

void Memrize_Bingo_Word_On_Obj_Click::OnMouseUp() {
  Memorize_Bingo_Word_Bisim_Click* button = BtnScript.Get();
  const auto* look = GetComponent<engine::SpriteRenderer>();
  // An empty target never matches, not even a card whose renderer has no sprite.
  const bool isTarget = button != nullptr && button->TargetSpr != nullptr && look != nullptr &&
                        look->sprite() == button->TargetSpr;
  if (!isTarget || PlaceObjects.Get() == nullptr) {
    if (isTarget) button->TargetSpr = nullptr;
    PlayHide();
    return;
  }
  button->TargetSpr = nullptr;
  engine::Transform& cards = PlaceObjects->transform();
  for (int i = 0; i < cards.childCount(); ++i) {
    if (auto* card = cards.GetChild(i)->GetComponent<Memrize_Bingo_Word_On_Obj_Click>()) card->PlayHide();
  }
}

void Memrize_Bingo_Word_On_Obj_Click::PlayHide() {
  // An inactive card must not get hiding_, or it would switch itself off soon after being shown
  // again.
  if (!gameObject().activeInHierarchy()) return;
  if (auto* animation = GetComponent<engine::Animation>()) animation->Play("Hide");
  hiding_ = true;
}

void Memrize_Bingo_Word_On_Obj_Click::Update() {
  if (!hiding_) return;
  const auto* animation = GetComponent<engine::Animation>();
  if (animation != nullptr && animation->IsPlaying("Hide")) return;
  HideObjects();
}

// Drops a pending hide when something else disables the card midway, so its next showing starts
// fresh.
void Memrize_Bingo_Word_On_Obj_Click::OnDisable() { hiding_ = false; }

void Memrize_Bingo_Word_On_Obj_Click::HideObjects() {
  hiding_ = false;
  gameObject().SetActive(false);
}
