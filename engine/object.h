#pragma once
// Object: the base of everything the world owns (GameObject and every Component). It carries the identity that
// Ref<T> checks, a stable instance id and the static entry points of the usual engine: Destroy, DestroyImmediate,
// DontDestroyOnLoad and the all-of-a-type searches. Objects are made only by the world
// (GameObject::Create, GameObject::AddComponent); they are never copied.

#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class World;
struct TypeInfo;
namespace detail {
struct WorldState;
void AllObjectsInCreationOrder(bool includeInactive, std::vector<Object*>& out);
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique within the process run for live worlds' objects; never reused. Positive.
  int GetInstanceID() const { return instanceId_; }
  const ObjectId& objectId() const { return id_; }
  // A component's name is its object's name.
  virtual const std::string& name() const = 0;
  virtual void SetName(std::string name) = 0;

  // The registered type (see engine/type_info.h): the nearest registered class for unregistered subclasses.
  virtual const TypeInfo& GetTypeInfo() const;
  // The class name for logs: the registered name when this exact class is registered, else the C++ name.
  std::string TypeName() const;

  World& world() const { return *world_; }
  // True from the Destroy call that is due (delay 0, or its delay has passed) until the object is gone.
  bool IsPendingDestroy() const { return pendingDestroy_; }
  // True once the object is destroyed (its Refs read empty); a raw pointer still held by the code that ran
  // DestroyImmediate stays readable until the end of the frame, nothing more.
  bool IsDestroyed() const { return destroyed_; }

  // Marks obj (a GameObject with its whole subtree, or one component) for destruction at the end of the frame,
  // or at the end of the first frame whose game time is at least now + delay. nullptr or an already destroyed
  // object is ignored. Destroying a Transform is refused (logged): destroy its GameObject.
  static void Destroy(Object* obj, float delay = 0.0f);
  template <class T>
  static void Destroy(const Ref<T>& ref, float delay = 0.0f) { Destroy(AsObject(ref.Get()), delay); }
  // Destroys at once: OnDisable and OnDestroy run now, Refs read empty on return. Memory is released at the end
  // of the frame, so `this` stays readable for a handler that destroyed its own object.
  static void DestroyImmediate(Object* obj);
  template <class T>
  static void DestroyImmediate(const Ref<T>& ref) { DestroyImmediate(AsObject(ref.Get())); }
  // The object's root (for a component: its object's root) survives SceneManager::LoadScene. Marking a child
  // marks its root, with a warning.
  static void DontDestroyOnLoad(Object* obj);

  // Every live object of type T (a component type, an interface, or GameObject) in creation order, skipping
  // objects marked for destroy and, unless includeInactive, those on inactive objects.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Object*> all;
    detail::AllObjectsInCreationOrder(includeInactive, all);
    std::vector<T*> out;
    for (Object* o : all) {
      if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    }
    return out;
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    std::vector<Object*> all;
    detail::AllObjectsInCreationOrder(includeInactive, all);
    for (Object* o : all) {
      if (T* t = dynamic_cast<T*>(o)) return t;
    }
    return nullptr;
  }

 protected:
  Object() = default;

 private:
  friend class World;
  friend struct detail::WorldState;
  template <class T>
  static Object* AsObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) return p;
    else return dynamic_cast<Object*>(p);
  }

  World* world_ = nullptr;
  ObjectId id_;
  int instanceId_ = 0;
  bool pendingDestroy_ = false;
  bool destroying_ = false;  // its OnDisable/OnDestroy are running
  bool destroyed_ = false;
};

}  // namespace engine
