// FIELD HOOK (see engine/driver/probe_hooks.h): designer fields through the type registry's JSON writers
// (engine/fields.h), with references written as object paths.
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/driver/object_path.h"
#include "engine/driver/probe_hooks.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/type_info.h"

namespace engine::driver::hooks {
namespace {

// Decides how a designer field that points at something appears in JSON: null for nothing,
// otherwise a small object whose keys tell the kind of target. It holds no state, so Write makes a
// fresh one per field.
class DriverWriteContext final : public FieldWriteContext {
 public:
  void WriteReference(const Object* target, nlohmann::json& out) override {
    // A destroyed target reads the same as an unset reference and is never asked for its path or
    // name.
    if (target == nullptr || target->IsDestroyed()) {
      out = nullptr;
      return;
    }
    out = nlohmann::json::object();
    if (const auto* object = dynamic_cast<const GameObject*>(target)) {
      out["object"] = ObjectPathOf(*object);
    } else if (const auto* component = dynamic_cast<const Component*>(target)) {
      // A component is told by its owner's path plus its type name, so two components of one type
      // on one object give the same JSON.
      out["object"] = ObjectPathOf(component->gameObject());
      out["component"] = component->TypeName();
    } else {
      out["object"] = target->name();
    }
  }
  void WriteAsset(const std::shared_ptr<const Asset>& asset, nlohmann::json& out) override {
    if (asset == nullptr) {
      out = nullptr;
      return;
    }
    out = nlohmann::json::object();
    out["asset"] = asset->name;
  }
  void WritePrefab(const Prefab& prefab, nlohmann::json& out) override {
    if (!prefab) {
      out = nullptr;
      return;
    }
    out = nlohmann::json::object();
    out["prefab"] = prefab.name();
  }
};

// nlohmann::json keeps keys sorted; the dump shows records in their own order where it can, so copy into the
// ordered form (members of nested objects come out sorted, which is all the writer's JSON holds).
nlohmann::ordered_json Ordered(const nlohmann::json& value) {
  // The trip through text also settles odd values: invalid UTF-8 becomes the replacement
  // character, where the default handler would throw outside Write's try, and a NaN or infinite
  // number comes back as null.
  return nlohmann::ordered_json::parse(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Turns a missing writer or a thrown std::exception into false, with the reason in error when that
// is not null. After a throw, out may be partly filled, so callers use it only on true.
bool Write(const Component& component, const FieldInfo& field, nlohmann::json& out, std::string* error) {
  if (!field.write) {
    if (error != nullptr) *error = "field " + field.name + " cannot be read";
    return false;
  }
  DriverWriteContext context;
  try {
    field.write(static_cast<const Object*>(&component), out, context);
    return true;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = "reading field " + field.name + " failed: " + e.what();
    return false;
  }
}

}  // namespace

std::optional<nlohmann::json> FieldJson(const Component& component, std::string_view field, std::string* error) {
  const TypeInfo& type = component.GetTypeInfo();
  const FieldInfo* info = type.FindField(field);
  if (info == nullptr) {
    if (error != nullptr) {
      std::string known;
      for (const FieldInfo* f : type.AllFields()) known += (known.empty() ? "" : ", ") + f->name;
      *error = "found no field " + std::string(field) + " on " + type.name +
               (known.empty() ? " (it has no designer fields)" : " (fields: " + known + ")");
    }
    return std::nullopt;
  }
  nlohmann::json out;
  if (!Write(component, *info, out, error)) return std::nullopt;
  return out;
}

// An empty result means the component has no designer fields. A field that fails to write stays in
// the dump as null and its reason is dropped, so it does not hide the others.
std::optional<nlohmann::ordered_json> AllFieldsJson(const Component& component) {
  std::vector<const FieldInfo*> fields = component.GetTypeInfo().AllFields();
  if (fields.empty()) return std::nullopt;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const FieldInfo* f : fields) {
    nlohmann::json value;
    std::string error;
    if (Write(component, *f, value, &error)) {
      out[f->name] = Ordered(value);
    } else {
      out[f->name] = nullptr;
    }
  }
  return out;
}

}  // namespace engine::driver::hooks
