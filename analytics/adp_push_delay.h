#pragma once
// AdpPushDelay: the designer-linked helper the push wrapper is handed when the push service is started. It does
// nothing: StartApp() has no effect. Designer field: isInit (not used).

#include "engine/behaviour.h"

class AdpPushDelay : public engine::Behaviour {
  ENGINE_COMPONENT(AdpPushDelay, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<AdpPushDelay>& t);

  // Called by ChabokManager::GetChabok; does nothing.
  void StartApp() {}

  bool isInit = false;
};
