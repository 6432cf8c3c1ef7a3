/*
 * Redraws the decoration at each call: hiding the holders first removes the earlier choice, and
 * the same one may be drawn again.
 */
#include "games/tracing/records/play_space_path.h"

#include "engine/random.h"

#include <cstddef>

void PlaySpacePath::Describe(engine::TypeBuilder<PlaySpacePath>& t) {
  t.Field("info", &PlaySpacePath::info);
  t.Field("objectHolders", &PlaySpacePath::objectHolders);
  t.Method("Update_PlaySpace", &PlaySpacePath::Update_PlaySpace);
}

void PlaySpacePath::Update_PlaySpace() {
  for (const auto& holder : objectHolders) {
    if (engine::GameObject* go = holder.Get()) go->SetActive(false);
  }
  if (objectHolders.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(objectHolders.size()));
  // An empty slot can be drawn too, and then no holder is shown.
  if (engine::GameObject* go = objectHolders[static_cast<std::size_t>(pick)].Get()) go->SetActive(true);
}
