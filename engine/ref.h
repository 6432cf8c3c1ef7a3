#pragma once
// Ref<T>: the handle game code keeps to an object or a component. A value of three numbers (slot index,
// generation, world id), cheap to copy, comparable and hashable. It never dangles: once the object is destroyed
// (at the end of the frame for Destroy, at once for DestroyImmediate) or its world is gone, Get() returns nullptr,
// the Ref converts to false and compares equal to nullptr. A Ref to an object that is only marked for destroy
// still reads as the live object until the end of the frame, as in the usual engine.
//
// T may be GameObject, any component type, or an interface a component implements (a polymorphic class not
// derived from Object): Ref<IGameHandler>(component) keeps the component and Get() casts it back with
// dynamic_cast. operator-> and operator* throw MissingReferenceError on an empty Ref, so a game that touches a
// destroyed object faults at the engine boundary (logged, handler ended) instead of crashing.

#include <cstdint>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// The identity of one object in one world. Zero is null. Never reused: a slot's generation grows on every free.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  std::uint32_t world = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
  bool IsNull() const { return world == 0; }
};

class MissingReferenceError : public std::runtime_error {
 public:
  MissingReferenceError() : std::runtime_error("the object of this reference has been destroyed or was never set") {}
};

namespace detail {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// One table per live world, indexed by the world's id (slot 0 unused). A world clears its entry when it ends.
struct SlotTable {
  std::vector<Slot> slots;
};
inline std::vector<SlotTable*> worldTables;

inline Object* Resolve(ObjectId id) {
  if (id.world >= worldTables.size()) return nullptr;
  const SlotTable* table = worldTables[id.world];
  if (table == nullptr || id.index >= table->slots.size()) return nullptr;
  const Slot& slot = table->slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

ObjectId IdOf(const Object* object);  // defined in object.cpp; null id for nullptr

}  // namespace detail

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit by design
  Ref(T* pointer) : id_(MakeId(pointer)) {}  // NOLINT: implicit by design
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT: implicit upcast

  // The object, or nullptr once it is destroyed (or when the Ref is null).
  T* Get() const {
    Object* object = detail::Resolve(id_);
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return object == nullptr ? nullptr : dynamic_cast<T*>(object);
    }
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  const ObjectId& id() const { return id_; }
  void Reset() { id_ = {}; }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) { return a.id_ == b.id(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  // Builds a Ref from a stored id without checking its type (used by the engine's tables).
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

 private:
  static ObjectId MakeId(T* pointer) {
    if (pointer == nullptr) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return detail::IdOf(pointer);
    } else {
      static_assert(std::is_polymorphic_v<T>, "Ref<T> of an interface needs a polymorphic interface");
      return detail::IdOf(dynamic_cast<const Object*>(pointer));
    }
  }
  T* Checked() const {
    T* p = Get();
    if (p == nullptr) throw MissingReferenceError();
    return p;
  }

  ObjectId id_;
};

// Casts down or across (to an interface); empty when the object is gone or is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  T* p = ref.Get();
  if (p == nullptr) return {};
  return Ref<U>(dynamic_cast<U*>(p));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept {
    const engine::ObjectId& id = r.id();
    std::uint64_t v = (std::uint64_t(id.index) << 32) ^ (std::uint64_t(id.generation) * 0x9E3779B97F4A7C15ull) ^ id.world;
    return std::hash<std::uint64_t>{}(v);
  }
};
