#pragma once
// MenuController: a UI menu of stacked "planes", panels in a vertical column inside one container. Tapping a
// plane zooms the container in (scale 4, slid so the chosen plane shows); while zoomed in, a flick scrolls the
// column within fixed bounds; the back button zooms out to the whole column. The plane buttons call ZoomIn(index)
// by name (scene-wired); the menu itself wires only the back button.
//
// Layout it expects: this object's parent holds the container as its child 2 and the back button as its child 3.
// Start (before the first Update) takes the Button on parent child 3 as backButton, adds ZoomOut to its clicks and
// hides it; then takes parent child 2 as planeParent and its children in order as planes. A missing parent, child
// or button leaves that field empty: ZoomIn, ZoomOut and the scrolling then do nothing, and a missing back button
// is simply not shown or hidden.
//
// States: overview (hasZoomedIn clear: scale 1, position 0, nothing scrolls) -> zooming in (zooming set) ->
// zoomed in (hasZoomedIn set: scrolling, back button shown) -> zooming out (zooming set, back button hidden) ->
// overview.
//
// - ZoomIn(index): index 0..3 and inside heights and speeds, else nothing at all. Starts a routine whose first
//   step sets zooming, aims at (container local x, heights[index], 0) and sets speed = speeds[index]; each step
//   (one per frame) ends if hasZoomedIn is set, else moves the container's local position toward the aim by
//   speed x deltaTime and its local scale toward (4, 4, 4) by 15 x deltaTime; when both have arrived (vector
//   equality) it sets hasZoomedIn, shows the back button and clears zooming. So a ZoomIn while zoomed in ends at
//   once without moving, leaving zooming set and speed = speeds[index].
// - ZoomOut(): a routine whose first step sets zooming and hides the back button; each step ends if hasZoomedIn
//   is clear, else moves the scale toward (1, 1, 1) by 15 x deltaTime and the position toward 0 by speed x
//   deltaTime; when both have arrived it clears hasZoomedIn and zooming. A ZoomOut in the overview therefore
//   only hides the button and leaves zooming set (the speed bands below wait until a zoom-in ends).
// - Update, while hasZoomedIn, with y the container's local y:
//   * y in [-1350, 1350]: unless zooming, speed = (speeds[0] + speeds[1]) x 0.5 + 100 for 450 < |y| < 675, or
//     speeds[1] x 0.5 for |y| < 225 (other bands keep it; a speeds list too short for a band keeps it too).
//     Mouse button 0 (touch 0 emulates it) pressed this frame: touchStart = its world point through the main
//     camera. Held: timer += deltaTime; while timer < 0.35, direction = touchStart - pointer world point, Y =
//     3 x direction.y and the container moves to (x, y + Y, 0): the step is measured from the press start and
//     added every frame, for the first 0.35 s of a press. Released this frame: timer = 0. Without a main camera
//     the pointer is not read.
//   * y > 1350 or y < -1350: the container is put back at y = +-1350 (x and z kept) and speed = speeds[0].
// The log lines "Arrived at <index>" and "Zoomed Out" go to the app's LOG facade, which writes nothing.
//
// Designer fields: heights, speeds (4 entries each by default), dragging (no behaviour), speed, timer, Y.
// Entry points by name: ZoomIn (int), ZoomOut. Main thread only.

#include <vector>

#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui/button.h"

class MenuController : public engine::Behaviour {
  ENGINE_COMPONENT(MenuController, engine::Behaviour)

 public:
  static constexpr float kZoomedScale = 4.0f;
  static constexpr float kScaleSpeed = 15.0f;    // scale units per second, both ways
  static constexpr float kScrollLimit = 1350.0f;  // the container's local y stays within +-this while zoomed in
  static constexpr float kFlickWindow = 0.35f;   // seconds of a press that scroll
  static constexpr float kFlickGain = 3.0f;

  MenuController();
  static void Describe(engine::TypeBuilder<MenuController>& t);

  void ZoomIn(int index);
  void ZoomOut();

  engine::Ref<engine::Transform> planeParent;  // found in Start: the container of the planes
  std::vector<engine::Ref<engine::Transform>> planes;  // found in Start: the container's children in order
  engine::Ref<engine::Button> backButton;      // found in Start: the zoom-out button
  std::vector<float> heights;                  // designer-set: the container's local y per plane when zoomed in
  std::vector<float> speeds;                   // designer-set: the slide speed (UI units / s) per plane
  bool dragging = false;                       // nothing depends on it
  float speed = 0;                             // designer-set: the current slide speed
  bool hasZoomedIn = false;
  bool zooming = false;
  engine::Vector3 touchStart;                  // world point where the current press began
  engine::Vector3 direction;                   // touchStart minus the current pointer
  float timer = 0;                             // designer-set: how long the current press has lasted
  float Y = 0;                                 // designer-set: the last scroll step

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine ZoomInRoutine(int index);
  engine::Routine ZoomOutRoutine();
  void ShowBackButton(bool shown);
  void ApplySpeedBands(float y);
  void FollowFlick(engine::Transform& container, float y);
};
