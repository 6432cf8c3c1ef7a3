#pragma once
// NumberShadow: the dark outline of a value 0 .. 100, the drop target of a dragged numeral. The game sets `number`
// right after making the object; in Start the shadow makes one `shadowsObjects[digit]` per digit under
// `shadowsHolder`, drawn at order 4, at the digit places of the numeral (numeral_plan.h). Built once; a text that
// is not a value, a missing holder or a list too short for a digit builds nothing more (logged once).
//
// Designer fields: number, shadowsObjects, shadowsHolder; built: currentShadows, shadows.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/ref.h"
#include "gamekit/hints/warn_once.h"

#include <string>
#include <vector>

class NumberShadow : public engine::Behaviour {
  ENGINE_COMPONENT(NumberShadow, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<NumberShadow>& t);

  void SetShadows();

  std::string number;
  std::vector<engine::Prefab> shadowsObjects;
  engine::Ref<engine::GameObject> shadowsHolder;
  std::vector<engine::Ref<engine::GameObject>> currentShadows;
  std::vector<int> shadows;

 protected:
  void Start() override { SetShadows(); }

 private:
  hints::WarnOnce warnings_;
  bool built_ = false;
};
