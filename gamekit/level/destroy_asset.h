#pragma once
// Game::Asset::DestroyAsset: releases a content-package instance when its object is destroyed. Put on the root of
// every level and level part; an object that the content system did not instantiate (or a child of an instance)
// is left alone. No fields.

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

namespace Game::Asset {

// Releases `instance` through the current world's content system (destroying it and ending its package use) when
// the system made it; anything else, or no world or content system, is left alone.
void ReleaseContentInstance(engine::GameObject* instance);

class DestroyAsset : public engine::Behaviour {
  ENGINE_COMPONENT(DestroyAsset, engine::Behaviour)

 protected:
  void OnDestroy() override;
};

}  // namespace Game::Asset
