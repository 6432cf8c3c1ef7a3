/*
 * Ties the end of a content package's use to its object's destruction; the level controller passes
 * unwanted arrivals through the same null-tolerant release function.
 */
#include "gamekit/level/destroy_asset.h"

#include "engine/content/content_system.h"
#include "engine/world.h"

namespace Game::Asset {

void ReleaseContentInstance(engine::GameObject* instance) {
  engine::World* world = engine::World::Current();
  if (world == nullptr || instance == nullptr) return;
  if (auto* content = world->FindService<engine::ContentSystem>()) content->ReleaseInstance(instance);
}

void DestroyAsset::OnDestroy() { ReleaseContentInstance(&gameObject()); }

}  // namespace Game::Asset
