/*
 * Pushes a ball once and sorts the edges of the ground it rolls on. The ball schedules its push by
 * method name and reacts to trigger contacts with the flag collider that the holder keeps.
 * Independently, the ground gathers point counts and x values from its edges on creation and lets
 * the friction rules choose among them.
 */
#include "games/science/friction/friction_lab.h"

#include "engine/log.h"
#include "engine/physics/rigidbody2d.h"
#include "games/science/friction/friction_rules.h"

#include <cstddef>

namespace {
constexpr float kImpulseDelay = 0.1f;
constexpr engine::Vector2 kImpulse{5.0f, 0.0f};
}  // namespace

void Dividur_FrictionLeraning_OnHandler::Describe(engine::TypeBuilder<Dividur_FrictionLeraning_OnHandler>& t) {
  t.Field("FlagCollider", &Dividur_FrictionLeraning_OnHandler::FlagCollider)
      .Field("groundSprite", &Dividur_FrictionLeraning_OnHandler::groundSprite)
      .Field("flagSprite", &Dividur_FrictionLeraning_OnHandler::flagSprite)
      .Field("ball", &Dividur_FrictionLeraning_OnHandler::ball)
      .Field("groundCollider", &Dividur_FrictionLeraning_OnHandler::groundCollider);
  t.Method("DesignGameGround", &Dividur_FrictionLeraning_OnHandler::DesignGameGround);
}

void Dividur_FrictionLearning_Ball::Describe(engine::TypeBuilder<Dividur_FrictionLearning_Ball>& t) {
  t.Field("dividur_FrictionLeraning_OnHandler", &Dividur_FrictionLearning_Ball::dividur_FrictionLeraning_OnHandler);
  // Start invokes this method by name, so this string and the one given to Invoke must stay the
  // same.
  t.Method("ImpulseBall", &Dividur_FrictionLearning_Ball::ImpulseBall);
}

void Dividur_FrictionLearning_Ball::Start() { Invoke("ImpulseBall", kImpulseDelay); }

void Dividur_FrictionLearning_Ball::ImpulseBall() {
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->AddForce(kImpulse, engine::ForceMode2D::Impulse);
}

void Dividur_FrictionLearning_Ball::OnTriggerEnter2D(engine::Collider2D* other) {
  const Dividur_FrictionLeraning_OnHandler* holder = dividur_FrictionLeraning_OnHandler.Get();
  // Compared by identity, so contacts with other colliders are ignored, as is each contact while
  // no holder is set.
  if (holder == nullptr || other == nullptr || other != holder->FlagCollider.Get()) return;
  if (auto* own = GetComponent<engine::Collider2D>()) own->SetIsTrigger(true);
  engine::Debug::Log("Detect Ball");
}

void Dividur_FrictionLeraning_Ground::Awake() {
  edgeColliders.clear();
  std::vector<int> counts;
  std::vector<std::vector<float>> xs;
  for (engine::EdgeCollider2D* edge : GetComponents<engine::EdgeCollider2D>()) {
    edgeColliders.emplace_back(edge);
    // counts, xs and edgeColliders grow together, so an index returned by either rule points at
    // the same edge in edgeColliders.
    counts.push_back(edge->pointCount());
    auto& row = xs.emplace_back();
    for (const engine::Vector2& point : edge->points()) row.push_back(point.x);
  }
  const int flag = science::friction::FlagEdgeIndex(counts);
  const int end = science::friction::EndEdgeIndex(xs);
  for (std::size_t i = 0; i < edgeColliders.size(); ++i) {
    const int index = static_cast<int>(i);
    // A result of -1 matches no index. The flag is tested first, so an edge chosen by both rules
    // becomes flagedge only and endedge is not assigned.
    if (index == flag) {
      flagedge = edgeColliders[i];
    } else if (index == end) {
      endedge = edgeColliders[i];
    } else {
      edgeColliders[i]->SetEnabled(false);
      startedge = edgeColliders[i];
    }
  }
}
