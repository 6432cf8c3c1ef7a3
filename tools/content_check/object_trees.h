#pragma once
// Walks the object trees of a package or scene as written (the JSON the strict loader has accepted), so that
// rules about what is drawn can name each fault by its JSON path.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content_check {

// One object met by the walk, with the objects above it in its tree (the root first).
struct TreeObject {
  const nlohmann::json& object;
  const std::string& path;                        // "$.objects[0].children[2]"
  const std::vector<const nlohmann::json*>& above;  // its ancestors, the root first; empty for a root
  bool inTemplate;                                // under "prefabs": built by code, under a parent it chooses
};

// Calls `visit` for every object of "objects" and of "prefabs", parents before children.
void ForEachObject(const nlohmann::json& document, const std::function<void(const TreeObject&)>& visit);

// The object's components (an empty array when it has none).
const nlohmann::json& Components(const nlohmann::json& object);

// The component's "fields" member, or nullptr.
const nlohmann::json* Fields(const nlohmann::json& component);

// The registered type the component names is `base` or derives from it.
bool ComponentIsA(const nlohmann::json& component, const char* base);

// The package or scene file as JSON (a discarded value when it cannot be read or parsed).
nlohmann::json ReadDocument(const std::string& file);

}  // namespace content_check
