#pragma once
// FirstWordPart1: the first part of a first-word level. Nine picture cards lie in the content's places; they trade
// places at the start (a mixed order), get shuffled pictures (each card's picture also on target place k), and
// every card may be dragged onto any of the first three target places. The part ends, without a result, when the
// drag base has counted nine placements; its object is then hidden. Drags run only while `isStarted` (content).
//
// At the first update the part takes its level part and hands spriteCards to a Common on its parent, if any (the
// drag base's own first-update step is run by StartGame instead). Content with fewer than nine cards, places,
// pictures or place records is logged once and the part stays idle.
//
// Designer fields: isStarted, CardsPlace, cardsObj, spriteCards, and the drag base's dragObjects, rightPlaces,
// AllowToRemovedRightPlace, offsetX / offsetY. Cards need a 2D collider to be picked.

#include "engine/assets/sprite.h"
#include "engine/fields.h"
#include "engine/math/vector3.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/hints/warn_once.h"
#include "gamekit/level/level_protocol.h"

#include <vector>

class FirstWordPart1 : public DragHandler<FirstWordPart1>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(FirstWordPart1, DragHandler<FirstWordPart1>)

 public:
  static void Describe(engine::TypeBuilder<FirstWordPart1>& t);

  void EndGame() override;
  void NextDrag(int i) override;
  void StartGame() override;
  void InitLevel(LevelAssetPtr /*level*/) override {}

  bool isStarted = false;
  std::vector<engine::Ref<engine::GameObject>> CardsPlace;
  std::vector<engine::Ref<engine::GameObject>> cardsObj;
  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::vector<engine::SpriteRef> spriteCards;
  std::vector<int> randomselect;
  std::vector<int> rndomtemp;
  std::vector<engine::Vector3> pos = std::vector<engine::Vector3>(9);

  // The drag base's state (for tests and tools); the content sets the slot removal.
  int placedCount() const { return counter; }
  using DragHandlerBase::AllowToRemovedRightPlace;
  using DragHandlerBase::dragObjects;
  using DragHandlerBase::rightPlaces;

 protected:
  void Start() override;
  void Update() override;

 private:
  hints::WarnOnce warnings_;
  bool ended_ = false;
};
