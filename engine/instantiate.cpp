// Instantiate: templates through the package builder; live objects serialised through the field registry into
// the package format (references into the copied subtree by local id, everything else through the "@N" tables)
// and rebuilt.
#include "engine/instantiate.h"

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"
#include "engine/content/content_error.h"
#include "engine/content/package.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace engine {

namespace {

// Turns a live subtree into the document shape that ParseLiveTree reads. Number must visit the
// whole subtree before Tree writes any of it, because a field near the root may refer to an object
// or component further down whose id has to exist already. While Tree runs, the Write... callbacks
// fill the tables, so the document and the tables belong together and must be handed on as a pair.
class LiveSerialiser final : public FieldWriteContext {
 public:
  // Numbers every object and serialised component of the subtree.
  void Number(const GameObject& go) {
    // Objects and components draw on one counter, the size of the map before the insertion, so no
    // two ids share a number: a root with a transform and one copied component gets "o0", "c1" and
    // "c2".
    ids_[&go] = "o" + std::to_string(ids_.size());
    for (int i = 0; i < go.componentCount(); ++i) {
      const Component* c = go.GetComponentAtIndex(i);
      // Index 0 is the transform, which is numbered without the Copyable test because Tree looks
      // up its id with at(), which throws on a missing key. A component that is left out gets no
      // id, so references to it are written like references outside the subtree.
      if (i == 0 || Copyable(*c)) ids_[c] = "c" + std::to_string(ids_.size());
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) Number(t.GetChild(i)->gameObject());
  }

  nlohmann::json Tree(const GameObject& go, bool root, bool worldPose) {
    nlohmann::json node = nlohmann::json::object();
    node["name"] = go.name();
    node["id"] = ids_.at(&go);
    node["tag"] = go.tag();
    node["layer"] = go.layer();
    node["active"] = go.activeSelf();
    const Transform& t = go.transform();
    const TypeInfo& transformType = t.GetTypeInfo();
    const bool rect = transformType.name == "RectTransform" && &transformType != &Transform::StaticType();
    nlohmann::json& pose = node[rect ? "rectTransform" : "transform"];
    pose = nlohmann::json::object();
    pose["id"] = ids_.at(&t);
    // Only the root can be written with its world pose; the recursive calls below pass false, so
    // children keep their poses relative to their parents.
    const bool world = root && worldPose;
    detail::WriteVector3Value(world ? t.position() : t.localPosition(), pose["position"]);
    detail::WriteQuaternionValue(world ? t.rotation() : t.localRotation(), pose["rotation"]);
    detail::WriteVector3Value(world ? t.lossyScale() : t.localScale(), pose["scale"]);
    // Adds the registered fields to the object that already holds id, position, rotation and
    // scale, so a field with one of those names would overwrite the value.
    if (rect) WriteFields(t, pose);
    nlohmann::json& components = node["components"];
    components = nlohmann::json::array();
    // Starts at 1 because the transform at index 0 has already been written as the pose.
    for (int i = 1; i < go.componentCount(); ++i) {
      const Component* c = go.GetComponentAtIndex(i);
      // Must be the same test as in Number; a component accepted here but not there would make the
      // id lookup below throw.
      if (!Copyable(*c)) continue;
      nlohmann::json entry = nlohmann::json::object();
      entry["type"] = c->GetTypeInfo().name;
      entry["id"] = ids_.at(c);
      if (const auto* b = dynamic_cast<const Behaviour*>(c)) entry["enabled"] = b->enabled();
      WriteFields(*c, entry["fields"]);
      components.push_back(std::move(entry));
    }
    nlohmann::json& children = node["children"];
    children = nlohmann::json::array();
    for (int i = 0; i < t.childCount(); ++i) children.push_back(Tree(t.GetChild(i)->gameObject(), false, false));
    return node;
  }

  // Writes null, "#id" for a target inside the subtree, or "@N" for one outside, where N is the
  // index of the entry just appended to the table. Repeated outside targets are not merged: two
  // fields holding the same one get two entries, say "@0" and "@1".
  void WriteReference(const Object* target, nlohmann::json& out) override {
    if (target == nullptr) {
      out = nullptr;
      return;
    }
    auto it = ids_.find(target);
    if (it != ids_.end()) {
      out = nlohmann::json::object({{"ref", "#" + it->second}});
      return;
    }
    tables.objects.push_back(target->objectId());
    out = nlohmann::json::object({{"ref", "@" + std::to_string(tables.objects.size() - 1)}});
  }
  void WriteAsset(const std::shared_ptr<const Asset>& asset, nlohmann::json& out) override {
    if (asset == nullptr) {
      out = nullptr;
      return;
    }
    tables.assets.push_back(asset);
    out = nlohmann::json::object({{"asset", "@" + std::to_string(tables.assets.size() - 1)}});
  }
  void WritePrefab(const Prefab& prefab, nlohmann::json& out) override {
    tables.prefabs.push_back(prefab);
    out = nlohmann::json::object({{"prefab", "@" + std::to_string(tables.prefabs.size() - 1)}});
  }

