/*
 * Plays a drag-to-place round over parallel arrays: index i stands for the same piece in
 * dragObjects, colliders, rightPlaces and locked. StartDrag builds the collider and lock tables
 * that the later steps read, so no piece can be picked before it has run. The frame step runs the
 * reader, whose calls come back to BeginDrag, MoveDrag and EndDrag on this same object. Picking
 * goes by what is drawn on top at the touch, placing by the positions of piece and slot. A
 * placement locks the piece against further picking and placing and raises the counter that
 * decides the end.
 */
#include "gamekit/drag/drag_handler.h"

#include "app/log_facade.h"
#include "engine/camera.h"
#include "engine/physics/physics2d.h"
#include "engine/rendering/renderer.h"
#include "engine/time.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// What an object and its children draw at a world point: the topmost of their renderers whose box holds the point,
// by its place in the draw order (sortingOrder, then nearer the camera, then made later, as docs/window.md draws
// them; content uses one sorting layer). An object that draws nothing there ranks below every one that does.
struct DrawRank {
  bool draws = false;
  int order = 0;
  float nearness = 0.0f;
  int made = 0;
  // The first field that differs decides: order 2 beats order 1 at any depth. As false sorts below
  // true, an object that draws nothing stays under one with a negative order.
  bool operator<(const DrawRank& o) const {
    return std::tie(draws, order, nearness, made) < std::tie(o.draws, o.order, o.nearness, o.made);
  }
};

DrawRank RankAt(const engine::GameObject& object, engine::Vector2 at) {
  DrawRank top;
  for (const engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
    if (!renderer->enabled() || !renderer->gameObject().activeInHierarchy()) continue;
    const engine::Bounds box = renderer->bounds();
    if (at.x < box.min().x || at.x > box.max().x || at.y < box.min().y || at.y > box.max().y) continue;
    const DrawRank rank{true, renderer->sortingOrder(), -renderer->transform().position().z, renderer->GetInstanceID()};
    if (top < rank) top = rank;
  }
  return top;
}

}  // namespace

void DragHandlerBase::Describe(engine::TypeBuilder<DragHandlerBase>& t) {
  t.Field("dragObjects", &DragHandlerBase::dragObjects);
  t.Field("rightPlaces", &DragHandlerBase::rightPlaces);
  t.Field("offsetX", &DragHandlerBase::offsetX);
  t.Field("offsetY", &DragHandlerBase::offsetY);
  t.Field("transferX", &DragHandlerBase::transferX);
  t.Field("transferY", &DragHandlerBase::transferY);
  t.Field("AllowToRemovedRightPlace", &DragHandlerBase::AllowToRemovedRightPlace);
  t.Method("StartDrag", &DragHandlerBase::StartDrag);
}

void DragHandlerBase::Start() {
  drag = std::make_unique<DragScr>(this);
  idragHandler = DragsAsHandler();
}

void DragHandlerBase::Update() {
  // DraggablePieces and PickedAt compare this stamp with the current frame: a game that holds this
  // step back leaves an old number, and so offers no piece.
  readerFrame_ = engine::Time::frameCount();
  if (drag != nullptr) drag->Drags();
}

void DragHandlerBase::StartDrag() {
  LOG::Log("Started");
  idragHandler = DragsAsHandler();
  // Every entry starts empty, so that a missing piece skipped below still keeps its index.
  colliders.assign(dragObjects.size(), {});
  for (std::size_t i = 0; i < dragObjects.size(); ++i) {
    if (engine::GameObject* piece = dragObjects[i].Get()) {
      colliders[i] = engine::Ref<engine::Collider2D>(piece->GetComponent<engine::Collider2D>());
    }
  }
  locked.assign(dragObjects.size(), false);
}

void DragHandlerBase::DraggablePieces(std::vector<engine::GameObject*>& out) const {
  if (readerFrame_ != engine::Time::frameCount()) return;
  for (std::size_t i = 0; i < dragObjects.size(); ++i) {
    engine::GameObject* piece = Piece(i);
    const engine::Collider2D* collider = i < colliders.size() ? colliders[i].Get() : nullptr;
    if (piece != nullptr && !IsLocked(i) && collider != nullptr && collider->isActiveAndEnabled() && TakesPiece(i)) {
      out.push_back(piece);
    }
  }
}

