#pragma once
// ColliderPointerEvents: the pointer messages of the 2D colliders (OnMouseDown / Up / UpAsButton / Enter / Exit /
// Drag / Over, engine/behaviour.h). One per world (a WorldService, made with the physics scene); a module of the
// PointerDispatcher (engine/ui/pointer_dispatcher.h) at kCollidersPriority, so it runs in the pointer-events phase
// after the UI.
//
// For every pointer of the frame (each touch, or the mouse), the object under it is the collider found by
// Physics2D::GetRayIntersection along the main camera's ScreenPointToRay (triggers included; layers in the
// camera's cullingMask except Ignore Raycast; nothing without a main camera), and the messages go to that
// collider's object. The UI does not block them: a pointer over a UI element, or one whose press a UI element
// took, still reaches the collider along the ray (a UI text or button with a collider of its own gets the UI's
// events and these messages; a sprite collider behind a UI image gets its messages too). A pointer that no module
// claimed before is claimed here when it is over a collider. Per pointer, as the usual engine orders them:
// - press: OnMouseDown to the object under it, which becomes the pressed object;
// - release (or cancel): OnMouseUpAsButton when it is over the pressed object, then OnMouseUp to the pressed
//   object wherever the pointer is;
// - held after the press frame: OnMouseDrag to the pressed object;
// - then hover: OnMouseExit to the previous object when it changed and OnMouseEnter to the new one, and
//   OnMouseOver to the object under the pointer.
// A touch that has gone (the frame after its release) exits its object. The mouse keeps its state in frames
// without a mouse pointer. A destroyed object gets nothing.

#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/world.h"

namespace engine {

class ColliderPointerEvents final : public WorldService, public PointerModule {
 public:
  explicit ColliderPointerEvents(World& world);
  ~ColliderPointerEvents() override;

  int priority() const override { return kCollidersPriority; }
  void Process(std::vector<PointerSample>& pointers) override;

  // The object under the given screen point for the pointer messages (see above), or nullptr.
  static GameObject* ObjectUnder(Vector2 screenPosition);

 private:
  struct PointerState {
    int pointerId = -1;
    bool seen = false;  // present in this frame's samples
    bool down = false;
    Ref<GameObject> hover;
    Ref<GameObject> pressed;
  };
  PointerState& StateOf(int pointerId);

  World& world_;
  std::vector<PointerState> states_;
};

}  // namespace engine
