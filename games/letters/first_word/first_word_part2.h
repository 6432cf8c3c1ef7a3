#pragma once
// FirstWordPart2: the second part of a first-word level. Each card goes onto its own target (cardRightPlace[i]);
// placing card i enables the collider of card i - 1, so the content decides which card is free first. The part
// ends, without a result, once every card is placed, and hides its object. Content with fewer targets than cards
// is logged once and the part stays idle.
//
// Designer fields: Cardsobj (each with a 2D collider), cardRightPlace, and the drag base's offsetX / offsetY.

#include "engine/fields.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

#include <vector>

class FirstWordPart2 : public DragHandler<FirstWordPart2>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(FirstWordPart2, DragHandler<FirstWordPart2>)

 public:
  static void Describe(engine::TypeBuilder<FirstWordPart2>& t);

  void EndGame() override;
  void NextDrag(int i) override;
  void StartGame() override;
  void InitLevel(LevelAssetPtr /*level*/) override {}

  std::vector<engine::Ref<engine::GameObject>> Cardsobj;
  std::vector<engine::Ref<engine::GameObject>> cardRightPlace;
  engine::Ref<Game::Asset::IPartialLevel> ipartial;

 protected:
  void Update() override;

 private:
  hints::WarnOnce warnings_;
  bool started_ = false;
  bool ended_ = false;
};
