#include "engine/ui/event_trigger.h"

namespace engine {

void EventTriggerEntry::Describe(RecordBuilder<EventTriggerEntry>& r) {
  r.Field("eventID", &EventTriggerEntry::eventID).Field("callback", &EventTriggerEntry::callback);
}

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) { t.Field("triggers", &EventTrigger::triggers_); }

Event<>& EventTrigger::AddTrigger(EventTriggerType id) {
  triggers_.push_back({id, {}});
  return triggers_.back().callback;
}

void EventTrigger::Relay(EventTriggerType id) {
  // The callbacks run from a copy: one may add or remove entries, or destroy this trigger.
  std::vector<Event<>> callbacks;
  for (const EventTriggerEntry& entry : triggers_) {
    if (entry.eventID == id) callbacks.push_back(entry.callback);
  }
  for (Event<>& callback : callbacks) callback.Invoke();
}

}  // namespace engine
