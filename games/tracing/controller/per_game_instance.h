#pragma once
// PerGameInstance<Layer, Controller>: the part the three controller templates share. Controller is the template
// instantiated for one game class T (CRTP), so each game class has its own static `instance`: the first controller
// of that class to start claims it; a later one finds it live and removes itself (the start sequence).
#include "engine/ref.h"
#include "games/tracing/controller/tracing_handler.h"

template <class Layer, class Controller>
class PerGameInstance : public Layer {
 public:
  // The registered controller of this game class, or nullptr.
  static Controller* Instance() { return instance.Get(); }

  static inline engine::Ref<Controller> instance;

 protected:
  bool ClaimInstance() override {
    Controller* self = static_cast<Controller*>(this);
    if (instance.Get() != nullptr && instance.Get() != self) return false;
    instance = engine::Ref<Controller>(self);
    return true;
  }
};
