/*
 * Implements what world objects have in common: type names for logs, destruction requests, the
 * mark that keeps a root across scene loads, and the creation-order walk behind the typed
 * searches. Destruction is filtered here and then handed to the state of the object's own world,
 * while the walk uses the current state. Fault reports build their location from the object's
 * hierarchy path and type name before they reach the log.
 */
#include "engine/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace detail {

ObjectId IdOf(const Object* object) { return object == nullptr ? ObjectId{} : object->objectId(); }

void AllObjectsInCreationOrder(bool includeInactive, std::vector<Object*>& out) {
  WorldState* s = CurrentStateOrNull();
  if (s == nullptr) return;
  // Ids may outlive their objects, so each is resolved again and skipped when it yields null or a
  // doomed object.
  for (const ObjectId& id : s->creationOrder) {
    Object* o = Resolve(id);
    if (o == nullptr || s->IsDoomed(o)) continue;
    if (!includeInactive) {
      const GameObject* go = dynamic_cast<const GameObject*>(o);
      // The static_cast relies on every world object being either a GameObject or a Component; a
      // third kind would break it here and in DontDestroyOnLoad.
      if (go == nullptr) go = &static_cast<const Component*>(o)->gameObject();
      if (!go->activeInHierarchy()) continue;
    }
    out.push_back(o);
  }
}

std::string DescribeObject(const Object* object) {
  if (object == nullptr) return "(no object)";
  if (auto* go = dynamic_cast<const GameObject*>(object)) return go->Path();
  if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject().Path();
  return object->name();
}

void ReportFault(const Object* object, std::string_view handler, std::string_view what) {
  std::string where;
  if (object == nullptr) {
    where = std::string(handler);
  } else if (dynamic_cast<const Component*>(object) != nullptr) {
    where = DescribeObject(object) + " (" + object->TypeName() + "." + std::string(handler) + ")";
  } else {
    where = DescribeObject(object) + " (" + std::string(handler) + ")";
  }
  Debug::LogException(where, what);
}

void ReportListenerFault(const Object* owner, std::string_view what) { ReportFault(owner, "event listener", what); }

}  // namespace detail

const TypeInfo& detail::ObjectType() {
  // The static reference makes registration happen once, on the first call.
  static const TypeInfo& info = detail::NewType("Object", typeid(Object), nullptr);
  return info;
}

Object::~Object() = default;

const TypeInfo& Object::GetTypeInfo() const { return detail::ObjectType(); }

std::string Object::TypeName() const {
  const TypeInfo& info = GetTypeInfo();
  const std::type_info& actual = typeid(*this);
  // An unregistered subclass inherits the info of its nearest registered base, whose cppType
  // differs from the actual type, so it falls through to its own C++ name.
  if (info.cppType != nullptr && *info.cppType == actual) return info.name;
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
  // mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(actual.name(), nullptr, nullptr, &status),
                                                    std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(actual.name());
}

void Object::Destroy(Object* obj, float delay) {
  if (obj == nullptr || obj->destroyed_ || obj->world_ == nullptr) return;
  obj->world_->state().ScheduleDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj == nullptr || obj->destroyed_ || obj->world_ == nullptr) return;
  obj->world_->state().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (obj == nullptr || obj->destroyed_) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (go == nullptr) go = &static_cast<Component*>(obj)->gameObject();
  GameObject* root = &go->transform().root()->gameObject();
  if (root != go) {
    Debug::LogWarning("DontDestroyOnLoad on " + go->Path() + ": applies to its root " + root->Path());
  }
  // The flag goes on the root alone, even when obj is a component or a deep child.
  root->dontDestroyOnLoad_ = true;
}

}  // namespace engine
