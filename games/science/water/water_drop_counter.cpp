/*
 * Counts tagged drops entering a container's trigger, lifts the water sprite's object a step for
 * each, and reports to the lab controller once the count is reached.
 */
#include "games/science/water/water_drop_counter.h"

#include "app/log_facade.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "games/science/water/water_physics_controller.h"

#include <cmath>

void WaterDropCounter::Describe(engine::TypeBuilder<WaterDropCounter>& t) {
  t.Field("m_Tag", &WaterDropCounter::m_Tag);
  t.Field("yIndex", &WaterDropCounter::yIndex);
  t.Field("topCount", &WaterDropCounter::topCount);
  t.Field("counter", &WaterDropCounter::counter);
}

void WaterDropCounter::Start() {
  controller = engine::Ref<WaterPhysicsController>(engine::Object::FindObjectOfType<WaterPhysicsController>());
  engine::Transform* parent = transform().parent();
  // The water object is child 3, hence more than three children; without it drops still count but
  // nothing rises.
  if (parent != nullptr && parent->childCount() > 3) waterFill = engine::Ref<engine::GameObject>(&parent->GetChild(3)->gameObject());
  if (topCount < 1) engine::Debug::LogWarning(gameObject().Path() + ": WaterDropCounter needs a topCount of at least 1");
}

void WaterDropCounter::OnTriggerEnter2D(engine::Collider2D* other) {
  LOG::Log("Contact!");
  if (m_Tag.empty() || topCount < 1 || other == nullptr || !other->gameObject().CompareTag(m_Tag)) return;
  WaterPhysicsController* lab = controller.Get();
  engine::Transform* container = transform().parent();
  // The claim comes before the count, so a drop that enters again is turned away here. With no lab
  // or no parent the claim is skipped.
  if (lab != nullptr && container != nullptr && !lab->ClaimDrop(other->gameObject(), *container)) return;
  ++counter;
  if (engine::GameObject* fill = waterFill.Get()) {
    const engine::Vector3 at = fill->transform().position();
    // With yIndex = 2 and topCount = 50 each drop lifts the water 0.04; a negative yIndex lifts it
    // too.
    fill->transform().SetPosition({at.x, at.y + std::fabs(yIndex / static_cast<float>(topCount)), at.z});
  }
  if (counter >= topCount && lab != nullptr) lab->IsFull();
}
