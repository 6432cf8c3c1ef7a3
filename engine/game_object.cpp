/*
 * Finds scene objects by name, path or tag, and carries out activation, component creation,
 * message dispatch and the subtree walk behind the InChildren look-ups. Path look-ups scan the
 * world's creation-order list and check ancestors through Transform parent links. Attaching a
 * component or changing activation ends in a call to the WorldState, after the local code has
 * built the component or stored the flag. Unusable input gives nullptr, and AddComponent and
 * SendMessage also log it with the object's path.
 */
#include "engine/game_object.h"

#include <stdexcept>

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace {

// Empty segments are dropped, so "/Root//Leaf/" gives Root and Leaf. The parts are views into
// `path`, so its text must outlive the result.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// True when go's name and its ancestors' names end with `parts` (and, when anchored, go's top is a root).
bool MatchesPath(const GameObject& go, const std::vector<std::string_view>& parts, bool anchored) {
  const Transform* t = &go.transform();
  // Compares from the leaf upwards: for "Root/Leaf", Leaf is checked against go and Root against
  // its parent.
  for (std::size_t i = parts.size(); i-- > 0;) {
    if (t == nullptr || t->gameObject().name() != parts[i]) return false;
    t = t->parent();
  }
  // t is now the parent of the object that matched the first part, so null means that object is a
  // root.
  return !anchored || t == nullptr;
}

GameObject* FindImpl(std::string_view nameOrPath, bool includeInactive) {
  detail::WorldState* s = detail::CurrentStateOrNull();
  if (s == nullptr || nameOrPath.empty()) return nullptr;
  const bool anchored = nameOrPath.front() == '/';
  const std::vector<std::string_view> parts = SplitPath(nameOrPath);
  // A path of slashes alone leaves no parts, and parts.back() below needs at least one.
  if (parts.empty()) return nullptr;
  for (const ObjectId& id : s->creationOrder) {
    auto* go = dynamic_cast<GameObject*>(detail::Resolve(id));
    if (go == nullptr || s->IsDoomed(go)) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    // Comparing the leaf name first avoids a walk up the parents for objects that cannot match.
    if (go->name() != parts.back()) continue;
    if (MatchesPath(*go, parts, anchored)) return go;
  }
  return nullptr;
}

}  // namespace

const TypeInfo& GameObject::StaticType() {
  // The lambda runs once, on the first call, so the type is created and SetActive added to its
  // methods a single time.
  static const TypeInfo& info = [] () -> const TypeInfo& {
    TypeInfo& i = detail::NewType("GameObject", typeid(GameObject), &detail::ObjectType());
    i.methods.push_back(detail::MakeMethod<GameObject, GameObject, void (GameObject::*)(bool), bool>(
        "SetActive", &GameObject::SetActive));
    return i;
  }();
  return info;
}

GameObject* GameObject::Create(std::string name) { return detail::CurrentState().CreateGameObject(std::move(name)); }
GameObject* GameObject::Find(std::string_view nameOrPath) { return FindImpl(nameOrPath, false); }
GameObject* GameObject::FindIncludingInactive(std::string_view nameOrPath) { return FindImpl(nameOrPath, true); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : Object::FindObjectsOfType<GameObject>()) {
    if (go->CompareTag(tag)) return go;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : Object::FindObjectsOfType<GameObject>()) {
    if (go->CompareTag(tag)) out.push_back(go);
  }
  return out;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Stored before the world state is told, because that call passes the object and not the new
  // value. On a destroyed object only this flag changes.
  activeSelf_ = value;
  if (IsDestroyed()) return;
  world().state().ActivationChanged(this);
}

bool GameObject::IsBeingDestroyed() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (t->gameObject().IsPendingDestroy()) return true;
  }
  return false;
}

// Collects the chain from this object up to its root, then writes it in reverse, so Leaf under
// Root gives "/Root/Leaf".
std::string GameObject::Path() const {
  std::vector<const Transform*> chain;
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) chain.push_back(t);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += '/';
    path += (*it)->gameObject().name();
  }
  return path;
}

// Ownership moves to the world state here; components_ and the returned pointer do not own the
// component.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  return world().state().Attach(this, std::move(component));
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (type.create == nullptr) {
    Debug::LogError(Path() + ": AddComponent(" + type.name + "): not a constructible component type");
    return nullptr;
  }
  return AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(type.create())));
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (type == nullptr) {
    Debug::LogError(Path() + ": AddComponent(\"" + std::string(typeName) + "\"): no such registered type");
    return nullptr;
  }
  // Sharing the other overload keeps the constructible check and its log message in one place.
  return AddComponent(*type);
}

Component* GameObject::GetComponentAtIndex(int index) const {
  if (index < 0 || index >= componentCount()) return nullptr;
  return components_[static_cast<std::size_t>(index)];
}

// The null returned at a root is what ends the loop in GetComponentInParent.
const GameObject* GameObject::ParentObject() const {
  const Transform* p = transform_->parent();
  return p == nullptr ? nullptr : &p->gameObject();
}

void GameObject::VisitSubtreeImpl(bool includeInactive, bool (*visit)(const GameObject&, void*), void* context) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (!visit(*this, context)) return;
  struct Frame {
    const Transform* t;
    int next;
  };
  // An explicit stack keeps deep hierarchies off the call stack. Each frame remembers the next
  // child to visit, so a root with children A (which has child C) and B is visited as root, A, C,
  // B.
  std::vector<Frame> stack;
  stack.push_back({transform_, 0});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= f.t->childCount()) {
      stack.pop_back();
      continue;
    }
    // next is advanced before the push below, which may reallocate the stack and leave f dangling.
    const Transform* child = f.t->GetChild(f.next++);
    const GameObject& go = child->gameObject();
    if (!includeInactive && !go.activeInHierarchy_) continue;
    if (!visit(go, context)) return;
    stack.push_back({child, 0});
  }
}

int GameObject::SendMessage(std::string_view method, const InvokeArg& argument, bool requireReceiver) const {
  int calls = 0;
  // Iterating over a copy keeps the loop valid when a called method adds or removes components;
  // those added during the loop are not called.
  const std::vector<Component*> snapshot = components_;
  for (Component* c : snapshot) {
    if (c->IsDestroyed()) continue;
    if (c->GetTypeInfo().FindMethod(method) == nullptr) continue;
    CallMethod(*c, method, argument);
    ++calls;
  }
  if (calls == 0 && requireReceiver) {
    Debug::LogError(Path() + ": SendMessage '" + std::string(method) + "' has no receiver");
  }
  return calls;
}

}  // namespace engine
