#pragma once
// The seam between the level-list rows and the level controller: a row's top and bottom level buttons call the
// live handler's OnclickLevelBtnUp(row) / OnclickLevelBtnDown(row) with that row. The level controller implements
// ILevelRowHandler and registers itself when it starts; tests register a stand-in component.
//
// The registry keeps a handle to the registering component, so a handler that is destroyed (or whose world ended)
// reads as absent: a row click then does nothing but log a warning. Main thread only.

namespace engine {
class Component;
}
class ListItem;

class ILevelRowHandler {
 public:
  virtual ~ILevelRowHandler() = default;
  // The row's top level button was clicked (row.levelAsset1 is the level; row.counter the row's list position).
  virtual void OnclickLevelBtnUp(ListItem& row) = 0;
  // The row's bottom level button was clicked (row.levelAsset2).
  virtual void OnclickLevelBtnDown(ListItem& row) = 0;
};

class LevelRowHandlers {
 public:
  // Makes `handler` (a component implementing ILevelRowHandler) the live handler, replacing any earlier one.
  // nullptr clears it; a component that does not implement the interface is refused (logged) and clears it too.
  static void Register(engine::Component* handler);
  // Clears the live handler when it is `handler` (a handler that leaves calls this from OnDestroy).
  static void Unregister(const engine::Component* handler);
  // The live handler, or nullptr when none is registered or it was destroyed.
  static ILevelRowHandler* Live();
};