engine::GameObject* DragHandlerBase::PickedAt(engine::Vector2 screen) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  // The same conversion as the touch reader's, screen depth 0 included, so this is the world point
  // BeginDrag would get.
  const engine::Vector3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  for (const DragHandlerBase* game : engine::Object::FindObjectsOfType<DragHandlerBase>()) {
    if (!game->isActiveAndEnabled() || game->readerFrame_ != engine::Time::frameCount()) continue;
    const int i = game->PieceIndexAt(at);
    if (i >= 0) return game->Piece(static_cast<std::size_t>(i));
  }
  return nullptr;
}

const engine::Collider2D* DragHandlerBase::DrawnOnTopAt(engine::Vector3 touchPos) {
  const engine::Collider2D* top = nullptr;
  DrawRank topRank;
  for (const engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({touchPos.x, touchPos.y})) {
    const DrawRank rank = RankAt(hit->gameObject(), {touchPos.x, touchPos.y});
    // The null test lets the first hit in even if it draws nothing: its rank then equals the empty
    // topRank, and neither is less than the other. On a tie the earlier hit stays.
    if (top == nullptr || topRank < rank) top = hit, topRank = rank;
  }
  return top;
}

int DragHandlerBase::PieceIndexAt(engine::Vector3 touchPos) const {
  const engine::Collider2D* underTouch = DrawnOnTopAt(touchPos);
  // The loop has no early exit, so the highest matching index wins: if 1 and 3 both pass, 3 is
  // returned.
  int taken = -1;
  for (std::size_t i = 0; i < dragObjects.size(); ++i) {
    if (Piece(i) == nullptr || IsLocked(i) || !IsTouched(i, underTouch) || !TakesPiece(i)) continue;
    taken = static_cast<int>(i);
  }
  return taken;
}

engine::GameObject* DragHandlerBase::Piece(std::size_t i) const {
  return i < dragObjects.size() ? dragObjects[i].Get() : nullptr;
}

bool DragHandlerBase::IsTouched(std::size_t i, const engine::Collider2D* underTouch) const {
  if (i >= colliders.size()) return false;
  const engine::Collider2D* own = colliders[i].Get();
  // Without this test an empty entry would equal the null of a touch on empty space in the next
  // comparison.
  if (own == nullptr || underTouch == nullptr) return false;
  if (own == underTouch) return true;
  const engine::GameObject* piece = Piece(i);
  if (piece == nullptr || !underTouch->transform().IsChildOf(piece->transform())) return false;
  // With piece B parented under piece A, a touch on B's own collider counts for B alone, although
  // B is also a child of A.
  for (const auto& other : colliders) {
    if (other.Get() == underTouch) return false;  // another piece's own collider
  }
  return true;
}

bool DragHandlerBase::SlotTaken(const engine::GameObject* slot) const {
  for (std::size_t k = 0; k < rightPlaces.size(); ++k) {
    const RightPlace& places = rightPlaces[k];
    if (!IsLocked(k) || places.selectedRightPlace < 0 || places.selectedRightPlace >= places.GetIndex()) continue;
    if (places.rightPlace[static_cast<std::size_t>(places.selectedRightPlace)].Get() == slot) return true;
  }
  return false;
}

bool DragHandlerBase::WithinTolerance(const engine::GameObject& piece, const engine::GameObject& slot) const {
  const engine::Vector3 a = piece.transform().position();
  const engine::Vector3 b = slot.transform().position();
  // Each axis is tested alone, so the area is a box: with both offsets 0.5, a gap of (0.5, 0.5)
  // passes and (0.6, 0) does not. Depth plays no part.
  return std::fabs(a.x - b.x) <= offsetX && std::fabs(a.y - b.y) <= offsetY;
}

void DragHandlerBase::PutOnSlot(std::size_t i, engine::GameObject& piece, const engine::GameObject& slot) {
  piece.transform().SetPosition(slot.transform().position());
  if (i < colliders.size()) {
    if (engine::Collider2D* collider = colliders[i].Get()) collider->SetEnabled(false);
  }
}

void DragHandlerBase::BeginDrag(engine::Vector3 touchPos) {
  const int i = PieceIndexAt(touchPos);
  if (i < 0) return;
  isBegin = true;
  selectedIndex = i;
  // The position comes from the touch, not from where the piece was grabbed: a touch at (2, 1)
  // with transfer (-1, 0.5) puts it at (1, 1.5).
  Piece(static_cast<std::size_t>(i))->transform().SetPosition({touchPos.x + transferX, touchPos.y + transferY, 0.0f});
}

