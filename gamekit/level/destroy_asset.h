#pragma once
// Game::Asset::DestroyAsset: releases a content-package instance when its object is destroyed. Put on the root of
// every level and level part; an object that the content system did not instantiate (or a child of an instance)
// is left alone. No fields.

#include "engine/behaviour.h"

namespace Game::Asset {

class DestroyAsset : public engine::Behaviour {
  ENGINE_COMPONENT(DestroyAsset, engine::Behaviour)

 protected:
  void OnDestroy() override;
};

}  // namespace Game::Asset
