// The out-of-line half of the designer-field registry: value readers and writers, records, references, events.
#include "engine/fields.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/json_values.h"
#include "engine/content/json_node.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_info.h"

namespace engine {

using content::JsonNode;

// No default label, so a compiler that checks enum switches can point out a kind added without a
// name here. The "?" after the switch is reached only by a value outside the listed kinds.
const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "integer";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
    case FieldKind::Vector2: return "Vector2";
    case FieldKind::Vector3: return "Vector3";
    case FieldKind::Vector4: return "Vector4";
    case FieldKind::Color: return "Color";
    case FieldKind::Color32: return "Color32";
    case FieldKind::Quaternion: return "Quaternion";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::Asset: return "asset";
    case FieldKind::Prefab: return "template";
    case FieldKind::ContentReference: return "content reference";
    case FieldKind::Event: return "event";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
  }
  return "?";
}

// Exact, case-sensitive match by linear scan. The result points into the record's own field list,
// so it must not be kept across a change to that list. Null means the record has no such field,
// which ParseRecordFields turns into an error.
const FieldInfo* RecordInfo::Find(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

// Searches from this type up through its bases, so the most derived match is found first. Null
// comes back only after the whole chain has been searched.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

// Collects the chain derived-to-base, then walks it backwards: for C deriving from B deriving from
// A, the fields of A come first, then B's, then C's, each group in registration order. The
// pointers refer to the types' own lists and are not copies.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t != nullptr; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  }
  return out;
}

namespace detail {

// Looks through the bases as well, so a derived type cannot register a name its base already has;
// the first registration wins. The base pointer has to be set before this check, or inherited
// names go unseen.
bool IsNewTypeField(const TypeInfo& type, const std::string& name) {
  if (type.FindField(name) == nullptr) return true;
  Debug::LogWarning("field '" + name + "' registered twice in the chain of " + type.name + " (the repeat is ignored)");
  return false;
}

// The record counterpart of IsNewTypeField. It sees only the flat list registered so far, with no
// base chain to walk, and the owner name serves only the warning.
bool IsNewRecordField(const std::vector<FieldInfo>& fields, const std::string& owner, const std::string& name) {
  for (const FieldInfo& f : fields) {
    if (f.name == name) {
      Debug::LogWarning("field '" + name + "' registered twice in " + owner + " (the repeat is ignored)");
      return false;
    }
  }
  return true;
}

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence the std::free deleter. If demangling fails,
  // the raw type.name() is used instead, so there is some text for a message in either case.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drops each "engine::" (8 characters), including those inside template arguments:
  // "engine::List<engine::Color>" becomes "List<Color>". Every erase shortens the string, so
  // restarting the search from the front still ends.
  for (std::size_t at; (at = name.find("engine::")) != std::string::npos;) name.erase(at, 8);
  return name;
}

void FailAt(const JsonNode& node, const std::string& message) { node.Fail(message); }

// ---- Scalars and small values ----

bool ReadBoolValue(const JsonNode& node) { return node.Bool(); }

