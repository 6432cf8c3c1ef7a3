#pragma once
// The per-type table of every object class: its name, its base, a factory by name (components only) and its
// named entry points (methods that can be called by name: Invoke, InvokeRepeating, SendMessage, UI events,
// animation events, scene-wired buttons; and routines started by name, StartCoroutine("Name")) and its designer
// fields (the members scenes and packages set; kinds and
// rules in engine/fields.h).
//
// A component class declares itself once, first thing in the class body, and lists its entry points and fields
// in a static Describe (a member, so it reaches private methods and members):
//
//   class Mover : public engine::Behaviour {
//     ENGINE_COMPONENT(Mover, engine::Behaviour)
//    public:
//     static void Describe(engine::TypeBuilder<Mover>& t) {
//       t.Method("ResetTable", &Mover::ResetTable);
//       t.Method("SetSpeed", &Mover::SetSpeed);        // one argument: bool, int, float, string, T* or Ref<T>
//       t.Field("speed", &Mover::speed_);              // name as in the data; default = the constructor's value
//       t.Routine("Glide", &Mover::Glide);              // engine::Routine Glide(); Behaviours only
//     }
//     ...
//    private:
//     float speed_ = 1.0f;
//   };
//
// A routine entry point (t.Routine, a member returning engine::Routine with no argument or one of the kinds
// above) is a method of the table like the others: StartCoroutine(name, argument) starts it on the behaviour and
// StopCoroutine(name) stops what was started by that name (engine/behaviour.h); a call by name (SendMessage, a
// wired button, an invoke, an animation event) starts it the same way.
//
// The macro leaves the access at `public:`. ENGINE_COMPONENT_NAMED(Type, Base, "Data.Name") registers under
// another name than the C++ one. Types register before main runs (and at the latest on first use), so
// TypeRegistry::Find works for every class linked into the program. A subclass inherits its bases' methods
// (FindMethod looks in the class first, then up the chain); a method registered with a base's member pointer
// is called virtually. Fields are inherited the same way (FindField, AllFields); a field name may appear once
// per chain (a repeat is logged at registration and ignored).

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/fields.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class Object;
class Component;
class Behaviour;

// The argument of a call by name: none, bool, int, float, string or an object/component.
using InvokeArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* ArgKindName(ArgKind kind);

// Makes (does not start) the routine of a routine entry point for a target and an argument; false when the
// argument does not convert.
using RoutineMaker = std::function<bool(Object&, const InvokeArg&, Routine&)>;

struct MethodInfo {
  std::string name;
  ArgKind argument = ArgKind::None;
  // Converts the argument (bool from bool or int; int from int; float from float or int; string from string;
  // object from an object Ref or none, which passes nullptr; a method without argument ignores any argument)
  // and calls. Returns false, without calling, when the argument does not convert. For a routine entry point
  // the call starts the routine on the target (as StartCoroutine(name, argument)).
  std::function<bool(Object&, const InvokeArg&)> call;
  // Set for a routine entry point only.
  RoutineMaker makeRoutine;
  bool isRoutine() const { return static_cast<bool>(makeRoutine); }
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  const std::type_info* cppType = nullptr;
  Object* (*create)() = nullptr;  // a new default-constructed component; null for abstract or non-component types
  std::vector<MethodInfo> methods;  // this class's own entry points, in registration order
  std::vector<FieldInfo> fields;    // this class's own designer fields, in registration order
  // Throws a null pointer of the registered C++ class (lets a reference field test, without an instance, whether
  // the class converts to the field's component or interface type). Null for GameObject and Object.
  void (*throwPointer)() = nullptr;

  // The entry point by name, in this class first and then up the base chain; nullptr when there is none.
  const MethodInfo* FindMethod(std::string_view method) const;
  // The designer field by name, in this class first and then up the base chain; nullptr when there is none.
  const FieldInfo* FindField(std::string_view field) const;
  // Every designer field of the chain: the root base's first, each class's in registration order.
  std::vector<const FieldInfo*> AllFields() const;
  // True when this type is `other` or derives from it.
  bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  // The registered type of that name, or nullptr.
  static const TypeInfo* Find(std::string_view name);
  // Every registered type in registration order.
  static std::vector<const TypeInfo*> All();
};

