#pragma once
// Container: one group of dragonflies of a dragonfly step: its dragonflies in drawing order, one grass per
// dragonfly, its way (`mistakeCollider`), and the idle hint hand ("HelpingHand") that glides through the group
// after 4 s without a touch on any collider.
//
// Designer fields: isRunning, sanjaGhaks, sanjaghaksCollider, grasses, helpingHand, helpingHandImage,
// showHelpAfterSeconds, helpingHandSpeed, howLongNotClicked, helpingHandIndex, finishedCoroutin, mistakeCollider.
// Entry points by name: Init, Stop.
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "gamekit/touch_manager.h"

class Container : public Game::Asset::TouchManager {
  ENGINE_COMPONENT(Container, Game::Asset::TouchManager)

 public:
  static void Describe(engine::TypeBuilder<Container>& t);

  static constexpr float kShowHelpAfterSeconds = 4.0f;
  static constexpr float kHelpingHandSpeed = 1.0f;

  void Init();
  void Stop();
  engine::Routine Help_Hand();
  int Count() const { return static_cast<int>(sanjaGhaks.size()); }
  engine::GameObject* Dragonfly(int i) const;
  engine::GameObject* Grass(int i) const;

  bool isRunning = false;
  std::vector<engine::Ref<engine::GameObject>> sanjaGhaks;
  std::vector<engine::Ref<engine::BoxCollider2D>> sanjaghaksCollider;
  std::vector<engine::Ref<engine::GameObject>> grasses;
  engine::Ref<engine::GameObject> helpingHand;
  engine::Ref<engine::SpriteRenderer> helpingHandImage;
  float showHelpAfterSeconds = kShowHelpAfterSeconds;
  float helpingHandSpeed = kHelpingHandSpeed;
  float howLongNotClicked = 0.0f;
  int helpingHandIndex = 0;
  bool finishedCoroutin = true;
  engine::Ref<engine::Collider2D> mistakeCollider;

 protected:
  void Start() override;  // its own start: the touch tests use the mouse branch
  void Update() override;

 private:
  void ShowHand(bool show);
};
