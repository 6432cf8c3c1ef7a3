/*
 * Forwards a component's name, tag and messages to its game object, so components on one object
 * share them; gameObject_ must be set before any of these calls.
 */
#include "engine/component.h"

#include "engine/transform.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  // The static reference makes registration happen once, on first use.
  static const TypeInfo& info = detail::NewType("Component", typeid(Component), &detail::ObjectType());
  return info;
}

const std::string& Component::name() const { return gameObject_->name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SendMessage(std::string_view method, const InvokeArg& argument) const {
  gameObject_->SendMessage(method, argument);
}

}  // namespace engine
