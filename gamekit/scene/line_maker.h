#pragma once
// LineMaker: a two-point line between two designer-set points, with a texture that scrolls while it shows.
//
// - Start (first frame): takes the LineRenderer on its own object. MakeLine called before that takes it then.
// - MakeLine(): sets the line to two points, the world positions of startPoint and endPoint at the call, and
//   starts the scroll routine, keeping its handle: 0.5 s after the call and every 0.5 s after that it adds
//   (0.5, 0) to the line material's textureOffset (the material is shared: every holder sees it). Calling it
//   again without HideLine starts a second scroll; the handle of the latest is kept.
// - HideLine(): sets the line to zero points and stops the scroll whose handle was kept last (an earlier one
//   keeps running until the object is destroyed or deactivated).
// Missing pieces: without a line renderer, or with startPoint or endPoint unset or destroyed, MakeLine does
// nothing (logged as a warning); HideLine without a line renderer only stops the kept scroll.
//
// Designer fields: startPoint, endPoint (transforms). Entry points by name: MakeLine, HideLine.

#include "engine/behaviour.h"
#include "engine/rendering/line_renderer.h"
#include "engine/routine.h"
#include "engine/transform.h"

class LineMaker : public engine::Behaviour {
  ENGINE_COMPONENT(LineMaker, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<LineMaker>& t);

  static constexpr float kScrollPeriod = 0.5f;  // seconds between two texture steps
  static constexpr float kScrollStep = 0.5f;    // texture units added to the offset's x per step

  void MakeLine();
  void HideLine();

  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Transform> endPoint;

  // The line renderer taken (empty before Start, or when the object has none).
  engine::LineRenderer* lineRenderer() const { return lineRenderer_.Get(); }
  // The scroll routine started last (not running before the first MakeLine and after HideLine).
  const engine::Coroutine& lineAnimation() const { return lineAnimation_; }

 protected:
  void Start() override;

 private:
  engine::LineRenderer* TakeLineRenderer();
  engine::Routine Scroll();

  engine::Ref<engine::LineRenderer> lineRenderer_;
  engine::Coroutine lineAnimation_;
};