void DragHandlerBase::MoveDrag(engine::Vector3 touchPos) {
  // selectedIndex starts at 0 and outlives a drag, so isBegin is what tells that a piece is held.
  if (!isBegin || selectedIndex < 0) return;
  if (engine::GameObject* piece = Piece(static_cast<std::size_t>(selectedIndex))) {
    piece->transform().SetPosition({touchPos.x + transferX, touchPos.y + transferY, 0.0f});
  }
}

void DragHandlerBase::EndDrag(engine::Vector3 /*touchPos*/) {
  isBegin = false;
  if (!rightPlaces.empty()) {
    for (std::size_t i = 0; i < dragObjects.size() && i < rightPlaces.size(); ++i) {
      engine::GameObject* piece = Piece(i);
      // IsLocked is false past the end of `locked`, so the write to locked[i] below needs its own
      // range test.
      if (piece == nullptr || IsLocked(i) || i >= locked.size()) continue;
      for (int j = 0; j < rightPlaces[i].GetIndex(); ++j) {
        RightPlace& places = rightPlaces[i];
        const engine::Ref<engine::GameObject> slotRef = places.rightPlace[static_cast<std::size_t>(j)];
        const engine::GameObject* slot = slotRef.Get();
        // Once a slot is recorded, the -1 test turns down the rest of the list, so a piece now
        // standing within reach of a second slot is not counted twice.
        if (places.selectedRightPlace != -1 || slot == nullptr || (oneOnASlot && SlotTaken(slot)) || !WithinTolerance(*piece, *slot)) {
          continue;
        }
        PutOnSlot(i, *piece, *slot);
        locked[i] = true;
        places.selectedRightPlace = j;
        if (AllowToRemovedRightPlace) StrikeFromOtherLists(i, slotRef);
        ++counter;
        // Called last, so the game finds the lock, the record and the raised counter in place.
        if (idragHandler != nullptr) idragHandler->NextDrag(static_cast<int>(i));
      }
    }
  }
  EndGameWhenAllPlaced();
}

void DragHandlerBase::CancelDrag(engine::Vector3 touchPos) {
  isBegin = false;
  const engine::Collider2D* underTouch = DrawnOnTopAt(touchPos);
  for (std::size_t i = 0; i < dragObjects.size(); ++i) {
    engine::GameObject* piece = Piece(i);
    if (piece == nullptr || IsLocked(i) || i >= locked.size() || !IsTouched(i, underTouch)) continue;
    if (i >= rightPlaces.size()) continue;
    for (int j = 0; j < rightPlaces[i].GetIndex(); ++j) {
      const engine::Ref<engine::GameObject> slotRef = rightPlaces[i].rightPlace[static_cast<std::size_t>(j)];
      const engine::GameObject* slot = slotRef.Get();
      if (slot == nullptr || (oneOnASlot && SlotTaken(slot)) || !WithinTolerance(*piece, *slot)) continue;
      PutOnSlot(i, *piece, *slot);
      rightPlaces[i].selectedRightPlace = j;
      // The lock and the count follow this call: for the first piece placed, NextDrag reads
      // counter 0 here but 1 when called from EndDrag.
      if (idragHandler != nullptr) idragHandler->NextDrag(static_cast<int>(i));
      locked[i] = true;
      if (AllowToRemovedRightPlace) StrikeFromOtherLists(i, slotRef);
      ++counter;
      break;  // placed once; later slots are not tested from the new position
    }
  }
  EndGameWhenAllPlaced();
}

void DragHandlerBase::StrikeFromOtherLists(std::size_t i, const engine::Ref<engine::GameObject>& slot) {
  for (std::size_t k = 0; k < rightPlaces.size(); ++k) {
    // The placed piece keeps its own list whole, because selectedRightPlace is an index into it.
    // With lists {A, B} and {A, C}, piece 0 taking A leaves {A, B} and {C}.
    if (k == i) continue;
    auto& list = rightPlaces[k].rightPlace;
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  }
}

void DragHandlerBase::EndGameWhenAllPlaced() {
  // Measured against the piece count taken at StartDrag. The counter keeps its value after the
  // last placement, so EndGame must bear repeated calls.
  if (counter >= static_cast<int>(locked.size()) && idragHandler != nullptr) idragHandler->EndGame();
}
