#pragma once
// FloatingObjectsController: the floating and sinking lab. The child drags copies of the tray's objects into a
// water tank; a dropped copy becomes a free body and floats or sinks by the water the content sets up (a
// BuoyancyEffector2D on the water object), and a splash shows where it enters the water. The lab has no goal and
// never ends its part. Rules: docs/science.md.
//
// Content layout under the controller's object: child 0 / child 0 the water object (dropped copies become its
// children; the drop area is placed from it), child 0 / child 2 the row of copies, child 1 / child 2 / child 5 the
// tray, whose child 0 carries the tray button. AreaDetector and WaterDetector sit two levels below the controller.
//
// StartGame() builds the six copies (template k mod (L - 1), shuffled) in the row, kinematic and 100 above their
// templates' sorting orders, each with one target place above the view so no drop ever snaps. A pick raises the
// copy by 10; a drop inside the drop area (or while the pointer is over the water area) leaves it where it is,
// elsewhere it lands at a random x in -3 .. 2 at y 2; either way it turns dynamic, joins the water object and is
// tagged "object". MoveTray() slides the tray out and back (bound to the tray button).
//
// Bad content (fewer than two templates, a missing layout child) is logged once at start and the lab does
// nothing.
//
// Designer fields: trayObjects, splash, m_Area, m_AreaColor, plus those of DragHandler.
#include "engine/camera.h"
#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_protocol.h"

#include <string>
#include <vector>

class FloatingObjectsController : public DragHandler<FloatingObjectsController>,
                                  public IGameHandler,
                                  public IDragHandler {
  ENGINE_COMPONENT(FloatingObjectsController, DragHandler<FloatingObjectsController>)

 public:
  static void Describe(engine::TypeBuilder<FloatingObjectsController>& t);

  void InitLevel(LevelAssetPtr levelAsset) override;
  void StartGame() override;
  void EndGame() override {}
  void NextDrag(int /*i*/) override {}

  void BeginDrag(engine::Vector3 touchPos) override;
  void EndDrag(engine::Vector3 touchPos) override;

  void MoveTray();
  void Splash(float xpos, float ypos, float velocity);

  void SetInArea(bool value) { inArea = value; }
  bool started() const { return hasStarted; }
  const std::vector<engine::Ref<engine::GameObject>>& copies() const { return currentObject; }

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
  engine::Ref<engine::GameObject> tray;
  engine::Ref<engine::GameObject> objectsParent;
  std::vector<engine::Ref<engine::GameObject>> trayObjects;
  std::vector<engine::Ref<engine::GameObject>> currentObject;
  engine::Prefab splash;
  float camHeight = 0.0f;
  float camWidth = 0.0f;
  engine::Vector2 m_Area;
  engine::Color m_AreaColor{0, 1, 1, 1};
  std::vector<engine::Ref<engine::GameObject>> currentObjects;
  std::vector<bool> firstTime;
  bool inArea = false;
  engine::Ref<engine::Camera> cam;
  bool hasStarted = false;
  bool moveBack = false;
  engine::Ref<engine::Button> trayButton;
  engine::Vector3 trayIdlePos;
  engine::Vector3 parentIdlePos;

 protected:
  void Update() override;

 private:
  // The layout children the lab needs; false (logged) when one is missing.
  bool FindLayout();
  void BuildCopies();
  void ToggleButtons();
  engine::GameObject* Water() const;
  static void Restack(engine::GameObject& copy, int delta);

  engine::Ref<engine::GameObject> water_;
};
