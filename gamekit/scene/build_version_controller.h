#pragma once
// BuildVersionController: the build-store marker of the start scene.
//
// - Awake (when the component is made on an active object, or at its object's first activation): sets
//   BuildVersionMiddleware::isRecive and copies `storeId` into BuildVersionMiddleware::storeId.
//
// Designer fields: storeId (int, default 0). No entry points.

#include "engine/behaviour.h"

class BuildVersionController : public engine::Behaviour {
  ENGINE_COMPONENT(BuildVersionController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<BuildVersionController>& t);

  int storeId = 0;

 protected:
  void Awake() override;
};
