#pragma once
// Designer fields: the data members a scene or content package may set on a component (or on a nested record,
// or on a data asset). Declared once, next to the class, in the same static Describe that lists its entry
// points (engine/type_info.h):
//
//   enum class Side { Left, Right };
//   ENGINE_ENUM_NAMES(Side, {Side::Left, "Left"}, {Side::Right, "Right"})   // at namespace scope, next to Side
//
//   struct RightPlace {                       // a nested plain record
//     engine::Vector2 position;
//     std::vector<int> letters;
//     static void Describe(engine::RecordBuilder<RightPlace>& r) {
//       r.Field("position", &RightPlace::position).Field("letters", &RightPlace::letters);
//     }
//   };
//
//   class Mover : public engine::Behaviour {
//     ENGINE_COMPONENT(Mover, engine::Behaviour)
//    public:
//     static void Describe(engine::TypeBuilder<Mover>& t) {
//       t.Field("speed", &Mover::speed_).Field("side", &Mover::side_).Field("places", &Mover::places_);
//       t.Method("Go", &Mover::Go);
//     }
//    private:
//     float speed_ = 2.0f;                    // the default is what the constructor leaves
//     Side side_ = Side::Left;
//     std::vector<RightPlace> places_;
//   };
//
// The field's name is the member name in the data; its kind follows from the member's C++ type:
//   bool; every integer type (range-checked); float, double; std::string; enums (registered names or numbers);
//   Vector2, Vector3, Vector4, Color, Color32, Quaternion; Ref<GameObject>, Ref<C> to a component class,
//   Ref<I> to an interface ("any component implementing I"), Ref<Object>; AssetRef<const Sprite> /
//   <const AudioClip> / <const AnimatorController>, AssetRef<Material>, AssetRef<const D> for data assets
//   (engine/assets/data_asset.h); Prefab (a template in a package); ContentReference (a download key);
//   Event<> / Event<T> (persistent calls); std::vector of any of these; and plain records with their own static
//   Describe(RecordBuilder<R>&), nested to any depth. Another member type does not compile.
// The JSON of every kind is in docs/content-format.md ("Scenes and packages").
//
// A Ref<T> field needs T complete where Describe is (include T's header, not a forward declaration): the
// loader checks the referenced component's type against T.
//
// A field missing from the data keeps the constructor's value. Loading parses and checks every value first
// (FieldInfo::parse: nothing is written, errors are content::ContentError at the value's JSON path) and produces
// a setter holding the converted value; instantiation then only runs the setters. Writing a live value back to
// JSON (FieldInfo::write) is what clones an object (engine/instantiate.h).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/asset.h"
#include "engine/content/content_reference.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/ref.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Sprite;
class AudioClip;
class Material;
class AnimatorController;
struct TypeInfo;
struct PersistentCall;
template <class... Args>
class Event;
namespace content {
class JsonNode;
struct PrefabTemplate;
}  // namespace content

enum class FieldKind : std::uint8_t {
  Bool, Int, Float, Double, String, Enum, Vector2, Vector3, Vector4, Color, Color32, Quaternion,
  ObjectRef, ComponentRef, Asset, Prefab, ContentReference, Event, List, Record
};
const char* FieldKindName(FieldKind kind);

// A template: a handle to a parsed object subtree of a package (kept under the package's "prefabs"), which
// engine::Instantiate copies into the world. Cheap to copy; keeps the parsed data (and its assets) alive.
class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::shared_ptr<const content::PrefabTemplate> tree) : tree_(std::move(tree)) {}

  explicit operator bool() const { return tree_ != nullptr; }
  // The template's root object name ("" for an empty handle).
  const std::string& name() const;
  const std::shared_ptr<const content::PrefabTemplate>& tree() const { return tree_; }
  friend bool operator==(const Prefab& a, const Prefab& b) { return a.tree_ == b.tree_; }

 private:
  std::shared_ptr<const content::PrefabTemplate> tree_;
};

