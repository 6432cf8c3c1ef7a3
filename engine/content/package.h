#pragma once
// Content packages and scenes: the strict loader of the JSON object-tree format (docs/content-format.md, "Scenes
// and packages") and the fast instantiation of what it parsed.
//
// ParsePackage reads and checks the whole file first: every member name, value kind, component type, field,
// asset, dependency asset and reference. It creates no objects. Any problem fails the parse with one message
// "file: $.json.path: what is wrong" and nothing is returned. Only registered component types are ever built;
// nothing in a package is executed (events name registered entry points).
//
// The parsed form (LoadedPackage) holds the object trees with their field setters and converted values, the
// asset table, the dependency keys and the templates (the "prefabs" member: subtrees that are not built with the
// package, instantiated on demand through Prefab handles). It is immutable and may be instantiated any number of
// times. Prefab handles and the parsed trees keep the package (and so its assets) alive.
//
// InstantiatePackage builds the package's object trees into the current world inside one CreationBatch (fields
// set before Awake; Awake / OnEnable for active objects before it returns; see engine/instantiate.h for
// placement). A package normally has one root object; with several, every root is built in order, the
// placement applies to each, and the first is returned (params.roots receives all of them).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/content/content_error.h"
#include "engine/fields.h"
#include "engine/instantiate.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
struct TypeInfo;
}

namespace engine::content {

// Resolves "depKey/name" asset references: the asset `assetName` of the already-loaded dependency package
// `packageKey` (a key listed in the package's "dependencies"), or nullptr when it has none of that name.
using AssetResolver = std::function<AssetRef<Asset>(std::string_view packageKey, std::string_view assetName)>;

// One component of a parsed object: its type, enabled flag (Behaviours) and field setters in data order.
struct ParsedComponent {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<PreparedField> fields;
};

// One object of a parsed tree. Trees are stored flat, in pre-order (a parent before its children, children in
// order), so building them is one pass.
struct ParsedObject {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  std::int32_t parent = -1;  // index in the same tree list; -1 for a root
  Vector3 position{0.0f, 0.0f, 0.0f};  // local pose
  Quaternion rotation{};
  Vector3 scale{1.0f, 1.0f, 1.0f};
  const TypeInfo* transformType = nullptr;  // a Transform subclass (RectTransform), or nullptr for Transform
  std::vector<PreparedField> transformFields;
  std::vector<ParsedComponent> components;  // after the transform: component i is at index i + 1 on the object
};

struct LoadedPackage;

// A parsed object forest: the package's own objects, or one template.
struct PrefabTemplate {
  std::vector<ParsedObject> objects;  // pre-order
  std::vector<std::uint32_t> roots;   // indexes of the root objects, in order
  std::string id;                     // a template's root id ("" when it has none)
  const LoadedPackage* package = nullptr;  // the package it belongs to
};

// A content reference met while parsing: its key and the JSON path of the value ("$.objects[0]...").
struct ContentReferenceUse {
  std::string key;
  std::string path;
};

struct LoadedPackage : std::enable_shared_from_this<LoadedPackage> {
  std::string fileName;
  std::vector<std::string> dependencies;       // catalogue keys, as listed
  std::vector<ContentReferenceUse> contentReferences;  // every non-empty one, in parse order (not for clones)
  std::map<std::string, AssetRef<Asset>, std::less<>> assets;  // the asset table by name
  PrefabTemplate objects;                      // the "objects" trees
  std::vector<std::unique_ptr<PrefabTemplate>> prefabs;  // the "prefabs" templates, in order

  // The asset of that name in this package's table, or nullptr.
  AssetRef<Asset> FindAsset(std::string_view name) const;
  // A handle to the template with that id ("#id" or "id") or root name; empty when there is none.
  Prefab FindPrefab(std::string_view idOrName) const;
  int objectCount() const { return static_cast<int>(objects.objects.size()); }
};

// Parses and checks a package or scene. On failure returns nullptr and sets *error (when given) to
// "file: $.path: message". `resolveDependencyAsset` may be empty when the package names no dependency assets.
std::shared_ptr<const LoadedPackage> ParsePackage(std::string_view jsonText, const std::string& fileName,
                                                  const AssetResolver& resolveDependencyAsset, std::string* error);
// The same, throwing the ContentError (with file, JSON path and message apart) instead.
std::shared_ptr<const LoadedPackage> ParsePackageOrThrow(std::string_view jsonText, const std::string& fileName,
                                                         const AssetResolver& resolveDependencyAsset);
// Reads the file and parses it; an unreadable file fails with "path: $: cannot read the file".
std::shared_ptr<const LoadedPackage> LoadPackageFile(const std::filesystem::path& path,
                                                     const AssetResolver& resolveDependencyAsset,
                                                     std::string* error);

// Builds the package's objects into the current world (see above). nullptr (logged) when there is no world
// or the package has no objects; on a failure while building, whatever was built is destroyed at once.
GameObject* InstantiatePackage(const LoadedPackage& package, const InstantiateParams& params = {});

namespace detail {
// Live-object cloning support for engine/instantiate.cpp: the tables that stand behind the "@N" references
// a serialised live subtree uses (objects outside the copy, assets and templates).
struct LiveTables {
  std::vector<ObjectId> objects;
  std::vector<std::shared_ptr<const Asset>> assets;
  std::vector<Prefab> prefabs;
};
std::shared_ptr<const LoadedPackage> ParseLiveTree(const nlohmann::json& document, const LiveTables& tables);
// Builds one forest; `owner` keeps it alive for Prefab handles made while setting fields.
GameObject* InstantiateForest(const PrefabTemplate& forest, const std::shared_ptr<const LoadedPackage>& owner,
                              const InstantiateParams& params);
}  // namespace detail

}  // namespace engine::content
