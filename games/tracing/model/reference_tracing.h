#pragma once
// ReferenceTracing: the scene's line template and line width for every stroke. Start registers the first one as
// `instance`; a later one destroys its own object. OnDestroy clears `instance` when it is this component.
//
// Designer fields: linPrefab, width, shapesManager.
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "games/tracing/model/shapes_manager.h"

class ReferenceTracing : public engine::Behaviour {
  ENGINE_COMPONENT(ReferenceTracing, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<ReferenceTracing>& t);

  // The registered component, or nullptr.
  static ReferenceTracing* Instance() { return instance.Get(); }

  static inline engine::Ref<ReferenceTracing> instance;
  engine::Prefab linPrefab;
  float width = 0.0f;
  engine::Ref<ShapesManager> shapesManager;

 protected:
  void Start() override;
  void OnDestroy() override;
};