// A reference resolved while the data is parsed: an object (or one of its components) of the tree being built,
// a live object outside it (clones only), or nothing.
struct LocalRef {
  enum class Kind : std::uint8_t { None, Local, External };
  Kind kind = Kind::None;
  std::int32_t component = -1;  // index in the object's component list (0 = its transform); -1 = the object
  std::uint32_t object = 0;     // Local: the object's index in the tree being built
  ObjectId external;            // External: the live target
};

// A template reference resolved at parse time: one of the package's own templates, or (clones) a live handle.
struct PreparedPrefab {
  const content::PrefabTemplate* local = nullptr;
  Prefab external;
};

// One persistent call of an Event field, checked against the target type's entry points at parse time.
struct PreparedCall {
  LocalRef target;
  std::string method;
  std::variant<std::monostate, bool, int, float, std::string> argument;
  LocalRef objectArgument;
  bool argumentIsObject = false;
  bool passEventArgument = false;
};

// What a reference field accepts.
struct RefTarget {
  bool gameObject = false;  // Ref<GameObject>: an object, never a component
  bool anyObject = false;   // Ref<Object>: an object, or a component when the reference names one
  bool (*matches)(const TypeInfo& type) = nullptr;  // component types accepted (component references)
  const char* expected = "";                         // for messages: "a SpriteRenderer", "a component that ..."
};

class FieldParseContext;
class FieldApplyContext;
class FieldWriteContext;

// Writes one pre-converted value into an instance (the Object of a component, or the record).
using PreparedField = std::function<void(void* instance, const FieldApplyContext& context)>;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Bool;
  std::string typeText;  // "float", "list of Vector2", "record RightPlace", "reference to SpriteRenderer" ...
  // Checks `value` (the field's JSON) fully and returns its setter; throws content::ContentError at the bad value.
  std::function<PreparedField(const content::JsonNode& value, FieldParseContext& context)> parse;
  // Writes the instance's current value as JSON (the same shape parse reads).
  std::function<void(const void* instance, nlohmann::json& out, FieldWriteContext& context)> write;
};

// The fields of a plain record type (or a data asset type), in registration order.
struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* Find(std::string_view field) const;  // nullptr when unknown
};

// Supplied by the loader while it parses (it knows the objects and assets of the data being read).
class FieldParseContext {
 public:
  // Resolves a non-null reference value ({"ref": ...} forms, see docs) to what `target` accepts, or fails at it.
  virtual LocalRef ResolveReference(const content::JsonNode& value, const RefTarget& target) = 0;
  // The registered type at a resolved reference (a component's type; GameObject's for an object).
  virtual const TypeInfo& TypeAt(const LocalRef& ref) = 0;
  // Resolves a non-null {"asset": ...} value to an asset, or fails at it.
  virtual AssetRef<Asset> ResolveAsset(const content::JsonNode& value) = 0;
  // Resolves a non-null {"prefab": ...} value, or fails at it.
  virtual PreparedPrefab ResolvePrefab(const content::JsonNode& value) = 0;

  // True while reading values written from live objects (cloning): colour channels outside [0, 1], unnamed
  // enum values, non-finite numbers, unnormalised quaternions and unchecked keys are taken as they are.
  virtual bool readsLiveValues() const { return false; }

  // Told of every non-empty content reference read, with the JSON node it was read from (the package loader keeps
  // them in LoadedPackage::contentReferences, for checks of what the content names).
  virtual void NoteContentReference(const ContentReference& reference, const content::JsonNode& at) {
    (void)reference;
    (void)at;
  }

  virtual ~FieldParseContext() = default;
};

// Supplied by the instantiation that runs the setters.
class FieldApplyContext {
 public:
  // The object or component a reference stands for now; nullptr for None or a target that is gone.
  virtual Object* Resolve(const LocalRef& ref) const = 0;
  // A handle to one of the templates of the data being instantiated (keeps that data alive).
  virtual Prefab MakePrefab(const content::PrefabTemplate* local) const = 0;

  virtual ~FieldApplyContext() = default;
};

