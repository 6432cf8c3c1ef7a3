#pragma once
// Memorize_Onhandler_Part2: the drag-onto-place prototype, on the drag-to-place base. The scene holds pairs of
// objects: child k of `Objects` belongs on child k of `Places`. StartGame runs the base's set-up, takes the
// children into ObjectsArray and PlacesArray, shuffles both with the same swaps (forward, j in [i, count)), gives
// object i sprite ObjectsSpr[i] and place i sprite PlacesSpr[i], makes place i object i's only slot, and starts
// the drag input (isStarted). So the sprite pairs land on randomly chosen scene pairs, and only an object's own
// place takes it.
//
// A release runs the base's release (snap within offsetX / offsetY, lock); then, when the object picked last is
// locked, its place plays its animation's default clip (a later touch that picks nothing replays it). Placing the
// last object calls EndGame, which does nothing: unfinished as a level part, it never ends its part and counts
// nothing; InitLevel and NextDrag do nothing either.
//
// Designer data that cannot be dealt (Places or Objects missing, different child counts, fewer sprites than
// pairs, an empty sprite) is logged once; the drag input then never starts.
//
// Fields (after the base's): PlacesSpr, ObjectsSpr, Places, Objects, PlacesArray, ObjectsArray, isStarted.
// Entry points: StartGame, SetDragObjs, Reshuffle.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_protocol.h"

class Memorize_Onhandler_Part2 : public DragHandler<Memorize_Onhandler_Part2>,
                                 public IDragHandler,
                                 public IGameHandler {
  ENGINE_COMPONENT(Memorize_Onhandler_Part2, DragHandler<Memorize_Onhandler_Part2>)

 public:
  static void Describe(engine::TypeBuilder<Memorize_Onhandler_Part2>& t);

  void EndDrag(engine::Vector3 touchPos) override;
  void EndGame() override {}
  void NextDrag(int /*i*/) override {}
  void StartGame() override;
  void InitLevel(LevelAssetPtr /*data*/) override {}
  void SetDragObjs();
  // Shuffles PlacesArray and ObjectsArray with the same swaps (forward, j in [i, count)).
  void Reshuffle();

  std::vector<engine::SpriteRef> PlacesSpr;
  std::vector<engine::SpriteRef> ObjectsSpr;
  engine::Ref<engine::GameObject> Places;
  engine::Ref<engine::GameObject> Objects;
  std::vector<engine::Ref<engine::GameObject>> PlacesArray;
  std::vector<engine::Ref<engine::GameObject>> ObjectsArray;
  bool isStarted = false;

 protected:
  // The base's set-up runs from StartGame only.
  void Start() override {}
  void Update() override;

 private:
  bool CheckDesignerData() const;
  static std::vector<engine::Ref<engine::GameObject>> ChildrenOf(const engine::GameObject& parent);
};