// Both bounds are inclusive, so a caller that passes the limits of a narrower type can cast the
// result without loss. Fail does not return: readers here rely on that and carry on as if the
// checked condition held.
std::int64_t ReadIntegerValue(const JsonNode& node, std::int64_t min, std::int64_t max) {
  const std::int64_t v = node.Int64();
  if (v < min || v > max) {
    node.Fail("expected a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
  }
  return v;
}

namespace {
// Reads the raw JSON number as a double, whether it is stored as an integer or as floating point,
// and applies no range check of its own.
double LiveNumber(const JsonNode& node) {
  if (!node.IsNumber()) node.Fail("expected a number");
  return node.raw().get<double>();
}
}  // namespace

// Live values come from a running object by way of the writers below. A float widened to double in
// the JSON narrows back to the same float, so such a copy is exact. Other input goes through
// ReadFloat and its rules.
float ReadFloatValue(const JsonNode& node, Live live) {
  if (live.readsLiveValues()) return static_cast<float>(LiveNumber(node));
  return ReadFloat(node);
}

double ReadDoubleValue(const JsonNode& node, Live live) {
  if (live.readsLiveValues()) return LiveNumber(node);
  return node.Double();
}

std::string ReadStringValue(const JsonNode& node) { return node.String(); }

namespace {
// Checks only that the node is an array of an accepted length; whether each element is a number is
// left to the read that follows. The shape text completes the "expected ..." message.
void RequireNumbers(const JsonNode& node, std::size_t minCount, std::size_t maxCount, const char* shape) {
  if (!node.IsArray() || node.Size() < minCount || node.Size() > maxCount) node.Fail(std::string("expected ") + shape);
}
}  // namespace

Vector2 ReadVector2Value(const JsonNode& node, Live live) {
  RequireNumbers(node, 2, 2, "[x, y]");
  return {ReadFloatValue(node.At(0), live), ReadFloatValue(node.At(1), live)};
}

// A missing z becomes 0, so [1, 2] reads as (1, 2, 0).
Vector3 ReadVector3Value(const JsonNode& node, Live live) {
  RequireNumbers(node, 2, 3, "[x, y] or [x, y, z]");
  return {ReadFloatValue(node.At(0), live), ReadFloatValue(node.At(1), live),
          node.Size() == 3 ? ReadFloatValue(node.At(2), live) : 0.0f};
}

Vector4 ReadVector4Value(const JsonNode& node, Live live) {
  RequireNumbers(node, 2, 4, "[x, y], [x, y, z] or [x, y, z, w]");
  // Components left out stay 0, so [1, 2] gives (1, 2, 0, 0). The size check above keeps the index
  // within these four slots.
  float v[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < node.Size(); ++i) v[i] = ReadFloatValue(node.At(i), live);
  return {v[0], v[1], v[2], v[3]};
}

Color ReadColorValue(const JsonNode& node, Live live) {
  // Live colours have exactly the four-number form that WriteColorValue produces, and their
  // channels are taken as they are. Other input goes to ReadColor, which also handles strings, as
  // ReadColor32Value shows.
  if (live.readsLiveValues()) {
    RequireNumbers(node, 4, 4, "[r, g, b, a]");
    return {ReadFloatValue(node.At(0), live), ReadFloatValue(node.At(1), live), ReadFloatValue(node.At(2), live),
            ReadFloatValue(node.At(3), live)};
  }
  return ReadColor(node);
}

// The Live parameter is unused because whole-number channels need no looser reading: what
// WriteColor32Value writes already passes these checks.
Color32 ReadColor32Value(const JsonNode& node, Live) {
  if (node.IsString()) return Color32(ReadColor(node));  // "#RRGGBB": exact, every channel is k/255
  RequireNumbers(node, 3, 4, "[r, g, b] or [r, g, b, a] with channels 0..255, or \"#RRGGBB\"");
  // Alpha starts at 255, so [10, 20, 30] is opaque. The 0..255 range check on each element makes
  // the narrowing cast lossless.
  std::uint8_t c[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < node.Size(); ++i) c[i] = static_cast<std::uint8_t>(ReadIntegerValue(node.At(i), 0, 255));
  return {c[0], c[1], c[2], c[3]};
}

// The element count picks the meaning: three numbers are Euler angles, four are quaternion
// components.
Quaternion ReadQuaternionValue(const JsonNode& node, Live live) {
  RequireNumbers(node, 3, 4, "Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
  if (node.Size() == 3) {
    return Quaternion::Euler(ReadFloatValue(node.At(0), live), ReadFloatValue(node.At(1), live),
                             ReadFloatValue(node.At(2), live));
  }
  Quaternion q(ReadFloatValue(node.At(0), live), ReadFloatValue(node.At(1), live), ReadFloatValue(node.At(2), live),
               ReadFloatValue(node.At(3), live));
  // A live quaternion is returned untouched, even with length 0, so that copying an object
  // reproduces its state instead of failing or shifting the value by renormalizing.
  if (live.readsLiveValues()) return q;
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // The negated comparison also rejects a NaN length, which a plain "length <= 1e-6f" would let
  // through. Past this point the division is by a usable length: [0, 0, 3, 4] has length 5 and
  // becomes (0, 0, 0.6, 0.8).
  if (!(length > 1e-6f)) node.Fail("a quaternion of length 0 is no rotation");
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Null gives a default reference, matching how WriteContentReferenceValue writes an empty key. The
// key's form is checked only for input that is not live, so copying an object does not fail over a
// key it already holds.
ContentReference ReadContentReferenceValue(const JsonNode& node, Live live) {
  if (node.IsNull()) return {};
  if (!node.IsObject()) node.Fail("expected {\"key\": \"...\"} or null");
  node.AllowOnly({"key"});
  const JsonNode keyNode = node["key"];
  ContentReference ref(keyNode.String());
  if (!live.readsLiveValues() && !ref.RuntimeKeyIsValid()) {
    keyNode.Fail("a content key is non-empty printable text without spaces");
  }
  return ref;
}

// Accepts a name or a number. With the names Off = 0 and On = 1, "On" and 1 both give 1, and "on"
// fails because the match is case-sensitive. The number 2 fails too, unless the values are live:
// an enum variable may hold an unlisted number, and a copy has to keep it.
std::int64_t ReadEnumValue(const JsonNode& node, std::span<const EnumNameValue> names, std::int64_t min,
                           std::int64_t max, Live live) {
  if (node.IsString()) {
    const std::string text = node.String();
    for (const EnumNameValue& n : names) {
      if (text == n.name) return n.value;
    }
    std::string known;
    for (const EnumNameValue& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
    node.Fail("unknown value '" + text + "'" + (known.empty() ? " (this enum has no names: give a number)"
                                                              : " (expected one of " + known + ")"));
  }
  if (!node.IsNumber()) node.Fail("expected a name or a whole number");
  const std::int64_t v = ReadIntegerValue(node, min, max);
  // An enum registered without names has nothing to compare with, so the range check in
  // ReadIntegerValue is its only limit.
  if (names.empty() || live.readsLiveValues()) return v;
  for (const EnumNameValue& n : names) {
    if (n.value == v) return v;
  }
  node.Fail("no value of this enum is " + std::to_string(v));
}

void WriteBoolValue(bool value, nlohmann::json& out) { out = value; }
void WriteIntegerValue(std::int64_t value, nlohmann::json& out) { out = value; }
// Kept apart from the signed writer because values above 9223372036854775807 do not fit
// std::int64_t and would come out negative.
void WriteUnsignedValue(std::uint64_t value, nlohmann::json& out) { out = value; }
void WriteDoubleValue(double value, nlohmann::json& out) { out = value; }
void WriteStringValue(const std::string& value, nlohmann::json& out) { out = value; }
void WriteVector2Value(Vector2 value, nlohmann::json& out) { out = nlohmann::json::array({value.x, value.y}); }
void WriteVector3Value(Vector3 value, nlohmann::json& out) {
  out = nlohmann::json::array({value.x, value.y, value.z});
}
void WriteVector4Value(Vector4 value, nlohmann::json& out) {
  out = nlohmann::json::array({value.x, value.y, value.z, value.w});
}
void WriteColorValue(Color value, nlohmann::json& out) {
  out = nlohmann::json::array({value.r, value.g, value.b, value.a});
}
void WriteColor32Value(Color32 value, nlohmann::json& out) {
  out = nlohmann::json::array({value.r, value.g, value.b, value.a});
}
// Writes all four components, never Euler angles, so ReadQuaternionValue takes its four-number
// path when reading this back.
void WriteQuaternionValue(Quaternion value, nlohmann::json& out) {
  out = nlohmann::json::array({value.x, value.y, value.z, value.w});
}
void WriteContentReferenceValue(const ContentReference& value, nlohmann::json& out) {
  if (value.RuntimeKey().empty()) {
    out = nullptr;
  } else {
    out = nlohmann::json::object({{"key", value.RuntimeKey()}});
  }
}
// If several names share a value, the first registered one is written; reading it back gives the
// same number. A value without a name is written as a number, which ReadEnumValue accepts for live
// values or for an enum with no names.
void WriteEnumValue(std::int64_t value, std::span<const EnumNameValue> names, nlohmann::json& out) {
  for (const EnumNameValue& n : names) {
    if (n.value == value) {
      out = n.name;
      return;
    }
  }
  out = value;
}

// ---- Lists and records ----

std::size_t ElementCount(const JsonNode& node) { return node.Size(); }
bool IsNullNode(const JsonNode& node) { return node.IsNull(); }

void ForEachElement(const JsonNode& node, const std::function<void(const JsonNode&)>& visit) {
  const std::size_t count = node.Size();
  for (std::size_t i = 0; i < count; ++i) visit(node.At(i));
}

void MakeEmptyArray(nlohmann::json& out) { out = nlohmann::json::array(); }

void MakeNull(nlohmann::json& out) { out = nullptr; }

// Turns a null value into an array on first use, then appends a null slot for the caller to fill.
// The returned reference holds only until the next push, since growing the array may move its
// elements.
nlohmann::json& PushElement(nlohmann::json& array) {
  if (array.is_null()) array = nlohmann::json::array();
  array.push_back(nullptr);
  return array.back();
}

// Produces one prepared entry per member present in the JSON, in the order the members are
// visited. A field that is left out yields no entry and no error, while an unknown name fails at
// its own node.
std::vector<PreparedField> ParseRecordFields(const JsonNode& node, const RecordInfo& record,
                                             FieldParseContext& context) {
  if (!node.IsObject()) node.Fail("expected an object with the fields of " + record.name);
  std::vector<PreparedField> out;
  node.ForEachMember([&](const std::string& name, const JsonNode& value) {
    const FieldInfo* field = record.Find(name);
    // Fail has to leave the function here, because the parse call below dereferences field.
    if (field == nullptr) value.Fail(record.name + " has no field '" + name + "'");
    out.push_back(field->parse(value, context));
  });
  return out;
}

// Replaces whatever out held and writes every registered field, whatever its value. The instance
// arrives untyped, so it must really be the type this record describes: the field writers have
// nothing to check it against.
void WriteRecordFields(const void* instance, const RecordInfo& record, nlohmann::json& out,
                       FieldWriteContext& context) {
  out = nlohmann::json::object();
  for (const FieldInfo& field : record.fields) field.write(instance, out[field.name], context);
}

// ---- References, assets, templates ----

LocalRef ReadReferenceValue(const JsonNode& node, const RefTarget& target, FieldParseContext& context) {
  if (node.IsNull()) return {};
  return context.ResolveReference(node, target);
}

// Null is a valid value meaning no asset, so it never reaches the resolver. ReadPrefabValue treats
// null the same way.
AssetRef<Asset> ReadAssetValue(const JsonNode& node, FieldParseContext& context) {
  if (node.IsNull()) return nullptr;
  return context.ResolveAsset(node);
}

void FailAssetType(const JsonNode& node, const Asset& found, const char* expected) {
  node.Fail("the asset '" + found.name + "' is not a " + expected);
}

PreparedPrefab ReadPrefabValue(const JsonNode& node, FieldParseContext& context) {
  if (node.IsNull()) return {};
  return context.ResolvePrefab(node);
}

// An empty template is written as null, which ReadPrefabValue reads back as an empty one.
void WritePrefabValue(const Prefab& value, nlohmann::json& out, FieldWriteContext& context) {
  if (!value) {
    out = nullptr;
    return;
  }
  context.WritePrefab(value, out);
}

// Runs the probe with the candidate's throwPointer function and remembers the answer. The cache
// key holds the candidate and the target but not the probe, so every caller must pass a probe that
// tests for that same target. A candidate without throwPointer converts to nothing.
bool TypeConvertsTo(const TypeInfo& candidate, const std::type_info& target, bool (*probe)(void (*thrower)())) {
  if (candidate.throwPointer == nullptr) return false;
  static std::map<std::pair<const TypeInfo*, std::type_index>, bool> cache;
  // The candidate is identified by address, so a TypeInfo must stay where it is for its cached
  // answers to remain right.
  const auto key = std::make_pair(&candidate, std::type_index(target));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  const bool converts = probe(candidate.throwPointer);
  cache.emplace(key, converts);
  return converts;
}

// ---- Events ----
// [{"target": <reference>, "method": "Name", "argument": value | "passEventArgument": true}, ...]

namespace {
// A function-local static, so the returned reference stays valid after the call. It serves both
// the targets of persistent calls and their object arguments.
const RefTarget& AnyTarget() {
  static const RefTarget target{false, true, nullptr, "an object or a component"};
  return target;
}
}  // namespace

// Checks each call against the target's type while parsing, so a wrong method name or argument is
// reported at its JSON node instead of being logged each time the event is invoked. The result
// holds only local references; ApplyPersistentCalls turns them into objects later. A null node
// means no calls.
std::vector<PreparedCall> ReadPersistentCalls(const JsonNode& node, FieldParseContext& context,
                                              bool eventHasArgument) {
  std::vector<PreparedCall> out;
  if (node.IsNull()) return out;
  ForEachElement(node, [&](const JsonNode& callNode) {
    callNode.AllowOnly({"target", "method", "argument", "passEventArgument"});
    PreparedCall call;
    const JsonNode targetNode = callNode["target"];
    if (targetNode.IsNull()) {
      if (context.readsLiveValues()) return;  // a copied call whose target is gone: the copy drops it
      targetNode.Fail("a persistent call needs a target");
    }
    // The target has to be resolved first: its type decides which entry points exist, and the
    // entry point decides which argument is legal.
    call.target = context.ResolveReference(targetNode, AnyTarget());
    const TypeInfo& type = context.TypeAt(call.target);
    const JsonNode methodNode = callNode["method"];
    call.method = methodNode.String();
    const MethodInfo* method = type.FindMethod(call.method);
    if (method == nullptr) methodNode.Fail(type.name + " has no entry point '" + call.method + "'");
    call.passEventArgument = callNode.Bool("passEventArgument", false);
    const std::optional<JsonNode> argument = callNode.Find("argument");
    // Three cases. Passing the event's argument needs an event that has one, a method that takes
    // one and no fixed argument beside it. A method without a parameter must be given no argument.
    // Any other method must be given one, read as the kind it declares: for an Int entry point,
    // "argument": 5 stores the int 5.
    if (call.passEventArgument) {
      if (!eventHasArgument) callNode["passEventArgument"].Fail("this event has no argument to pass");
      if (argument) argument->Fail("give either an argument or passEventArgument, not both");
      if (method->argument == ArgKind::None) callNode["passEventArgument"].Fail(call.method + " takes no argument");
    } else if (method->argument == ArgKind::None) {
      if (argument) argument->Fail(call.method + " takes no argument");
    } else {
      if (!argument) callNode.Fail(call.method + " takes a " + ArgKindName(method->argument) + " argument");
      switch (method->argument) {
        case ArgKind::Bool: call.argument = argument->Bool(); break;
        case ArgKind::Int: call.argument = argument->Int(); break;
        // The context also decides between live and checked number reading here, as it does for
        // float fields.
        case ArgKind::Float: call.argument = ReadFloatValue(*argument, context); break;
        case ArgKind::String: call.argument = argument->String(); break;
        case ArgKind::Object:
          // An object cannot be stored as a plain value yet, so it is kept as a local reference,
          // and this flag tells ApplyPersistentCalls to resolve objectArgument instead of copying
          // argument. A null argument leaves the reference empty.
          call.argumentIsObject = true;
          call.objectArgument = ReadReferenceValue(*argument, AnyTarget(), context);
          break;
        // Not reached, since the branch above has handled None; it is listed so that the switch
        // names this kind too.
        case ArgKind::None: break;
      }
    }
    out.push_back(std::move(call));
  });
  return out;
}

// The second step after ReadPersistentCalls: resolves the local references through the context and
// hands each finished call to add. The order of the list is kept, and Event::Invoke runs
// persistent calls in the order they were added.
void ApplyPersistentCalls(const std::vector<PreparedCall>& calls, const FieldApplyContext& context,
                          const std::function<void(const PersistentCall&)>& add) {
  for (const PreparedCall& prepared : calls) {
    PersistentCall call;
    call.target = Ref<Object>(context.Resolve(prepared.target));
    call.method = prepared.method;
    call.passEventArgument = prepared.passEventArgument;
    if (prepared.argumentIsObject) {
      call.argument = Ref<Object>(context.Resolve(prepared.objectArgument));
    } else {
      // Copies whichever alternative is held, so an int stays an int and a string stays a string.
      // With no argument, the monostate is carried over as the empty argument.
      std::visit(
          [&call](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) call.argument = std::monostate{};
            else call.argument = v;
          },
          prepared.argument);
    }
    add(call);
  }
}

// Writes the layout ReadPersistentCalls accepts, in list order. Get() yields null for a target
// that has been destroyed, so the entry is still written, and a live read then drops a call whose
// target is null.
void WritePersistentCalls(const std::vector<PersistentCall>& calls, nlohmann::json& out,
                          FieldWriteContext& context) {
  out = nlohmann::json::array();
  for (const PersistentCall& call : calls) {
    nlohmann::json entry = nlohmann::json::object();
    context.WriteReference(call.target.Get(), entry["target"]);
    entry["method"] = call.method;
    // Only one of the two keys is written because the reader rejects them together; a captured
    // argument is left out when the event's own is passed. An empty argument matches no branch and
    // adds no key, which is what the reader expects for a method that takes none.
    if (call.passEventArgument) {
      entry["passEventArgument"] = true;
    } else if (auto* b = std::get_if<bool>(&call.argument)) {
      entry["argument"] = *b;
    } else if (auto* i = std::get_if<int>(&call.argument)) {
      entry["argument"] = *i;
    } else if (auto* f = std::get_if<float>(&call.argument)) {
      entry["argument"] = *f;
    } else if (auto* s = std::get_if<std::string>(&call.argument)) {
      entry["argument"] = *s;
    } else if (auto* r = std::get_if<Ref<Object>>(&call.argument)) {
      context.WriteReference(r->Get(), entry["argument"]);
    }
    out.push_back(std::move(entry));
  }
}

}  // namespace detail

}  // namespace engine