  // Registered, constructible component types are copied; others are left out (logged once per copy).
  bool Copyable(const Component& c) {
    const TypeInfo& type = c.GetTypeInfo();
    // The names must agree because Tree writes the type info's name into the document; with a
    // mismatch the copy would be built as a different type from the original.
    if (type.create != nullptr && type.name == c.TypeName()) return true;
    // emplace reports true only for a name not seen before, which keeps the warning to one per
    // type although Number, Tree and CloneLive all ask about the same components.
    if (warned_.emplace(c.TypeName()).second) {
      Debug::LogWarning("Instantiate: " + c.TypeName() + " is not a registered component type; the copy leaves it out");
    }
    return false;
  }

  content::detail::LiveTables tables;

 private:
  void WriteFields(const Object& instance, nlohmann::json& out) {
    // An object passed in is kept, which lets the rect transform's fields join its pose; a fresh
    // null entry becomes an empty object, so a component without fields still gets "fields": {}.
    if (!out.is_object()) out = nlohmann::json::object();
    for (const FieldInfo* field : instance.GetTypeInfo().AllFields()) {
      // Passing this serialiser as the context brings references, assets and templates met inside
      // a field back to the Write... methods above.
      field->write(static_cast<const void*>(&instance), out[field->name], *this);
    }
  }

  std::map<const Object*, std::string> ids_;
  std::set<std::string> warned_;
};

// Serialises, parses and rebuilds in one go. When wanted is given, its counterpart in the copy is
// found by position, since the components of the copy follow the same order as the original's.
GameObject* CloneLive(const GameObject& original, const InstantiateParams& params, const Component* wanted,
                      Component** wantedCopy) {
  LiveSerialiser serialiser;
  serialiser.Number(original);
  nlohmann::json document = nlohmann::json::object();
  document["format"] = 1;
  // Without a parent the world pose is written even if worldPositionStays is false; the local pose
  // is used only for a copy placed under a parent with that flag off.
  const bool worldPose = params.parent == nullptr || params.worldPositionStays;
  document["objects"] = nlohmann::json::array({serialiser.Tree(original, true, worldPose)});
  int wantedIndex = 0;
  if (wanted != nullptr) {
    for (int i = 0; i < original.componentCount(); ++i) {
      const Component* c = original.GetComponentAtIndex(i);
      if (c == wanted) break;
      // Counts just the components that reach the copy. With a transform, a component that is left
      // out and then the wanted one, the index is 1, not 2.
      if (i == 0 || serialiser.Copyable(*c)) ++wantedIndex;
    }
  }
  std::shared_ptr<const content::LoadedPackage> copy;
  try {
    copy = content::detail::ParseLiveTree(document, serialiser.tables);
  } catch (const content::ContentError& e) {
    Debug::LogError("Instantiate: cannot copy '" + original.name() + "': " + e.jsonPath() + ": " + e.message());
    // Parsing comes before any building, so a document that is rejected here has added no objects
    // to the world.
    return nullptr;
  }
  GameObject* root = content::detail::InstantiateForest(copy->objects, copy, params);
  if (root != nullptr && wantedCopy != nullptr) *wantedCopy = root->GetComponentAtIndex(wantedIndex);
  return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& original, const InstantiateParams& params) {
  if (!original) {
    Debug::LogError("Instantiate: the template is empty");
    return nullptr;
  }
  const auto& tree = original.tree();
  // This constructor makes a pointer to the package that shares ownership with the tree, so
  // holding owner keeps alive whatever the tree's own pointer keeps alive.
  std::shared_ptr<const content::LoadedPackage> owner(tree, tree->package);
  return content::detail::InstantiateForest(*tree, owner, params);
}

GameObject* Instantiate(const GameObject* original, const InstantiateParams& params) {
  if (original == nullptr || original->IsDestroyed()) {
    Debug::LogError("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  return CloneLive(*original, params, nullptr, nullptr);
}

Component* Instantiate(const Component* original, const InstantiateParams& params) {
  if (original == nullptr || original->IsDestroyed()) {
    Debug::LogError("Instantiate: the component to copy is null or destroyed");
    return nullptr;
  }
  // Stays null when CloneLive fails, and that null is what the caller then receives.
  Component* copy = nullptr;
  CloneLive(original->gameObject(), params, original, &copy);
  return copy;
}

// Leaves worldPositionStays at its default of true, unlike the parent-only overload below, whose
// declaration defaults it to false.
GameObject* Instantiate(const Prefab& original, Vector3 position, Quaternion rotation, Transform* parent) {
  InstantiateParams params;
  params.position = position;
  params.rotation = rotation;
  params.parent = parent;
  return Instantiate(original, params);
}

GameObject* Instantiate(const Prefab& original, Transform* parent, bool worldPositionStays) {
  InstantiateParams params;
  params.parent = parent;
  params.worldPositionStays = worldPositionStays;
  return Instantiate(original, params);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  InstantiateParams params;
  params.position = position;
  params.rotation = rotation;
  params.parent = parent;
  return Instantiate(original, params);
}

// A null parent here still gives a copy at the original's world pose, because CloneLive looks at
// the parent before the flag.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  InstantiateParams params;
  params.parent = parent;
  params.worldPositionStays = worldPositionStays;
  return Instantiate(original, params);
}

}  // namespace engine
