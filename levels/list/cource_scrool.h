#pragma once
// CourceScrool: the course gallery's opening slide. Main thread only.
// - Start: the gallery's list view jumps to row kStartRow (clamped by the view).
// - Update, while isScrooling: while the content's anchored x is below LastPos it grows by speed x frame time;
//   once it is not below LastPos the slide stops (isScrooling false), maskObj hides and the list jumps to row 0.
//   A speed of 0 or less, or no content, ends the slide at once (it could never arrive).
// Every designer link is optional; a missing one is skipped.

#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order

class CourceScrool : public engine::Behaviour {
  ENGINE_COMPONENT(CourceScrool, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<CourceScrool>& t);

  static constexpr int kStartRow = 100;

  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::GameObject> maskObj;
  engine::Ref<engine::LoopListView> loplistView;
  float speed = 0.0f;
  float LastPos = -20.0f;
  bool isScrooling = true;
  engine::Vector3 pos;

 protected:
  void Start() override;
  void Update() override;

 private:
  void EndSlide();
};
