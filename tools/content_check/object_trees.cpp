/*
 * Walks the object trees of a JSON document depth first and hands each object to a visitor with
 * its path and ancestors. The other helpers read components without throwing on absent or wrongly
 * typed members, so rules can use them on any object the walk meets.
 */
#include "tools/content_check/object_trees.h"

#include <fstream>

#include "engine/type_info.h"

namespace content_check {
namespace {

// Components returns a reference, so its empty answer has to outlive the call.
const nlohmann::json kNone = nlohmann::json::array();

void Walk(const nlohmann::json& object, const std::string& path, std::vector<const nlohmann::json*>& above,
          bool inTemplate, const std::function<void(const TreeObject&)>& visit) {
  if (!object.is_object()) return;
  visit(TreeObject{object, path, above, inTemplate});
  auto children = object.find("children");
  if (children == object.end() || !children->is_array()) return;
  // Pushed after the object's own visit and popped after its children, so siblings see the same
  // ancestors. A TreeObject only refers to this vector and to the path, so a visitor must copy
  // what it wants to keep.
  above.push_back(&object);
  for (std::size_t i = 0; i < children->size(); ++i) {
    Walk((*children)[i], path + ".children[" + std::to_string(i) + "]", above, inTemplate, visit);
  }
  above.pop_back();
}

void WalkForest(const nlohmann::json& document, const char* member, bool inTemplate,
                const std::function<void(const TreeObject&)>& visit) {
  auto roots = document.find(member);
  if (roots == document.end() || !roots->is_array()) return;
  std::vector<const nlohmann::json*> above;
  for (std::size_t i = 0; i < roots->size(); ++i) {
    Walk((*roots)[i], std::string("$.") + member + "[" + std::to_string(i) + "]", above, inTemplate, visit);
  }
}

}  // namespace

void ForEachObject(const nlohmann::json& document, const std::function<void(const TreeObject&)>& visit) {
  if (!document.is_object()) return;
  WalkForest(document, "objects", false, visit);
  WalkForest(document, "prefabs", true, visit);
}

const nlohmann::json& Components(const nlohmann::json& object) {
  auto components = object.find("components");
  return components != object.end() && components->is_array() ? *components : kNone;
}

const nlohmann::json* Fields(const nlohmann::json& component) {
  if (!component.is_object()) return nullptr;
  auto fields = component.find("fields");
  return fields != component.end() && fields->is_object() ? &*fields : nullptr;
}

// Both names must be registered; an unknown type or base gives false, not an error.
bool ComponentIsA(const nlohmann::json& component, const char* base) {
  if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) return false;
  const engine::TypeInfo* type = engine::TypeRegistry::Find(component["type"].get<std::string>());
  const engine::TypeInfo* wanted = engine::TypeRegistry::Find(base);
  return type != nullptr && wanted != nullptr && type->IsA(*wanted);
}

nlohmann::json ReadDocument(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace content_check
