#pragma once
// WaterDropCounter: on a container's trigger. Each collider tagged m_Tag that enters raises the container's water
// level (the counter's parent's child 3) by |yIndex / topCount|; from the topCount-th drop on it tells the lab
// controller the container is full. An empty m_Tag counts nothing; a topCount below 1 is logged at start and
// counts nothing. A drop counts once, in the first container it enters (WaterPhysicsController::ClaimDrop).
#include "engine/behaviour.h"

#include <string>

class WaterPhysicsController;

class WaterDropCounter : public engine::Behaviour {
  ENGINE_COMPONENT(WaterDropCounter, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<WaterDropCounter>& t);

  std::string m_Tag;
  float yIndex = 0.0f;
  int topCount = 0;
  int counter = 0;
  engine::Ref<engine::GameObject> waterFill;

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Ref<WaterPhysicsController> controller;
};
