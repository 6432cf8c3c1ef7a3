#pragma once
// ILevelLoadingHost: what the asynchronous instantiation helper (levels/prefab_maker.h) needs of the level
// controller: hiding the loading screen when a game's own content arrives, and destroying an arrived object that
// its game could not take. The level controller implements it and registers itself; tests register a stand-in.
//
// The registry (levels/live_registration.h) keeps the live host through an engine handle, so a destroyed host, or
// one of an ended world, reads as no host without unregistering. Main thread only.

#include "engine/game_object.h"
#include "levels/live_registration.h"

class ILevelLoadingHost {
 public:
  virtual ~ILevelLoadingHost() = default;

  // Shows (true) or hides (false) the loading screen.
  virtual void ShowLoading(bool show) = 0;
  // Destroys `object` (never nullptr when called by the helper).
  virtual void DestroyObject(engine::GameObject* object) = 0;
};

// The live host (levels/live_registration.h): the level controller registers itself; PrefabMaker asks Live().
using LevelLoadingHost = LiveRegistration<ILevelLoadingHost>;
