/*
 * Runs the idle hint for one group and gives bounds-checked access to its objects. Init starts an
 * idle clock, Update restarts it on touches and, once it runs out, launches Help_Hand again and
 * again, each run moving the hand by one frame's step. The flag finishedCoroutin keeps two runs
 * from overlapping, and helpingHandIndex carries the progress from one run to the next. Stop ends
 * the polling and hides the hand.
 */
#include "games/tracing/dragonfly/container.h"

#include <cstddef>

#include "engine/game_object.h"
#include "engine/physics/physics2d.h"
#include "engine/time.h"

void Container::Describe(engine::TypeBuilder<Container>& t) {
  using C = Container;
  t.Field("isRunning", &C::isRunning);
  t.Field("sanjaGhaks", &C::sanjaGhaks);
  t.Field("sanjaghaksCollider", &C::sanjaghaksCollider);
  t.Field("grasses", &C::grasses);
  t.Field("helpingHand", &C::helpingHand);
  t.Field("helpingHandImage", &C::helpingHandImage);
  t.Field("showHelpAfterSeconds", &C::showHelpAfterSeconds);
  t.Field("helpingHandSpeed", &C::helpingHandSpeed);
  t.Field("howLongNotClicked", &C::howLongNotClicked);
  t.Field("helpingHandIndex", &C::helpingHandIndex);
  t.Field("finishedCoroutin", &C::finishedCoroutin);
  t.Field("mistakeCollider", &C::mistakeCollider);
  t.Method("Init", &C::Init);
  t.Method("Stop", &C::Stop);
}

engine::GameObject* Container::Dragonfly(int i) const {
  return i >= 0 && i < Count() ? sanjaGhaks[static_cast<std::size_t>(i)].Get() : nullptr;
}

// Checked against its own list, not Count(), so a group with fewer grasses than dragonflies yields
// null for the rest.
engine::GameObject* Container::Grass(int i) const {
  return i >= 0 && i < static_cast<int>(grasses.size()) ? grasses[static_cast<std::size_t>(i)].Get() : nullptr;
}

void Container::Start() {
  engine::GameObject* hand = engine::GameObject::FindIncludingInactive("HelpingHand");
  helpingHand = engine::Ref<engine::GameObject>(hand);
  helpingHandImage = engine::Ref<engine::SpriteRenderer>(hand != nullptr ? hand->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr);
  sanjaghaksCollider.clear();
  // A missing dragonfly or collider still adds a null entry, so both lists keep the same indices.
  for (const auto& fly : sanjaGhaks) {
    sanjaghaksCollider.emplace_back(fly.Get() != nullptr ? fly.Get()->GetComponent<engine::BoxCollider2D>() : nullptr);
  }
}

// Starting the clock here means the hint delay counts from the group's start: with 4 s, Init at
// time 10 allows the hand from time 14.
void Container::Init() {
  howLongNotClicked = engine::Time::time();
  isRunning = true;
}

void Container::ShowHand(bool show) {
  if (engine::SpriteRenderer* image = helpingHandImage.Get()) image->SetEnabled(show);
}

void Container::Stop() {
  isRunning = false;
  ShowHand(false);
}

void Container::Update() {
  if (!isRunning) return;
  if (engine::Time::time() - howLongNotClicked < showHelpAfterSeconds) {
    ShowHand(false);
    // Any touch on a collider sends the hint back to the first dragonfly for its next appearance.
    helpingHandIndex = 0;
  } else if (finishedCoroutin) {
    if (Count() > 1) {
      finishedCoroutin = false;
      StartCoroutine(Help_Hand());
    } else if (engine::GameObject* only = Dragonfly(0); only != nullptr && helpingHand.Get() != nullptr) {
      ShowHand(true);
      const engine::Vector3 at = only->transform().position();
      helpingHand.Get()->transform().SetPosition({at.x, at.y, 0.0f});
    }
  }
  if (GetMouseButton()) {
    // A ray of zero length tests just the point under the pointer. It runs after the hint
    // decision, so a touch hides the hand on the following frame.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(GetMousePosition(), {0.0f, 0.0f}, 0.0f);
    if (hit.collider != nullptr) howLongNotClicked = engine::Time::time();
  }
}

engine::Routine Container::Help_Hand() {
  ShowHand(true);
  engine::GameObject* hand = helpingHand.Get();
  engine::GameObject* fly = Dragonfly(helpingHandIndex);
  if (hand != nullptr && fly != nullptr) {
    const engine::Vector3 goal = fly->transform().position();
    // The hand jumps to the first dragonfly instead of gliding back from the last; it therefore
    // counts as reached in this same run.
    if (helpingHandIndex == 0) hand->transform().SetPosition({goal.x, goal.y, 0.0f});
    const engine::Vector3 flat{goal.x, goal.y, 0.0f};
    hand->transform().SetPosition(engine::Vector3::MoveTowards(hand->transform().position(), flat,
                                                               helpingHandSpeed * engine::Time::deltaTime()));
    if ((hand->transform().position() - flat).magnitude() <= 0.00001f) {
      ++helpingHandIndex;
      if (helpingHandIndex >= Count()) {
        helpingHandIndex = 0;
        // With three dragonflies the index goes 0, 1, 2 and back to 0, then the hand rests for 2 s
        // on the last one. finishedCoroutin stays false during the rest, so Update starts no new
        // run.
        co_await engine::WaitForSeconds(2.0f);
      }
    }
  }
  finishedCoroutin = true;
  co_return;
}