// Calls target's named entry point with the argument. Unknown name, unconvertible argument: logged as an error
// naming the object and the method, returns false. An exception from the method is caught and logged with the
// object's path (the fault boundary); returns false then too.
bool CallMethod(Object& target, std::string_view method, const InvokeArg& argument = {});

namespace detail {

TypeInfo& NewType(std::string name, const std::type_info& cppType, const TypeInfo* base);
// False (logged) when the chain of `type` already has a field of that name.
bool IsNewTypeField(const TypeInfo& type, const std::string& name);
const TypeInfo& ObjectType();  // the root of every type chain

template <class A>
struct ArgTraits;

template <>
struct ArgTraits<void> {
  static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Convert(const InvokeArg& a, bool& ok) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    ok = false;
    return false;
  }
};
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int Convert(const InvokeArg& a, bool& ok) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    ok = false;
    return 0;
  }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float Convert(const InvokeArg& a, bool& ok) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    ok = false;
    return 0.0f;
  }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static std::string Convert(const InvokeArg& a, bool& ok) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    ok = false;
    return {};
  }
};
template <>
struct ArgTraits<std::string_view> : ArgTraits<std::string> {};

template <class U>
U* CastObject(const InvokeArg& a, bool& ok) {
  if (std::holds_alternative<std::monostate>(a)) return nullptr;
  auto* r = std::get_if<Ref<Object>>(&a);
  if (r == nullptr) {
    ok = false;
    return nullptr;
  }
  Object* o = r->Get();
  return o == nullptr ? nullptr : dynamic_cast<U*>(o);
}
template <class U>
struct ArgTraits<U*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static U* Convert(const InvokeArg& a, bool& ok) { return CastObject<U>(a, ok); }
};
template <class U>
struct ArgTraits<Ref<U>> {
  static constexpr ArgKind kind = ArgKind::Object;
  static Ref<U> Convert(const InvokeArg& a, bool& ok) { return Ref<U>(CastObject<U>(a, ok)); }
};

template <class... A>
struct FirstArg {
  using type = void;
};
template <class A>
struct FirstArg<A> {
  using type = A;
};

// The kind of an entry point's argument (None without one).
template <class... A>
constexpr ArgKind ArgKindOf() {
  if constexpr (sizeof...(A) == 0) {
    return ArgKind::None;
  } else {
    return ArgTraits<std::remove_cvref_t<typename FirstArg<A...>::type>>::kind;
  }
}

// Converts the argument for a member taking A... and hands the target (as C) and the value to `use`. False,
// without calling `use`, when the argument does not convert.
template <class T, class C, class... A, class Use>
bool CallConverted(Object& target, const InvokeArg& a, Use&& use) {
  C& self = static_cast<C&>(dynamic_cast<T&>(target));
  if constexpr (sizeof...(A) == 0) {
    use(self);
  } else {
    using Arg = std::remove_cvref_t<typename FirstArg<A...>::type>;
    bool ok = true;
    auto value = ArgTraits<Arg>::Convert(a, ok);
    if (!ok) return false;
    use(self, value);
  }
  return true;
}

template <class T, class C, class Fn, class... A>
MethodInfo MakeMethod(std::string name, Fn fn) {
  static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or one of its bases");
  static_assert(sizeof...(A) <= 1, "entry points take no argument or one");
  MethodInfo m;
  m.name = std::move(name);
  m.argument = ArgKindOf<A...>();
  m.call = [fn](Object& target, const InvokeArg& a) {
    return CallConverted<T, C, A...>(target, a, [fn](C& self, auto&... value) { (self.*fn)(value...); });
  };
  return m;
}

// Starts target's routine made by `make` under the entry point `name` (engine/named_routines.cpp). False when
// the argument does not convert; `started` (optional) gets the handle, null when the routine did not start.
bool StartRoutineEntry(Object& target, const std::string& name, const RoutineMaker& make, const InvokeArg& argument,
                       Coroutine* started);

