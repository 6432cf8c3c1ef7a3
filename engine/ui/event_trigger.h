#pragma once
// EventTrigger: relays the UI events of its object to designer-set callbacks, without a script of its own. The
// designer lists entries (`triggers`); each names one event (`eventID`) and a `callback`, the same persistent
// calls a button's onClick holds (event.h: a target, an entry point name and a captured argument), plus any
// runtime listeners. When the object gets an event, every entry of that event runs, in list order.
//
// Events (pointer_events.h; dispatch rules in graphic_raycaster.h): PointerEnter, PointerExit, PointerDown,
// PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop, Select, Deselect; the numbers
// of the data are those of the usual engine (PointerEnter 0 ... BeginDrag 13, EndDrag 14). The engine has no
// scroll, move, submit, cancel or update-selected events, so they cannot be listed.
//
// The trigger implements every handler interface above, whatever its entries: like the usual engine's, it is the
// down, click and drag handler of its object for the bubbling rule, so a trigger on a list row takes the row's
// drags from the list above it. It hears events only while active-and-enabled (as every handler). An entry that
// is added or removed by a callback takes effect from the next event; a callback may destroy the object.

#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/ui/pointer_events.h"

namespace engine {

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Select = 9,
  Deselect = 10,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
};
ENGINE_ENUM_NAMES(EventTriggerType, {EventTriggerType::PointerEnter, "PointerEnter"},
                  {EventTriggerType::PointerExit, "PointerExit"}, {EventTriggerType::PointerDown, "PointerDown"},
                  {EventTriggerType::PointerUp, "PointerUp"}, {EventTriggerType::PointerClick, "PointerClick"},
                  {EventTriggerType::Drag, "Drag"}, {EventTriggerType::Drop, "Drop"},
                  {EventTriggerType::Select, "Select"}, {EventTriggerType::Deselect, "Deselect"},
                  {EventTriggerType::InitializePotentialDrag, "InitializePotentialDrag"},
                  {EventTriggerType::BeginDrag, "BeginDrag"}, {EventTriggerType::EndDrag, "EndDrag"})

// One entry of a trigger: the event it answers and what it calls.
struct EventTriggerEntry {
  EventTriggerType eventID = EventTriggerType::PointerClick;
  Event<> callback;
  static void Describe(RecordBuilder<EventTriggerEntry>& r);
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
  ENGINE_COMPONENT(EventTrigger, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<EventTrigger>& t);

  std::vector<EventTriggerEntry>& triggers() { return triggers_; }
  // The callback of a new entry for `id`, appended to the list (runtime wiring).
  Event<>& AddTrigger(EventTriggerType id);
  // Runs every entry of `id` now, as the event would.
  void Relay(EventTriggerType id);

  void OnPointerEnter(PointerEventData&) override { Relay(EventTriggerType::PointerEnter); }
  void OnPointerExit(PointerEventData&) override { Relay(EventTriggerType::PointerExit); }
  void OnPointerDown(PointerEventData&) override { Relay(EventTriggerType::PointerDown); }
  void OnPointerUp(PointerEventData&) override { Relay(EventTriggerType::PointerUp); }
  void OnPointerClick(PointerEventData&) override { Relay(EventTriggerType::PointerClick); }
  void OnInitializePotentialDrag(PointerEventData&) override { Relay(EventTriggerType::InitializePotentialDrag); }
  void OnBeginDrag(PointerEventData&) override { Relay(EventTriggerType::BeginDrag); }
  void OnDrag(PointerEventData&) override { Relay(EventTriggerType::Drag); }
  void OnEndDrag(PointerEventData&) override { Relay(EventTriggerType::EndDrag); }
  void OnDrop(PointerEventData&) override { Relay(EventTriggerType::Drop); }
  void OnSelect(PointerEventData&) override { Relay(EventTriggerType::Select); }
  void OnDeselect(PointerEventData&) override { Relay(EventTriggerType::Deselect); }

 private:
  std::vector<EventTriggerEntry> triggers_;
};

}  // namespace engine
