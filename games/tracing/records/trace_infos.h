#pragma once
// TraceInfos: the settings of one letter template of the letter journey game: where the character starts each
// pass and whether (and how) the letter is traced twice.
//
// Awake: howManyTrace = 2 for a mode other than None, else 1. Start: startOffset1 (and startOffset2 when
// startPointWay2 is set) = GetRelativePosition(own transform, the start point's position).
// GetRelativePosition(origin, p): d = p - origin position, as (d . right, d . up, d . forward) of the origin's unit
// axes; the origin's scale does not enter.
//
// Designer fields: isBegin, isEnd, blockedObjects, startPointWay1, startPointWay2, startOffset1, startOffset2,
// howManyTrace, mode, leftToRight, nimDayere.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/transform.h"

class TraceInfos : public engine::Behaviour {
  ENGINE_COMPONENT(TraceInfos, engine::Behaviour)

 public:
  enum class doubleTrace { None = 0, Vertical = 1, Horizontal = 2 };
  ENGINE_ENUM_NAMES_IN_CLASS(doubleTrace, {doubleTrace::None, "None"}, {doubleTrace::Vertical, "Vertical"},
                             {doubleTrace::Horizontal, "Horizontal"})

  static void Describe(engine::TypeBuilder<TraceInfos>& t);
  static engine::Vector3 GetRelativePosition(const engine::Transform& origin, engine::Vector3 position);

  bool isBegin = false;
  bool isEnd = false;
  std::vector<int> blockedObjects;
  engine::Ref<engine::Transform> startPointWay1;
  engine::Ref<engine::Transform> startPointWay2;
  engine::Vector3 startOffset1;
  engine::Vector3 startOffset2;
  int howManyTrace = 1;
  doubleTrace mode = doubleTrace::None;
  bool leftToRight = false;
  bool nimDayere = false;

 protected:
  void Awake() override;
  void Start() override;
};
