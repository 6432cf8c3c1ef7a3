#pragma once
// HoseController: the hose of the water-pouring lab, on an object with a WaterDropSpawner2D and a 2D box collider.
// A press on the collider clears the spawner's break flag and starts the pour; the release sets the flag. While
// held, the hose follows the pointer's sideways movement at one world unit per 100 screen pixels; it never moves
// vertically. No designer fields.
#include "engine/behaviour.h"
#include "engine/physics/water_drop_spawner2d.h"

#include <optional>

class HoseController : public engine::Behaviour {
  ENGINE_COMPONENT(HoseController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<HoseController>& /*t*/) {}

  bool held() const { return lastMousePoint.has_value(); }

 protected:
  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  static float PointerScreenX();

  std::optional<float> lastMousePoint;
  engine::Ref<engine::WaterDropSpawner2D> controller;
};
