#pragma once
// The seam between the level-list rows and the level controller: a row's top and bottom level buttons call the
// live handler's OnclickLevelBtnUp(row) / OnclickLevelBtnDown(row) with that row. The level controller implements
// ILevelRowHandler and registers itself when it starts; tests register a stand-in component.
//
// The registry keeps a handle to the registering component, so a handler that is destroyed (or whose world ended)
// reads as absent: a row click then does nothing but log a warning. Main thread only.

#include "levels/live_registration.h"

class ListItem;

class ILevelRowHandler {
 public:
  virtual ~ILevelRowHandler() = default;
  // The row's top level button was clicked (row.levelAsset1 is the level; row.counter the row's list position).
  virtual void OnclickLevelBtnUp(ListItem& row) = 0;
  // The row's bottom level button was clicked (row.levelAsset2).
  virtual void OnclickLevelBtnDown(ListItem& row) = 0;
};

// The live handler (levels/live_registration.h): the controller registers itself; rows ask Live().
using LevelRowHandlers = LiveRegistration<ILevelRowHandler>;
