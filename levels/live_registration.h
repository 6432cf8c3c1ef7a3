#pragma once
// LiveRegistration<I>: the one live implementation of a seam interface I that code below the implementer calls
// (the level controller for the list rows and PrefabMaker, the audio manager for the letter index). The
// implementing component registers itself when it becomes live and unregisters when it leaves; callers ask Live().
//
// - Register(component): makes it the live one, replacing any earlier one. nullptr clears it; a component that does
//   not implement I is refused (logged) and clears it too.
// - Unregister(component): clears the live one only when it is that component (an earlier one leaving late does
//   not clear its successor).
// - Live(): the live implementation, or nullptr when none is registered, it was destroyed or its world ended (the
//   registry holds a generation-checked handle, never a dangling pointer).
// Main thread only.

#include <typeinfo>

#include "engine/component.h"
#include "engine/ref.h"

namespace live_registration_detail {
// Logs that `component` does not implement `interfaceType` (live_registration.cpp).
void LogNotImplementing(const engine::Component& component, const std::type_info& interfaceType);
}  // namespace live_registration_detail

template <class I>
class LiveRegistration {
 public:
  static void Register(engine::Component* component) {
    if (component != nullptr && dynamic_cast<I*>(component) == nullptr) {
      live_registration_detail::LogNotImplementing(*component, typeid(I));
      component = nullptr;
    }
    Slot() = engine::Ref<engine::Component>(component);
  }
  static void Unregister(const engine::Component* component) {
    if (component != nullptr && Slot().Get() == component) Slot().Reset();
  }
  static I* Live() { return dynamic_cast<I*>(Slot().Get()); }

 private:
  static engine::Ref<engine::Component>& Slot() {
    static engine::Ref<engine::Component> slot;
    return slot;
  }
};
