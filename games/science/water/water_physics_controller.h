#pragma once
// WaterPhysicsController: the water-pouring lab. The child shows one container at a time from a sliding tray of
// buttons and fills it from a hose (HoseController + WaterDropSpawner2D); each tagged drop entering a container's
// WaterDropCounter raises its water level one step, and the first container to count enough drops stops the water
// for good (IsFull). The lab never ends its part. Rules: docs/science.md.
//
// Content layout under the controller's object: child 0 / child 2 holds the container copies; child 1 / child 0 /
// child 0 is the tray, whose child 0 carries the tray button and whose child 1 holds one button per container.
//
// StartGame() switches the main camera's object off (the package brings the camera that shows the lab; the one
// switched off is switched on again when the lab goes), copies every container to the park spot
// (0, camHeight, 0) under the holder, hidden, each draggable with one target place out of reach (parented under
// the lab), and binds the buttons. TrayButtonsAction(i) shows copy i at the origin; MoveTray() slides the tray.
// Each drop counts once, for the container it enters first, and stays with that container (ClaimDrop); a
// container parked takes every drop inside it along.
//
// Bad content (fewer container buttons than containers, a missing layout child) is logged at start and the lab
// does nothing.
//
// Designer fields: objects, hoseSpawner, plus those of DragHandler.
#include "engine/camera.h"
#include "engine/physics/water_drop_spawner2d.h"
#include "engine/ui/button.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_protocol.h"

#include <string>
#include <unordered_set>
#include <vector>

class WaterPhysicsController : public DragHandler<WaterPhysicsController>,
                               public IGameHandler,
                               public IDragHandler {
  ENGINE_COMPONENT(WaterPhysicsController, DragHandler<WaterPhysicsController>)

 public:
  static void Describe(engine::TypeBuilder<WaterPhysicsController>& t);

  void InitLevel(LevelAssetPtr levelAsset) override;
  void StartGame() override;
  void EndGame() override {}
  void NextDrag(int /*i*/) override {}

  void BeginDrag(engine::Vector3 touchPos) override { DragHandlerBase::BeginDrag(touchPos); }
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override { DragHandlerBase::EndDrag(touchPos); }
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void TrayButtonsAction(int index);
  void MoveTray();
  void IsFull();
  // A drop entering `container`'s counter: true the first time the drop enters any container. The drop then
  // belongs to that container (made its child), so it is parked and shown again with it and no other container
  // counts it.
  bool ClaimDrop(engine::GameObject& drop, engine::Transform& container);

  bool started() const { return started_; }

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
  engine::Ref<engine::GameObject> tray;
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<engine::GameObject>> currentObjects;
  std::vector<engine::Ref<engine::Button>> trayObjects;
  engine::Ref<engine::WaterDropSpawner2D> hoseSpawner;
  float camHeight = 0.0f;
  float camWidth = 0.0f;
  bool moveBack = false;
  engine::Ref<engine::Button> trayButton;
  engine::Vector3 trayIdlePos;
  engine::Ref<engine::Camera> cam;

 protected:
  void OnDestroy() override;

 private:
  bool FindLayout(engine::GameObject*& holder, engine::Transform*& buttons);
  void ToggleButtons();
  // Before a container is parked: every drop of the hose lying inside its box (counted or not) becomes its own.
  void GatherWater(engine::GameObject& container);
  engine::Vector3 ParkSpot() const { return {0, camHeight, 0}; }

  bool started_ = false;
  std::unordered_set<int> claimedDrops_;  // instance ids
};