// Supplied by a serialiser (cloning) that writes live values back to JSON.
class FieldWriteContext {
 public:
  virtual void WriteReference(const Object* target, nlohmann::json& out) = 0;  // nullptr: JSON null
  virtual void WriteAsset(const std::shared_ptr<const Asset>& asset, nlohmann::json& out) = 0;
  virtual void WritePrefab(const Prefab& prefab, nlohmann::json& out) = 0;

  virtual ~FieldWriteContext() = default;
};

// Enum names: write ENGINE_ENUM_NAMES(E, {E::A, "A"}, ...) at namespace scope next to the enum (a friend-free
// function found by argument-dependent lookup; for an enum nested in a class write it in the class with
// ENGINE_ENUM_NAMES_IN_CLASS). Or specialise engine::EnumNames<E> with a static Entries(). Without names an enum
// field reads and writes numbers only; with names it reads a name or the number of a named value, and writes
// the name.
template <class E>
struct EnumEntry {
  E value;
  const char* name;
};

template <class E>
struct EnumNames {
  static std::span<const EnumEntry<E>> Entries() {
    if constexpr (requires(E e) { EngineEnumEntries(e); }) {
      return EngineEnumEntries(E{});
    } else {
      return {};
    }
  }
};

#define ENGINE_ENUM_NAMES(EnumType, ...)                                                           \
  [[maybe_unused]] inline std::span<const ::engine::EnumEntry<EnumType>> EngineEnumEntries(EnumType) { \
    static const ::engine::EnumEntry<EnumType> entries[] = {__VA_ARGS__};                           \
    return entries;                                                                                 \
  }
#define ENGINE_ENUM_NAMES_IN_CLASS(EnumType, ...)                                                  \
  friend std::span<const ::engine::EnumEntry<EnumType>> EngineEnumEntries(EnumType) {              \
    static const ::engine::EnumEntry<EnumType> entries[] = {__VA_ARGS__};                           \
    return entries;                                                                                 \
  }

template <class R>
class RecordBuilder;

