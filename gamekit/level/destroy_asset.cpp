#include "gamekit/level/destroy_asset.h"

#include "engine/content/content_system.h"
#include "engine/world.h"

namespace Game::Asset {

void DestroyAsset::OnDestroy() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  if (auto* content = world->FindService<engine::ContentSystem>()) content->ReleaseInstance(&gameObject());
}

}  // namespace Game::Asset
