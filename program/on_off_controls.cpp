/*
 * Finds each start screen's tick object, takes its parent as the box, and reports the pair with
 * the screen's current acceptance flag; screens lacking either object are skipped.
 */
#include "program/on_off_controls.h"

#include "account/start/get_ui_data.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"

void OnOffControlsOfPlay(std::vector<engine::driver::OnOffControl>& out) {
  for (const Main::Data::GetUiData* screen : engine::Object::FindObjectsOfType<Main::Data::GetUiData>()) {
    const engine::GameObject* tick = screen->ruleTikeObj.Get();
    if (tick == nullptr || tick->transform().parent() == nullptr) continue;
    // The tick sits in the box a parent taps.
    out.push_back({&tick->transform().parent()->gameObject(), tick, screen->isAcceptRules});
  }
}
