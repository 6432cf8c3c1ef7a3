#pragma once
// The drag-to-place base of the drag games. A game derives from DragHandler<Game> and implements IDragHandler:
//
//   class Puzzle : public DragHandler<Puzzle>, public IDragHandler, public IGameHandler {
//     ENGINE_COMPONENT(Puzzle, DragHandler<Puzzle>)
//     void Update() override { if (playing) DragHandler::Update(); }   // the base frame step, gated by the game
//     ...
//   };
//
// Calling order: the game fills dragObjects and rightPlaces (one RightPlace per piece, or none at all) or leaves
// them to the designer, stores itself in `drags` and calls the set-up step (Start(); it also runs when the
// component is first updated), then StartDrag(). The frame step (Update()) runs the touch reader once; the reader
// calls BeginDrag / MoveDrag / EndDrag. After each placement the base calls NextDrag(i), and at the end of every
// release while counter >= the number of pieces, EndGame(). A game with several rounds refills its arrays and calls
// StartDrag() again (counter, isBegin, selectedIndex and the RightPlace records are the game's to reset).
//
// BeginDrag(p): the unlocked piece whose collider is, of those under p, the one drawn on top (PieceIndexAt) is
// picked and moved to p + (transferX, transferY) at z 0. MoveDrag(p): the picked piece follows while isBegin.
// EndDrag: every unlocked piece is tested at its current position against each free slot of its list (inclusive
// tolerance offsetX / offsetY; with oneOnASlot a slot another placed piece holds is not free); a hit moves it onto
// the slot, disables its collider, locks it, records the slot, strikes the slot from the other pieces' lists when
// AllowToRemovedRightPlace, raises counter and calls NextDrag(i). CancelDrag(p): the same for the touched piece
// only (NextDrag before the lock and the count).
//
// Safety rules: a piece without a collider (or a missing piece) keeps an empty collider entry that never matches,
// not even empty space; pieces or slots destroyed since StartDrag are skipped; CancelDrag places a piece at most
// once; arrays shorter than dragObjects (bad designer data) are read with checked indexes.
//
// Designer fields: dragObjects, rightPlaces, offsetX, offsetY (0..5, default 0.5), transferX (-1.5..0),
// transferY (0..1.5), AllowToRemovedRightPlace. Main thread only.

#include "engine/behaviour.h"
#include "engine/physics/collider2d.h"
#include "gamekit/drag/drag_interfaces.h"
#include "gamekit/drag/drag_scr.h"
#include "gamekit/drag/right_place.h"

#include <memory>
#include <vector>

class DragHandlerBase : public engine::Behaviour, public IDragScr {
  ENGINE_COMPONENT_NAMED(DragHandlerBase, engine::Behaviour, "DragHandler")

 public:
  static void Describe(engine::TypeBuilder<DragHandlerBase>& t);

  // Builds the collider and lock tables for the current pieces ("Started" goes to the log facade).
  void StartDrag();
  void Reset() {}

  void BeginDrag(engine::Vector3 touchPos) override;
  void MoveDrag(engine::Vector3 touchPos) override;
  void EndDrag(engine::Vector3 touchPos) override;
  void CancelDrag(engine::Vector3 touchPos) override;

  // The pieces a child can drag now (the driver's check-screen): unlocked, with their collider active and enabled,
  // taken by the game (TakesPiece), while the game takes touches (its frame step ran the touch reader this frame).
  // None while the game still holds the reader back, as it does while its pieces ride or walk in.
  void DraggablePieces(std::vector<engine::GameObject*>& out) const;
  // The piece a touch at the screen point takes now: what BeginDrag picks at the main camera's world point there,
  // in the active game whose reader runs (nullptr: none). The driver's check-screen asks it for the pieces above.
  static engine::GameObject* PickedAt(engine::Vector2 screen);
  // The index of the piece BeginDrag takes at the world point (-1: none).
  int PieceIndexAt(engine::Vector3 touchPos) const;

 protected:
  // The set-up step: a new touch reader for this component, and `drags` as the callback.
  void Start() override;
  // The frame step: runs the touch reader once.
  void Update() override;

  // The game as its callback (DragHandler<T> returns `drags`).
  virtual IDragHandler* DragsAsHandler() const = 0;
  // Whether a touch on piece i picks it up now (BeginDrag passes over the others); a game that refuses some pieces
  // (one taken at a time) says so.
  virtual bool TakesPiece(std::size_t /*i*/) const { return true; }

  std::vector<engine::Ref<engine::GameObject>> dragObjects;  // the pieces
  std::vector<engine::Ref<engine::Collider2D>> colliders;    // one per piece (empty entry: none)
  std::vector<RightPlace> rightPlaces;                       // the slots of each piece, or none at all
  std::vector<bool> locked;                                  // one per piece: placed
  float offsetX = 0.5f;
  float offsetY = 0.5f;
  float transferX = 0.0f;
  float transferY = 0.0f;
  bool isBegin = false;
  bool AllowToRemovedRightPlace = false;
  int counter = 0;
  int selectedIndex = 0;
  // Set by a game whose slots each hold one piece although pieces share them (a repeated letter's places): a slot
  // a placed piece holds takes no other, whether or not AllowToRemovedRightPlace struck it from the lists.
  bool oneOnASlot = false;

 private:
  engine::GameObject* Piece(std::size_t i) const;
  bool IsLocked(std::size_t i) const { return i < locked.size() && locked[i]; }
  // Of the colliders under the world point, the one whose object (with its children) draws on top there; ties
  // (and objects that draw nothing there) by the 2D point query's pick.
  static const engine::Collider2D* DrawnOnTopAt(engine::Vector3 touchPos);
  // The piece's collider entry is the collider under the point, or that collider belongs to what the piece carries
  // (an object under the piece that is no piece itself, such as the water a container holds): a touch on it is a
  // touch on the piece. An empty entry never matches.
  bool IsTouched(std::size_t i, const engine::Collider2D* underTouch) const;
  bool WithinTolerance(const engine::GameObject& piece, const engine::GameObject& slot) const;
  // Whether a placed piece holds the slot.
  bool SlotTaken(const engine::GameObject* slot) const;
  // Moves the piece onto the slot and disables its collider.
  void PutOnSlot(std::size_t i, engine::GameObject& piece, const engine::GameObject& slot);
  void StrikeFromOtherLists(std::size_t i, const engine::Ref<engine::GameObject>& slot);
  void EndGameWhenAllPlaced();

  IDragHandler* idragHandler = nullptr;
  std::unique_ptr<DragScr> drag;
  int readerFrame_ = -1;  // the frame whose step last ran the touch reader
};

template <class T>
class DragHandler : public DragHandlerBase {
 protected:
  IDragHandler* DragsAsHandler() const override { return dynamic_cast<IDragHandler*>(drags.Get()); }

  engine::Ref<T> drags;  // the game itself, stored by the game before the set-up step
};
