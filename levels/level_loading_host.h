#pragma once
// ILevelLoadingHost: what the asynchronous instantiation helper (levels/prefab_maker.h) needs of the level
// controller: hiding the loading screen when a game's own content arrives, and destroying an arrived object that
// its game could not take. The level controller implements it and registers itself; tests register a stand-in.
//
// The registry keeps one live host through an engine Ref, so the host must be a component (an object that is not
// a component registers as "no host"), and a destroyed host, or one of an ended world, reads as no host without
// unregistering. Register replaces the previous host; Unregister clears only when the given host is the current
// one. Main thread only.

#include "engine/game_object.h"
#include "engine/ref.h"

class ILevelLoadingHost {
 public:
  virtual ~ILevelLoadingHost() = default;

  // Shows (true) or hides (false) the loading screen.
  virtual void ShowLoading(bool show) = 0;
  // Destroys `object` (never nullptr when called by the helper).
  virtual void DestroyObject(engine::GameObject* object) = 0;
};

class LevelLoadingHost {
 public:
  static void Register(ILevelLoadingHost* host) { Live() = engine::Ref<ILevelLoadingHost>(host); }
  static void Unregister(ILevelLoadingHost* host) {
    if (host != nullptr && Live().Get() == host) Live().Reset();
  }
  // The live host, or nullptr.
  static ILevelLoadingHost* Current() { return Live().Get(); }

 private:
  static engine::Ref<ILevelLoadingHost>& Live() {
    static engine::Ref<ILevelLoadingHost> host;
    return host;
  }
};