template <class T, class C, class Fn, class... A>
MethodInfo MakeRoutine(std::string name, Fn fn) {
  static_assert(std::is_base_of_v<C, T>, "the routine must belong to the class or one of its bases");
  static_assert(sizeof...(A) <= 1, "routine entry points take no argument or one");
  if constexpr (sizeof...(A) == 1) {
    // The routine keeps its parameters past this call (engine/routine.h): a reference or a view would dangle.
    using Param = typename FirstArg<A...>::type;
    static_assert(!std::is_reference_v<Param> && !std::is_same_v<std::remove_cv_t<Param>, std::string_view>,
                  "a routine keeps its parameters: take the argument by value (std::string, not a view)");
  }
  MethodInfo m;
  m.name = std::move(name);
  m.argument = ArgKindOf<A...>();
  m.makeRoutine = [fn](Object& target, const InvokeArg& a, Routine& out) {
    return CallConverted<T, C, A...>(target, a, [fn, &out](C& self, auto&... value) { out = (self.*fn)(value...); });
  };
  m.call = [name = m.name, make = m.makeRoutine](Object& target, const InvokeArg& a) {
    return StartRoutineEntry(target, name, make, a, nullptr);
  };
  return m;
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Registers an entry point under `name`. Return values are ignored.
  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
    info_.methods.push_back(detail::MakeMethod<T, C, decltype(fn), A...>(std::move(name), fn));
    return *this;
  }
  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
    info_.methods.push_back(detail::MakeMethod<T, C, decltype(fn), A...>(std::move(name), fn));
    return *this;
  }

  // Registers a routine entry point under `name`: a member returning engine::Routine (Behaviours only).
  template <class C, class... A>
  TypeBuilder& Routine(std::string name, ::engine::Routine (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<Behaviour, T>, "only a Behaviour runs routines");
    info_.methods.push_back(detail::MakeRoutine<T, C, decltype(fn), A...>(std::move(name), fn));
    return *this;
  }

  // Registers a designer field under `name` (see engine/fields.h for the supported member types).
  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    if (detail::IsNewTypeField(info_, name)) {
      info_.fields.push_back(detail::MakeMemberField<T, C, M>(std::move(name), member));
    }
    return *this;
  }

  // Registers a designer field read through `getter` and written through `setter` (for values that are
  // computed rather than stored, e.g. a RectTransform's anchoredPosition). The value type is the getter's.
  template <class C, class R, class A>
  TypeBuilder& Property(std::string name, R (C::*getter)() const, void (C::*setter)(A)) {
    using V = std::remove_cvref_t<R>;
    if (detail::IsNewTypeField(info_, name)) {
      info_.fields.push_back(
          detail::MakePropertyField<T, C, V>(std::move(name), getter, setter));
    }
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

namespace detail {
// Calls T::Describe when T declares its own (a friend of every registered class, so Describe may be private).
struct DescribeAccess {
  template <class T>
  static void Run(TypeBuilder<T>& builder) {
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) T::Describe(builder);
  }
};

template <class T, class B>
TypeInfo& DefineTypeBase(const char* name) {
  static_assert(std::is_base_of_v<B, T>, "ENGINE_COMPONENT: the second argument must be a base class");
  TypeInfo& info = NewType(name, typeid(T), &B::StaticType());
  info.throwPointer = [] { throw static_cast<T*>(nullptr); };
  if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.create = []() -> Object* { return new T(); };
  }
  return info;
}
}  // namespace detail

}  // namespace engine

#define ENGINE_COMPONENT_NAMED(Type, BaseType, TypeNameText)                                            \
 public:                                                                                                \
  using Super = BaseType;                                                                               \
  static const ::engine::TypeInfo& StaticType() {                                                       \
    static const ::engine::TypeInfo& info = [] () -> const ::engine::TypeInfo& {                        \
      ::engine::TypeInfo& i = ::engine::detail::DefineTypeBase<Type, BaseType>(TypeNameText);           \
      ::engine::TypeBuilder<Type> builder(i);                                                           \
      ::engine::detail::DescribeAccess::Run(builder);                                                   \
      return i;                                                                                         \
    }();                                                                                                \
    return info;                                                                                        \
  }                                                                                                     \
  const ::engine::TypeInfo& GetTypeInfo() const override { return StaticType(); }                      \
  friend struct ::engine::detail::DescribeAccess;                                                       \
                                                                                                        \
 private:                                                                                               \
  inline static const ::engine::TypeInfo* const engineTypeRegistration_ = &StaticType();                \
                                                                                                        \
 public:

#define ENGINE_COMPONENT(Type, BaseType) ENGINE_COMPONENT_NAMED(Type, BaseType, #Type)