namespace detail {

// ---- Out-of-line readers and writers (fields.cpp). Readers throw ContentError at the node. ----
std::string ReadableTypeName(const std::type_info& type);  // demangled, without "engine::"
[[noreturn]] void FailAt(const content::JsonNode& node, const std::string& message);
using Live = const FieldParseContext&;  // readers relax their range checks when it reads live values
bool ReadBoolValue(const content::JsonNode& node);
std::int64_t ReadIntegerValue(const content::JsonNode& node, std::int64_t min, std::int64_t max);
float ReadFloatValue(const content::JsonNode& node, Live live);
double ReadDoubleValue(const content::JsonNode& node, Live live);
std::string ReadStringValue(const content::JsonNode& node);
Vector2 ReadVector2Value(const content::JsonNode& node, Live live);
Vector3 ReadVector3Value(const content::JsonNode& node, Live live);
Vector4 ReadVector4Value(const content::JsonNode& node, Live live);
Color ReadColorValue(const content::JsonNode& node, Live live);
Color32 ReadColor32Value(const content::JsonNode& node, Live live);
Quaternion ReadQuaternionValue(const content::JsonNode& node, Live live);
ContentReference ReadContentReferenceValue(const content::JsonNode& node, Live live);

struct EnumNameValue {
  std::int64_t value;
  const char* name;
};
std::int64_t ReadEnumValue(const content::JsonNode& node, std::span<const EnumNameValue> names, std::int64_t min,
                           std::int64_t max, Live live);

void WriteBoolValue(bool value, nlohmann::json& out);
void WriteIntegerValue(std::int64_t value, nlohmann::json& out);
void WriteUnsignedValue(std::uint64_t value, nlohmann::json& out);
void WriteDoubleValue(double value, nlohmann::json& out);
void WriteStringValue(const std::string& value, nlohmann::json& out);
void WriteVector2Value(Vector2 value, nlohmann::json& out);
void WriteVector3Value(Vector3 value, nlohmann::json& out);
void WriteVector4Value(Vector4 value, nlohmann::json& out);
void WriteColorValue(Color value, nlohmann::json& out);
void WriteColor32Value(Color32 value, nlohmann::json& out);
void WriteQuaternionValue(Quaternion value, nlohmann::json& out);
void WriteContentReferenceValue(const ContentReference& value, nlohmann::json& out);
void WriteEnumValue(std::int64_t value, std::span<const EnumNameValue> names, nlohmann::json& out);

// Lists: ForEachElement fails unless node is an array; PushElement turns `array` into an array if it is null and
// returns the new (null) last element.
std::size_t ElementCount(const content::JsonNode& node);
bool IsNullNode(const content::JsonNode& node);
void ForEachElement(const content::JsonNode& node, const std::function<void(const content::JsonNode&)>& visit);
void MakeEmptyArray(nlohmann::json& out);
void MakeNull(nlohmann::json& out);
nlohmann::json& PushElement(nlohmann::json& array);

// Records: every member must be a field of `record`; missing ones keep their defaults.
std::vector<PreparedField> ParseRecordFields(const content::JsonNode& node, const RecordInfo& record,
                                             FieldParseContext& context);
void WriteRecordFields(const void* instance, const RecordInfo& record, nlohmann::json& out,
                       FieldWriteContext& context);

// References, assets, templates, events.
LocalRef ReadReferenceValue(const content::JsonNode& node, const RefTarget& target, FieldParseContext& context);
AssetRef<Asset> ReadAssetValue(const content::JsonNode& node, FieldParseContext& context);
[[noreturn]] void FailAssetType(const content::JsonNode& node, const Asset& found, const char* expected);
PreparedPrefab ReadPrefabValue(const content::JsonNode& node, FieldParseContext& context);
void WritePrefabValue(const Prefab& value, nlohmann::json& out, FieldWriteContext& context);
std::vector<PreparedCall> ReadPersistentCalls(const content::JsonNode& node, FieldParseContext& context,
                                              bool eventHasArgument);
void ApplyPersistentCalls(const std::vector<PreparedCall>& calls, const FieldApplyContext& context,
                          const std::function<void(const PersistentCall&)>& add);
void WritePersistentCalls(const std::vector<PersistentCall>& calls, nlohmann::json& out,
                          FieldWriteContext& context);

// True when objects of the registered `candidate` type convert to the C++ type that `probe` catches (a
// public, unambiguous base or the type itself). The result is cached per (type, target).
bool TypeConvertsTo(const TypeInfo& candidate, const std::type_info& target, bool (*probe)(void (*thrower)()));
template <class T>
bool CatchesAs(void (*thrower)()) {
  try {
    thrower();
  } catch (T*) {
    return true;
  } catch (...) {
  }
  return false;
}
template <class T>
bool ComponentTypeMatches(const TypeInfo& candidate) {
  return TypeConvertsTo(candidate, typeid(T), &CatchesAs<T>);
}

// The largest value of integer type T that a field reads (int64 caps the unsigned 64-bit types).
template <class T>
constexpr std::int64_t IntegerMax() {
  constexpr auto kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::uint64_t>(std::numeric_limits<T>::max()) > kInt64Max
             ? std::numeric_limits<std::int64_t>::max()
             : static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

// ---- The traits of each supported member type. ----
// Each: kind, TypeText(), Prepared (the pre-converted form), Parse(node, ctx) -> Prepared,
// Apply(T&, const Prepared&, const FieldApplyContext&), Write(const T&, json&, FieldWriteContext&).
template <class T, class = void>
struct FieldTraits {
  static_assert(sizeof(T) == 0,
                "this member type cannot be a designer field (see engine/fields.h for the supported kinds)");
};

template <class T>
struct PlainTraits {
  using Prepared = T;
  static void Apply(T& out, const Prepared& value, const FieldApplyContext&) { out = value; }
};

template <>
struct FieldTraits<bool> : PlainTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static std::string TypeText() { return "bool"; }
  static bool Parse(const content::JsonNode& n, FieldParseContext&) { return ReadBoolValue(n); }
  static void Write(bool v, nlohmann::json& out, FieldWriteContext&) { WriteBoolValue(v, out); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainTraits<T> {
  static constexpr FieldKind kind = FieldKind::Int;
  static std::string TypeText() { return "integer"; }
  static T Parse(const content::JsonNode& n, FieldParseContext&) {
    constexpr std::int64_t kMin = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    constexpr std::int64_t kMax = IntegerMax<T>();
    return static_cast<T>(ReadIntegerValue(n, kMin, kMax));
  }
  static void Write(T v, nlohmann::json& out, FieldWriteContext&) {
    if constexpr (std::is_unsigned_v<T>) WriteUnsignedValue(v, out);
    else WriteIntegerValue(v, out);
  }
};

template <>
struct FieldTraits<float> : PlainTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
  static std::string TypeText() { return "float"; }
  static float Parse(const content::JsonNode& n, FieldParseContext& ctx) { return ReadFloatValue(n, ctx); }
  static void Write(float v, nlohmann::json& out, FieldWriteContext&) { WriteDoubleValue(v, out); }
};

template <>
struct FieldTraits<double> : PlainTraits<double> {
  static constexpr FieldKind kind = FieldKind::Double;
  static std::string TypeText() { return "double"; }
  static double Parse(const content::JsonNode& n, FieldParseContext& ctx) { return ReadDoubleValue(n, ctx); }
  static void Write(double v, nlohmann::json& out, FieldWriteContext&) { WriteDoubleValue(v, out); }
};

template <>
struct FieldTraits<std::string> : PlainTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static std::string TypeText() { return "string"; }
  static std::string Parse(const content::JsonNode& n, FieldParseContext&) { return ReadStringValue(n); }
  static void Write(const std::string& v, nlohmann::json& out, FieldWriteContext&) { WriteStringValue(v, out); }
};

#define ENGINE_DETAIL_VALUE_TRAITS(Type, Kind, Text)                                                   \
  template <>                                                                                          \
  struct FieldTraits<Type> : PlainTraits<Type> {                                                       \
    static constexpr FieldKind kind = FieldKind::Kind;                                                 \
    static std::string TypeText() { return Text; }                                                     \
    static Type Parse(const content::JsonNode& n, FieldParseContext& c) { return Read##Kind##Value(n, c); } \
    static void Write(const Type& v, nlohmann::json& out, FieldWriteContext&) { Write##Kind##Value(v, out); } \
  };
ENGINE_DETAIL_VALUE_TRAITS(Vector2, Vector2, "Vector2")
ENGINE_DETAIL_VALUE_TRAITS(Vector3, Vector3, "Vector3")
ENGINE_DETAIL_VALUE_TRAITS(Vector4, Vector4, "Vector4")
ENGINE_DETAIL_VALUE_TRAITS(Color, Color, "Color")
ENGINE_DETAIL_VALUE_TRAITS(Color32, Color32, "Color32")
ENGINE_DETAIL_VALUE_TRAITS(Quaternion, Quaternion, "Quaternion")
#undef ENGINE_DETAIL_VALUE_TRAITS

template <>
struct FieldTraits<ContentReference> : PlainTraits<ContentReference> {
  static constexpr FieldKind kind = FieldKind::ContentReference;
  static std::string TypeText() { return "content reference"; }
  static ContentReference Parse(const content::JsonNode& n, FieldParseContext& c) {
    ContentReference reference = ReadContentReferenceValue(n, c);
    if (!reference.RuntimeKey().empty()) c.NoteContentReference(reference, n);
    return reference;
  }
  static void Write(const ContentReference& v, nlohmann::json& out, FieldWriteContext&) {
    WriteContentReferenceValue(v, out);
  }
};

template <class E>
std::span<const EnumNameValue> ErasedEnumNames() {
  static const std::vector<EnumNameValue> names = [] {
    std::vector<EnumNameValue> out;
    for (const EnumEntry<E>& e : EnumNames<E>::Entries()) {
      out.push_back({static_cast<std::int64_t>(e.value), e.name});
    }
    return out;
  }();
  return names;
}

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainTraits<E> {
  static constexpr FieldKind kind = FieldKind::Enum;
  static std::string TypeText() { return "enum"; }
  static E Parse(const content::JsonNode& n, FieldParseContext& ctx) {
    using U = std::underlying_type_t<E>;
    constexpr std::int64_t kMin = static_cast<std::int64_t>(std::numeric_limits<U>::min());
    constexpr std::int64_t kMax = IntegerMax<U>();
    return static_cast<E>(ReadEnumValue(n, ErasedEnumNames<E>(), kMin, kMax, ctx));
  }
  static void Write(E v, nlohmann::json& out, FieldWriteContext&) {
    WriteEnumValue(static_cast<std::int64_t>(v), ErasedEnumNames<E>(), out);
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr FieldKind kind = std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
  using Prepared = LocalRef;
  static std::string TypeText() { return "reference to " + ReadableTypeName(typeid(T)); }
  static RefTarget Target() {
    RefTarget target;
    if constexpr (std::is_same_v<T, GameObject>) {
      target.gameObject = true;
      target.expected = "an object";
    } else if constexpr (std::is_same_v<T, Object>) {
      target.anyObject = true;
      target.expected = "an object or a component";
    } else {
      target.matches = &ComponentTypeMatches<T>;
      if constexpr (requires { T::StaticType(); }) {
        static const std::string text = "a " + T::StaticType().name;
        target.expected = text.c_str();
      } else {
        target.expected = "a component implementing the interface this field holds";
      }
    }
    return target;
  }
  static LocalRef Parse(const content::JsonNode& n, FieldParseContext& ctx) {
    static const RefTarget target = Target();
    return ReadReferenceValue(n, target, ctx);
  }
  static void Apply(Ref<T>& out, const LocalRef& ref, const FieldApplyContext& ctx) {
    Object* o = ctx.Resolve(ref);
    out = o == nullptr ? Ref<T>() : Ref<T>(dynamic_cast<T*>(o));
  }
  static void Write(const Ref<T>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    T* p = v.Get();
    const Object* o = nullptr;
    if (p != nullptr) {
      if constexpr (std::is_base_of_v<Object, T>) o = p;
      else o = dynamic_cast<const Object*>(p);
    }
    ctx.WriteReference(o, out);
  }
};

template <class T>
const char* AssetTypeText() {
  using U = std::remove_const_t<T>;
  if constexpr (std::is_same_v<U, Sprite>) return "sprite";
  else if constexpr (std::is_same_v<U, AudioClip>) return "audio clip";
  else if constexpr (std::is_same_v<U, Material>) return "material";
  else if constexpr (std::is_same_v<U, AnimatorController>) return "animator controller";
  else if constexpr (requires { U::StaticDataType(); }) return U::StaticDataType().name.c_str();
  else return "asset of the field's type";
}

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, std::remove_const_t<T>>>>
    : PlainTraits<std::shared_ptr<T>> {
  static constexpr FieldKind kind = FieldKind::Asset;
  static std::string TypeText() { return std::string("asset (") + AssetTypeText<T>() + ")"; }
  static std::shared_ptr<T> Parse(const content::JsonNode& n, FieldParseContext& ctx) {
    AssetRef<Asset> asset = ReadAssetValue(n, ctx);
    if (asset == nullptr) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (typed == nullptr) FailAssetType(n, *asset, AssetTypeText<T>());
    return typed;
  }
  static void Write(const std::shared_ptr<T>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    ctx.WriteAsset(std::shared_ptr<const Asset>(v), out);
  }
};

template <>
struct FieldTraits<Prefab> {
  static constexpr FieldKind kind = FieldKind::Prefab;
  using Prepared = PreparedPrefab;
  static std::string TypeText() { return "template"; }
  static PreparedPrefab Parse(const content::JsonNode& n, FieldParseContext& ctx) { return ReadPrefabValue(n, ctx); }
  static void Apply(Prefab& out, const PreparedPrefab& p, const FieldApplyContext& ctx) {
    out = p.local != nullptr ? ctx.MakePrefab(p.local) : p.external;
  }
  static void Write(const Prefab& v, nlohmann::json& out, FieldWriteContext& ctx) { WritePrefabValue(v, out, ctx); }
};

template <class... A>
struct FieldTraits<Event<A...>> {
  static constexpr FieldKind kind = FieldKind::Event;
  using Prepared = std::vector<PreparedCall>;
  static std::string TypeText() { return "event"; }
  static Prepared Parse(const content::JsonNode& n, FieldParseContext& ctx) {
    return ReadPersistentCalls(n, ctx, sizeof...(A) == 1);
  }
  static void Apply(Event<A...>& out, const Prepared& calls, const FieldApplyContext& ctx) {
    out.ClearPersistentCalls();
    ApplyPersistentCalls(calls, ctx, [&out](const auto& call) { out.AddPersistentCall(call); });
  }
  static void Write(const Event<A...>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    WritePersistentCalls(v.persistentCalls(), out, ctx);
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  using Element = FieldTraits<E>;
  static constexpr FieldKind kind = FieldKind::List;
  static constexpr bool kPlainElements = std::is_same_v<typename Element::Prepared, E>;
  using Prepared = std::conditional_t<kPlainElements, std::vector<E>, std::vector<typename Element::Prepared>>;
  static std::string TypeText() { return "list of " + Element::TypeText(); }
  static Prepared Parse(const content::JsonNode& n, FieldParseContext& ctx) {
    Prepared out;
    out.reserve(ElementCount(n));
    ForEachElement(n, [&](const content::JsonNode& element) { out.push_back(Element::Parse(element, ctx)); });
    return out;
  }
  static void Apply(std::vector<E>& out, const Prepared& values, const FieldApplyContext& ctx) {
    if constexpr (kPlainElements) {
      out = values;
    } else {
      out.clear();
      out.resize(values.size());
      for (std::size_t i = 0; i < values.size(); ++i) Element::Apply(out[i], values[i], ctx);
    }
  }
  static void Write(const std::vector<E>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    MakeEmptyArray(out);
    for (const E& e : v) Element::Write(e, PushElement(out), ctx);
  }
};

template <class R>
concept DescribedRecord = std::is_class_v<R> && requires(RecordBuilder<R>& b) { R::Describe(b); };

template <class R>
const RecordInfo& RecordInfoOf();

template <class R>
struct FieldTraits<R, std::enable_if_t<DescribedRecord<R>>> {
  static constexpr FieldKind kind = FieldKind::Record;
  using Prepared = std::vector<PreparedField>;
  static std::string TypeText() { return "record " + ReadableTypeName(typeid(R)); }
  static Prepared Parse(const content::JsonNode& n, FieldParseContext& ctx) {
    return ParseRecordFields(n, RecordInfoOf<R>(), ctx);
  }
  static void Apply(R& out, const Prepared& fields, const FieldApplyContext& ctx) {
    for (const PreparedField& f : fields) f(&out, ctx);
  }
  static void Write(const R& v, nlohmann::json& out, FieldWriteContext& ctx) {
    WriteRecordFields(&v, RecordInfoOf<R>(), out, ctx);
  }
};

// A shared record (std::shared_ptr<R> of a described record): the data holds the record itself, or null for no
// record. Each load (and each copy of a live object) makes a new R, so only the object's own code shares it on.
template <class R>
struct FieldTraits<std::shared_ptr<R>, std::enable_if_t<DescribedRecord<R>>> {
  static constexpr FieldKind kind = FieldKind::Record;
  struct Prepared {
    bool null = true;
    std::vector<PreparedField> fields;
  };
  static std::string TypeText() { return "shared record " + ReadableTypeName(typeid(R)); }
  static Prepared Parse(const content::JsonNode& n, FieldParseContext& ctx) {
    if (IsNullNode(n)) return {};
    return {false, ParseRecordFields(n, RecordInfoOf<R>(), ctx)};
  }
  static void Apply(std::shared_ptr<R>& out, const Prepared& prepared, const FieldApplyContext& ctx) {
    if (prepared.null) {
      out.reset();
      return;
    }
    out = std::make_shared<R>();
    for (const PreparedField& f : prepared.fields) f(out.get(), ctx);
  }
  static void Write(const std::shared_ptr<R>& v, nlohmann::json& out, FieldWriteContext& ctx) {
    if (v == nullptr) {
      MakeNull(out);  // the JSON type is only declared here
      return;
    }
    WriteRecordFields(v.get(), RecordInfoOf<R>(), out, ctx);
  }
};

// The instance pointer a field's closures receive: Object* for components (so that a field registered with a
// base's member pointer works for every subclass), the record itself otherwise.
template <class Owner>
Owner* InstanceOf(void* instance) {
  if constexpr (std::is_base_of_v<Object, Owner>) return static_cast<Owner*>(static_cast<Object*>(instance));
  else return static_cast<Owner*>(instance);
}
template <class Owner>
const Owner* InstanceOf(const void* instance) {
  if constexpr (std::is_base_of_v<Object, Owner>) {
    return static_cast<const Owner*>(static_cast<const Object*>(instance));
  } else {
    return static_cast<const Owner*>(instance);
  }
}

template <class Owner, class C, class M>
FieldInfo MakeMemberField(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<C, Owner>, "the field must belong to the class or one of its bases");
  using Traits = FieldTraits<std::remove_cv_t<M>>;
  FieldInfo f;
  f.name = std::move(name);
  f.kind = Traits::kind;
  f.typeText = Traits::TypeText();
  f.parse = [member](const content::JsonNode& node, FieldParseContext& ctx) -> PreparedField {
    return [member, prepared = Traits::Parse(node, ctx)](void* instance, const FieldApplyContext& actx) {
      Traits::Apply(InstanceOf<Owner>(instance)->*member, prepared, actx);
    };
  };
  f.write = [member](const void* instance, nlohmann::json& out, FieldWriteContext& ctx) {
    Traits::Write(InstanceOf<Owner>(instance)->*member, out, ctx);
  };
  return f;
}

// A field read and written through a getter and a setter (a value that is computed, not stored).
template <class Owner, class C, class V, class G, class S>
FieldInfo MakePropertyField(std::string name, G getter, S setter) {
  static_assert(std::is_base_of_v<C, Owner>, "the property must belong to the class or one of its bases");
  using Traits = FieldTraits<V>;
  FieldInfo f;
  f.name = std::move(name);
  f.kind = Traits::kind;
  f.typeText = Traits::TypeText();
  f.parse = [setter](const content::JsonNode& node, FieldParseContext& ctx) -> PreparedField {
    return [setter, prepared = Traits::Parse(node, ctx)](void* instance, const FieldApplyContext& actx) {
      V value{};
      Traits::Apply(value, prepared, actx);
      (static_cast<C*>(InstanceOf<Owner>(instance))->*setter)(std::move(value));
    };
  };
  f.write = [getter](const void* instance, nlohmann::json& out, FieldWriteContext& ctx) {
    Traits::Write((static_cast<const C*>(InstanceOf<Owner>(instance))->*getter)(), out, ctx);
  };
  return f;
}

// False (logged) when `fields` already has one of that name.
bool IsNewRecordField(const std::vector<FieldInfo>& fields, const std::string& owner, const std::string& name);

}  // namespace detail

// Registers the fields of a plain record type R inside its static Describe(RecordBuilder<R>&).
template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class C, class M>
  RecordBuilder& Field(std::string name, M C::*member) {
    if (detail::IsNewRecordField(info_.fields, info_.name, name)) {
      info_.fields.push_back(detail::MakeMemberField<R, C, M>(std::move(name), member));
    }
    return *this;
  }
  // The record's name in messages and docs (default: the C++ name).
  RecordBuilder& Name(std::string name) {
    info_.name = std::move(name);
    return *this;
  }
  RecordInfo& info() { return info_; }

 private:
  RecordInfo& info_;
};

namespace detail {
template <class R>
const RecordInfo& RecordInfoOf() {
  static const RecordInfo info = [] {
    RecordInfo i;
    i.name = ReadableTypeName(typeid(R));
    RecordBuilder<R> builder(i);
    R::Describe(builder);
    return i;
  }();
  return info;
}
}  // namespace detail

}  // namespace engine
