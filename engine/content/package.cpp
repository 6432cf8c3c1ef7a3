// The package / scene loader: reads the JSON object-tree format into LoadedPackage (checked fully, nothing
// built), and builds parsed trees into the world.
#include "engine/content/package.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/json_values.h"
#include "engine/assets/package_files.h"
#include "engine/behaviour.h"
#include "engine/content/json_node.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

// An empty Prefab, or a tree without roots, gives a static string, so a reference can be returned
// either way; otherwise the reference lives as long as the tree does.
const std::string& Prefab::name() const {
  static const std::string empty;
  if (tree_ == nullptr || tree_->roots.empty()) return empty;
  return tree_->objects[tree_->roots.front()].name;
}

namespace content {

AssetRef<Asset> LoadedPackage::FindAsset(std::string_view name) const {
  auto it = assets.find(name);
  return it == assets.end() ? nullptr : it->second;
}

// Looks for an id first and only then for a root name, so an id wins when it equals another
// template's name. A leading '#' is optional: "#door" and "door" search the same way. Where names
// repeat, the first template in file order is taken, unlike FindTemplate, which refuses the
// choice.
Prefab LoadedPackage::FindPrefab(std::string_view idOrName) const {
  if (!idOrName.empty() && idOrName.front() == '#') idOrName.remove_prefix(1);
  const PrefabTemplate* found = nullptr;
  for (const auto& p : prefabs) {
    if (!p->id.empty() && p->id == idOrName) {
      found = p.get();
      break;
    }
  }
  if (found == nullptr) {
    for (const auto& p : prefabs) {
      if (p->objects[p->roots.front()].name == idOrName) {
        found = p.get();
        break;
      }
    }
  }
  if (found == nullptr) return {};
  // The aliasing pointer below points at the template but shares ownership of the whole package,
  // so a Prefab keeps the package in memory. For a package that no shared_ptr owns, lock() gives
  // null and the Prefab owns nothing.
  std::shared_ptr<const LoadedPackage> self = weak_from_this().lock();
  return Prefab(std::shared_ptr<const PrefabTemplate>(self, found));
}

namespace {

const TypeInfo& TransformTypeOf(const ParsedObject& o) {
  return o.transformType != nullptr ? *o.transformType : Transform::StaticType();
}

// The type of component `index` of an object (0 = its transform).
const TypeInfo& ComponentTypeAt(const ParsedObject& o, std::int32_t index) {
  return index == 0 ? TransformTypeOf(o) : *o.components[static_cast<std::size_t>(index - 1)].type;
}

// What an id stands for. The forest is kept because ids are unique across the whole file, while a
// reference must stay inside its own tree.
struct IdTarget {
  const PrefabTemplate* forest = nullptr;
  std::uint32_t object = 0;
  std::int32_t component = -1;  // -1: the object
};

// Fields waiting for the second pass (every object and id is known by then).
struct PendingFields {
  // Object and component are kept as indexes, since pointers into the object list would break when
  // it grows; the forest itself does not move while parsing.
  PrefabTemplate* forest;
  std::uint32_t object;
  std::int32_t component;  // 0: the transform (rectTransform members); k: components[k - 1]
  JsonNode node;
};

// Reads the decimal number after the marker character: "@12" gives 12, which must be below count.
// A lone "@" or a non-digit fails.
std::size_t LiveIndex(const JsonNode& node, std::string_view text, std::size_t count) {
  std::size_t index = 0;
  if (text.size() < 2) node.Fail("bad live reference");
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') node.Fail("bad live reference");
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  if (index >= count) node.Fail("bad live reference");
  return index;
}

class PackageParser;

// The parse context of one tree (the package's objects or one template), or of the data assets (no tree).
class TreeContext final : public FieldParseContext {
 public:
  TreeContext(PackageParser& parser, const PrefabTemplate* forest) : parser_(parser), forest_(forest) {}
  LocalRef ResolveReference(const JsonNode& value, const RefTarget& target) override;
  const TypeInfo& TypeAt(const LocalRef& ref) override;
  AssetRef<Asset> ResolveAsset(const JsonNode& value) override;
  PreparedPrefab ResolvePrefab(const JsonNode& value) override;
  bool readsLiveValues() const override;
  void NoteContentReference(const ContentReference& reference, const JsonNode& at) override;

 private:
  std::uint32_t ResolvePath(const JsonNode& node, const std::string& path) const;

  PackageParser& parser_;
  const PrefabTemplate* forest_;
};

class PackageParser {
 public:
  // A package text comes with a resolver and no live tables, a live copy with tables and no
  // resolver. Either pointer may therefore be null, and live_ being set is what switches the live
  // rules on.
  PackageParser(LoadedPackage& package, const AssetResolver* resolver, const detail::LiveTables* live)
      : package_(package), resolver_(resolver), live_(live) {}

  // Runs in two passes. The first records dependencies, assets and every object tree, and sets the
  // objects' field values aside; the second parses those fields, when ids, paths and templates
  // anywhere in the file can be found, also ones written later. Dependencies come before assets
  // because a data asset may name an asset of a dependency, which is accepted only if the key is
  // listed.
  void Parse(const JsonNode& root) {
    root.AllowOnly({"format", "dependencies", "assets", "objects", "prefabs"});
    const JsonNode format = root["format"];
    if (format.Int() != 1) format.Fail("unknown format version (this program reads format 1)");
    if (auto deps = root.Find("dependencies")) ReadDependencies(*deps);
    if (auto assets = root.Find("assets")) ReadAssets(*assets);
    if (auto objects = root.Find("objects")) ReadTrees(*objects, package_.objects);
    if (auto prefabs = root.Find("prefabs")) {
      const std::size_t count = prefabs->Size();
      for (std::size_t i = 0; i < count; ++i) {
        auto forest = std::make_unique<PrefabTemplate>();
        forest->package = &package_;
        const JsonNode tree = prefabs->At(i);
        // One call per template with no parent, so each template has exactly one root, which the
        // name lookups rely on through roots.front().
        ReadObject(tree, *forest, -1);
        // ReadObject has already checked this id and refused a duplicate; here it is kept for
        // lookups by "#id".
        forest->id = tree.String("id", "");
        package_.prefabs.push_back(std::move(forest));
      }
    }
    for (PendingFields& pending : pending_) ReadFields(pending);
  }

  LoadedPackage& package() { return package_; }
  const detail::LiveTables* live() const { return live_; }
  const IdTarget* FindId(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : &it->second;
  }
  const std::vector<std::vector<std::uint32_t>>& ChildrenOf(const PrefabTemplate* forest) const {
    return children_.at(forest);
  }

  // Splits at the last '/', which works because asset names may not contain one, so any earlier
  // slash belongs to the key: "ui/common/icon" is the asset icon of the package ui/common. Text
  // without a slash is looked up in this package's own table.
  AssetRef<Asset> ResolveAssetName(const JsonNode& node, const std::string& text) {
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
      AssetRef<Asset> asset = package_.FindAsset(text);
      if (asset == nullptr) node.Fail("no asset '" + text + "' in this package's asset table");
      return asset;
    }
    const std::string key = text.substr(0, slash), name = text.substr(slash + 1);
    bool listed = false;
    for (const std::string& dep : package_.dependencies) listed = listed || dep == key;
    if (!listed) node.Fail("'" + key + "' is not one of this package's dependencies");
    if (resolver_ == nullptr || !*resolver_) node.Fail("dependency assets cannot be resolved here (no resolver)");
    AssetRef<Asset> asset = (*resolver_)(key, name);
    if (asset == nullptr) node.Fail("the dependency '" + key + "' has no asset '" + name + "'");
    return asset;
  }

  // Called in the second pass only, when every template is read, so a template may name itself or
  // a later one. The name search does not stop at the first hit: it goes on to find a second one
  // and refuse the ambiguity.
  const PrefabTemplate* FindTemplate(const JsonNode& node, const std::string& text) const {
    if (!text.empty() && text.front() == '#') {
      const std::string id = text.substr(1);
      for (const auto& p : package_.prefabs) {
        if (p->id == id) return p.get();
      }
      node.Fail("no template of this package has the id '" + id + "'");
    }
    const PrefabTemplate* found = nullptr;
    for (const auto& p : package_.prefabs) {
      if (p->objects[p->roots.front()].name == text) {
        if (found != nullptr) node.Fail("two templates are named '" + text + "': use \"#id\"");
        found = p.get();
      }
    }
    if (found == nullptr) node.Fail("no template named '" + text + "' in this package's \"prefabs\"");
    return found;
  }

 private:
  void ReadDependencies(const JsonNode& deps) {
    const std::size_t count = deps.Size();
    for (std::size_t i = 0; i < count; ++i) {
      const JsonNode dep = deps.At(i);
      std::string key = ReadName(dep);
      for (const std::string& known : package_.dependencies) {
        if (known == key) dep.Fail("the dependency '" + key + "' is listed twice");
      }
      package_.dependencies.push_back(std::move(key));
    }
  }

  // Assets first, then data assets in table order (so a data asset may use any plain asset of the table).
  void ReadAssets(const JsonNode& assets) {
    const std::size_t count = assets.Size();
    std::vector<JsonNode> dataEntries;
    for (std::size_t i = 0; i < count; ++i) {
      const JsonNode entry = assets.At(i);
      const std::string name = ReadName(entry["name"]);
      if (name.find('/') != std::string::npos) entry["name"].Fail("asset names do not contain '/'");
      if (package_.assets.count(name) != 0) entry["name"].Fail("a second asset named '" + name + "'");
      if (entry["kind"].String() == "data") {
        // The empty entry holds the name so that a later entry of either kind cannot reuse it.
        package_.assets.emplace(name, nullptr);  // reserved; filled below
        dataEntries.push_back(entry);
        continue;
      }
      AssetRef<Asset> asset = LoadAsset(entry);
      PlacePackageFiles(*asset, package_.fileName);
      package_.assets.emplace(name, std::move(asset));
    }
    // emplace does not replace an existing entry, so with the placeholders left in, the finished
    // assets would never be stored. Data assets then enter the table one by one, so one may refer
    // to an earlier data asset but not to a later one.
    for (const JsonNode& entry : dataEntries) package_.assets.erase(entry["name"].String());
    for (const JsonNode& entry : dataEntries) {
      entry.AllowOnly({"kind", "name", "type", "fields"});
      const JsonNode typeNode = entry["type"];
      const DataAssetType* type = DataAssetRegistry::Find(typeNode.String());
      if (type == nullptr) typeNode.Fail("unknown data asset type '" + typeNode.String() + "'");
      std::shared_ptr<DataAsset> asset = type->create();
      asset->name = entry["name"].String();
      if (auto fields = entry.Find("fields")) {
        TreeContext context(*this, nullptr);
        std::vector<PreparedField> setters = engine::detail::ParseRecordFields(*fields, *type->fields, context);
        for (const PreparedField& set : setters) set(asset.get(), noObjects_);
      }
      package_.assets.emplace(asset->name, asset);
    }
  }

  void ReadTrees(const JsonNode& trees, PrefabTemplate& forest) {
    forest.package = &package_;
    const std::size_t count = trees.Size();
    for (std::size_t i = 0; i < count; ++i) ReadObject(trees.At(i), forest, -1);
  }

  // Ids of all trees share one map, so an id may occur once in the whole file. The barred
  // characters have a meaning in reference text: '#' starts an id, '/' a path and '@' a live table
  // entry.
  void AddId(const JsonNode& idNode, const PrefabTemplate& forest, std::uint32_t object, std::int32_t component) {
    const std::string id = idNode.String();
    if (id.empty() || id.find_first_of("#/@") != std::string::npos) {
      idNode.Fail("an id is a non-empty name without '#', '/' or '@'");
    }
    if (!ids_.emplace(id, IdTarget{&forest, object, component}).second) {
      idNode.Fail("the id '" + id + "' is used twice in this file");
    }
  }

  void ReadPose(const JsonNode& node, ParsedObject& o) {
    if (auto p = node.Find("position")) o.position = engine::detail::ReadVector3Value(*p, noContext_);
    if (auto r = node.Find("rotation")) o.rotation = engine::detail::ReadQuaternionValue(*r, noContext_);
    if (auto s = node.Find("scale")) {
      o.scale = live_ != nullptr ? engine::detail::ReadVector3Value(*s, noContext_) : ReadVector3(*s, 1.0f);
    }
  }

  // Adds the object before its children, so a parent's index is always lower than theirs;
  // InstantiateForest depends on that order. A root has parent -1. Depth starts at 0, so 200
  // passes and 201 is refused.
  void ReadObject(const JsonNode& node, PrefabTemplate& forest, std::int32_t parent, int depth = 0) {
    if (depth > kMaxDepth) node.Fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    node.AllowOnly({"name", "id", "tag", "layer", "active", "transform", "rectTransform", "components", "children"});
    // Used in place of a reference after the first block, because reading children grows the list
    // and can move its objects.
    const auto index = static_cast<std::uint32_t>(forest.objects.size());
    forest.objects.emplace_back();
    auto& children = children_[&forest];
    // Keeps the child lists parallel to forest.objects, one entry per object even without
    // children, so both can use the same index.
    children.emplace_back();
    if (parent < 0) {
      forest.roots.push_back(index);
    } else {
      children[static_cast<std::size_t>(parent)].push_back(index);
    }
    {
      ParsedObject& o = forest.objects.back();
      o.parent = parent;
      o.name = node["name"].String();
      if (auto tag = node.Find("tag")) o.tag = ReadName(*tag);
      if (auto layer = node.Find("layer")) o.layer = static_cast<int>(engine::detail::ReadIntegerValue(*layer, 0, 31));
      o.active = node.Bool("active", true);
    }
    if (auto id = node.Find("id")) AddId(*id, forest, index, -1);
    const std::optional<JsonNode> plain = node.Find("transform");
    const std::optional<JsonNode> rect = node.Find("rectTransform");
    if (plain && rect) rect->Fail("an object has either \"transform\" or \"rectTransform\"");
    if (plain) {
      plain->AllowOnly({"id", "position", "rotation", "scale"});
      ReadPose(*plain, forest.objects[index]);
      if (auto id = plain->Find("id")) AddId(*id, forest, index, 0);
    }
    if (rect) {
      const TypeInfo* rectType = TypeRegistry::Find("RectTransform");
      if (rectType == nullptr || rectType->create == nullptr) rect->Fail("RectTransform is not available in this program");
      if (!rect->IsObject()) rect->Fail("expected an object");
      forest.objects[index].transformType = rectType;
      ReadPose(*rect, forest.objects[index]);
      if (auto id = rect->Find("id")) AddId(*id, forest, index, 0);
      // Other members of rectTransform are not checked against a fixed list here; the second pass
      // looks each one up as a field and refuses unknown names.
      pending_.push_back({&forest, index, 0, *rect});
    }
    if (auto components = node.Find("components")) {
      const std::size_t count = components->Size();
      for (std::size_t i = 0; i < count; ++i) ReadComponent(components->At(i), forest, index);
    }
    if (auto kids = node.Find("children")) {
      const std::size_t count = kids->Size();
      for (std::size_t i = 0; i < count; ++i) {
        ReadObject(kids->At(i), forest, static_cast<std::int32_t>(index), depth + 1);
      }
    }
  }

  void ReadComponent(const JsonNode& node, PrefabTemplate& forest, std::uint32_t object) {
    node.AllowOnly({"type", "id", "enabled", "fields"});
    const JsonNode typeNode = node["type"];
    const std::string typeName = typeNode.String();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr || !type->IsA(Component::StaticType())) {
      typeNode.Fail("unknown component type '" + typeName + "'");
    }
    if (type->IsA(Transform::StaticType())) {
      typeNode.Fail("the transform is given with \"transform\" or \"rectTransform\", not as a component");
    }
    if (type->create == nullptr) typeNode.Fail(typeName + " cannot be added to an object (abstract)");
    ParsedComponent component;
    component.type = type;
    if (auto enabled = node.Find("enabled")) {
      if (!type->IsA(Behaviour::StaticType())) enabled->Fail(typeName + " cannot be disabled");
      component.enabled = enabled->Bool();
    }
    ParsedObject& o = forest.objects[object];
    o.components.push_back(std::move(component));
    // Taken after the push, so the first component gets 1 and 0 stays free for the transform.
    const auto index = static_cast<std::int32_t>(o.components.size());
    if (auto id = node.Find("id")) AddId(*id, forest, object, index);
    if (auto fields = node.Find("fields")) {
      if (!fields->IsObject()) fields->Fail("expected an object of field values");
      pending_.push_back({&forest, object, index, *fields});
    }
  }

  void ReadFields(PendingFields& pending) {
    ParsedObject& o = pending.forest->objects[pending.object];
    const TypeInfo& type = ComponentTypeAt(o, pending.component);
    std::vector<PreparedField>& out =
        pending.component == 0 ? o.transformFields
                               : o.components[static_cast<std::size_t>(pending.component - 1)].fields;
    TreeContext context(*this, pending.forest);
    pending.node.ForEachMember([&](const std::string& name, const JsonNode& value) {
      // ReadObject has already read these four members of rectTransform. A component may still
      // have fields with these names, since the test is for index 0 only.
      if (pending.component == 0 && (name == "id" || name == "position" || name == "rotation" || name == "scale")) {
        return;
      }
      const FieldInfo* field = type.FindField(name);
      if (field == nullptr) value.Fail(type.name + " has no field '" + name + "'");
      // The result is a setter that runs at each build, so a bad value or reference is refused
      // before anything is created.
      out.push_back(field->parse(value, context));
    });
  }

  // Setters of data assets never see references (the parse refuses them), so they resolve nothing.
  class NoObjects final : public FieldApplyContext {
   public:
    Object* Resolve(const LocalRef&) const override { return nullptr; }
    Prefab MakePrefab(const PrefabTemplate*) const override { return {}; }
  };
  // For values that can hold no reference, such as a pose: the value readers ask for a context,
  // and the three resolvers of this one fail with a message.
  class NoContext final : public FieldParseContext {
   public:
    explicit NoContext(bool live) : live_(live) {}
    LocalRef ResolveReference(const JsonNode& v, const RefTarget&) override { v.Fail("no reference here"); }
    const TypeInfo& TypeAt(const LocalRef&) override { return GameObject::StaticType(); }
    AssetRef<Asset> ResolveAsset(const JsonNode& v) override { v.Fail("no asset here"); }
    PreparedPrefab ResolvePrefab(const JsonNode& v) override { v.Fail("no template here"); }
    bool readsLiveValues() const override { return live_; }

   private:
    bool live_;
  };

  static constexpr int kMaxDepth = 200;  // deeper trees are refused rather than risking the stack

  LoadedPackage& package_;
  const AssetResolver* resolver_;
  const detail::LiveTables* live_;
  std::map<std::string, IdTarget, std::less<>> ids_;
  std::map<const PrefabTemplate*, std::vector<std::vector<std::uint32_t>>> children_;
  std::vector<PendingFields> pending_;
  NoObjects noObjects_;
  // Members are initialised in order of declaration, so live_ must stay declared above this one.
  NoContext noContext_{live_ != nullptr};
};

bool TreeContext::readsLiveValues() const { return parser_.live() != nullptr; }

void TreeContext::NoteContentReference(const ContentReference& reference, const JsonNode& at) {
  if (parser_.live() == nullptr) parser_.package().contentReferences.push_back({reference.RuntimeKey(), at.path()});
}

std::uint32_t TreeContext::ResolvePath(const JsonNode& node, const std::string& path) const {
  std::vector<std::string> segments;
  std::size_t start = 1;
  // Going on while start equals the length makes a trailing slash yield one more, empty, name,
  // which is refused. "/Root/Child" begins at 1, past the slash, and gives Root; then it starts at
  // 6, finds no further slash and gives Child up to the end at 11.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    segments.push_back(path.substr(start, end - start));
    if (segments.back().empty()) node.Fail("a path is \"/Root/Child\" with no empty names");
    start = end + 1;
  }
  if (segments.empty()) node.Fail("a path is \"/Root/Child\" with no empty names");
  const auto& children = parser_.ChildrenOf(forest_);
  // Follows every object that matches so far and not just the first: with two roots named A, of
  // which one has a child B, "/A/B" is still a single hit. Only the final count decides.
  std::vector<std::uint32_t> matches;
  for (std::uint32_t root : forest_->roots) {
    if (forest_->objects[root].name == segments[0]) matches.push_back(root);
  }
  for (std::size_t s = 1; s < segments.size(); ++s) {
    std::vector<std::uint32_t> next;
    for (std::uint32_t m : matches) {
      for (std::uint32_t child : children[m]) {
        if (forest_->objects[child].name == segments[s]) next.push_back(child);
      }
    }
    matches = std::move(next);
  }
  if (matches.empty()) node.Fail("no object at '" + path + "' in this tree");
  if (matches.size() > 1) {
    node.Fail("'" + path + "' names " + std::to_string(matches.size()) + " objects: give the one you mean an id");
  }
  return matches.front();
}

// Turns reference text into indexes in three steps: find the object, pick a component if the
// member "component" names a type, then check the choice against what the field accepts. A
// component left at -1 means the object itself.
LocalRef TreeContext::ResolveReference(const JsonNode& value, const RefTarget& target) {
  if (forest_ == nullptr) value.Fail("a data asset cannot refer to objects");
  if (!value.IsObject()) value.Fail("expected a reference {\"ref\": \"#id\"} or {\"ref\": \"/Root/Child\"}, or null");
  value.AllowOnly({"ref", "component"});
  const JsonNode refNode = value["ref"];
  const std::string text = refNode.String();
  LocalRef ref;
  if (!text.empty() && text.front() == '@' && parser_.live() != nullptr) {
    ref.kind = LocalRef::Kind::External;
    ref.external = parser_.live()->objects[LiveIndex(refNode, text, parser_.live()->objects.size())];
    return ref;
  }
  const TypeInfo* named = nullptr;
  const std::optional<JsonNode> componentNode = value.Find("component");
  if (componentNode) {
    if (target.gameObject) componentNode->Fail("this field holds an object, not a component");
    const std::string typeName = componentNode->String();
    named = TypeRegistry::Find(typeName);
    if (named == nullptr || !named->IsA(Component::StaticType())) {
      componentNode->Fail("unknown component type '" + typeName + "'");
    }
  }
  std::uint32_t object = 0;
  std::int32_t component = -1;
  if (!text.empty() && text.front() == '#') {
    const IdTarget* found = parser_.FindId(text.substr(1));
    if (found == nullptr) refNode.Fail("nothing in this file has the id '" + text.substr(1) + "'");
    if (found->forest != forest_) {
      refNode.Fail("'" + text + "' is in another tree (the objects and each template refer only within themselves)");
    }
    object = found->object;
    component = found->component;
  } else if (!text.empty() && text.front() == '/') {
    object = ResolvePath(refNode, text);
  } else {
    refNode.Fail("expected \"#id\" or a path \"/Root/Child\"");
  }
  const ParsedObject& o = forest_->objects[object];
  // One more than the list, for the transform at index 0: an object with two components has the
  // valid indexes 0, 1 and 2.
  const auto componentCount = static_cast<std::int32_t>(o.components.size()) + 1;
  if (target.gameObject) {
    if (component >= 0) refNode.Fail("'" + text + "' is a component; this field holds an object");
    ref.kind = LocalRef::Kind::Local;
    ref.object = object;
    return ref;
  }
  if (named != nullptr) {
    // An id that already names a component is only checked against the type. Otherwise the first
    // match in order is taken, transform included, so with two components of the type the second
    // needs an id.
    if (component >= 0) {
      if (!ComponentTypeAt(o, component).IsA(*named)) {
        componentNode->Fail("'" + text + "' is a " + ComponentTypeAt(o, component).name + ", not a " + named->name);
      }
    } else {
      for (std::int32_t c = 0; c < componentCount && component < 0; ++c) {
        if (ComponentTypeAt(o, c).IsA(*named)) component = c;
      }
      if (component < 0) componentNode->Fail("the object '" + o.name + "' has no " + named->name);
    }
  }
  // A component chosen above must also suit the field; without one, the first that suits is taken.
  // A field that accepts any object skips this and may keep -1.
  if (!target.anyObject) {
    if (component >= 0) {
      if (!target.matches(ComponentTypeAt(o, component))) {
        refNode.Fail("'" + text + "' is a " + ComponentTypeAt(o, component).name + "; this field needs " +
                     target.expected);
      }
    } else {
      for (std::int32_t c = 0; c < componentCount && component < 0; ++c) {
        if (target.matches(ComponentTypeAt(o, c))) component = c;
      }
      if (component < 0) refNode.Fail("the object '" + o.name + "' has no component that is " + target.expected);
    }
  }
  ref.kind = LocalRef::Kind::Local;
  ref.object = object;
  ref.component = component;
  return ref;
}

// A live object that is already gone, a null reference and a plain object are each reported as
// GameObject, so the caller gets a valid type for them too.
const TypeInfo& TreeContext::TypeAt(const LocalRef& ref) {
  if (ref.kind == LocalRef::Kind::External) {
    Object* live = engine::detail::Resolve(ref.external);
    return live != nullptr ? live->GetTypeInfo() : GameObject::StaticType();
  }
  if (ref.kind == LocalRef::Kind::None || ref.component < 0) return GameObject::StaticType();
  return ComponentTypeAt(forest_->objects[ref.object], ref.component);
}

AssetRef<Asset> TreeContext::ResolveAsset(const JsonNode& value) {
  if (!value.IsObject()) value.Fail("expected {\"asset\": \"name\"} or {\"asset\": \"dependencyKey/name\"}, or null");
  value.AllowOnly({"asset"});
  const JsonNode nameNode = value["asset"];
  const std::string text = nameNode.String();
  if (!text.empty() && text.front() == '@' && parser_.live() != nullptr) {
    const auto& assets = parser_.live()->assets;
    return std::const_pointer_cast<Asset>(assets[LiveIndex(nameNode, text, assets.size())]);
  }
  return parser_.ResolveAssetName(nameNode, text);
}

// Templates are found in the whole package, unlike objects, which must be in the same tree. A
// local one is stored without ownership; that is added at build time by MakePrefab.
PreparedPrefab TreeContext::ResolvePrefab(const JsonNode& value) {
  if (forest_ == nullptr) value.Fail("a data asset cannot hold a template");
  if (!value.IsObject()) value.Fail("expected {\"prefab\": \"#id\"} or {\"prefab\": \"name\"}, or null");
  value.AllowOnly({"prefab"});
  const JsonNode nameNode = value["prefab"];
  const std::string text = nameNode.String();
  PreparedPrefab out;
  if (!text.empty() && text.front() == '@' && parser_.live() != nullptr) {
    const auto& prefabs = parser_.live()->prefabs;
    out.external = prefabs[LiveIndex(nameNode, text, prefabs.size())];
    return out;
  }
  out.local = parser_.FindTemplate(nameNode, text);
  return out;
}

std::shared_ptr<LoadedPackage> ParseDocument(const nlohmann::json& document, const std::string& fileName,
                                             const AssetResolver* resolver, const detail::LiveTables* live) {
  // Created through make_shared so that weak_from_this works later. The nodes refer to the
  // package's own fileName, so it must be set before parsing starts.
  auto package = std::make_shared<LoadedPackage>();
  package->fileName = fileName;
  PackageParser parser(*package, resolver, live);
  parser.Parse(JsonNode(document, package->fileName));
  return package;
}

// ---- Building ----

class BuildContext final : public FieldApplyContext {
 public:
  explicit BuildContext(const std::shared_ptr<const LoadedPackage>& owner) : owner_(owner) {}

  Object* Resolve(const LocalRef& ref) const override {
    switch (ref.kind) {
      case LocalRef::Kind::None: return nullptr;
      case LocalRef::Kind::External: return engine::detail::Resolve(ref.external);
      case LocalRef::Kind::Local:
        if (ref.component < 0) return objects[ref.object];
        // The components of all objects lie in one flat list. If object 0 has two components, its
        // slots are 0 to 2 and object 1 starts at 3, so component 1 of object 1 is at 3 + 1 = 4.
        return components[firstComponent[ref.object] + static_cast<std::size_t>(ref.component)];
    }
    return nullptr;
  }
  Prefab MakePrefab(const PrefabTemplate* local) const override {
    // Shares ownership of the package through owner_, so a template held by a component keeps the
    // package it came from in memory.
    return Prefab(std::shared_ptr<const PrefabTemplate>(owner_, local));
  }

  std::vector<GameObject*> objects;
  std::vector<std::size_t> firstComponent;
  std::vector<Component*> components;

 private:
  std::shared_ptr<const LoadedPackage> owner_;
};

void ApplySetters(const std::vector<PreparedField>& setters, Component* target, const BuildContext& context) {
  void* instance = static_cast<Object*>(target);
  for (const PreparedField& set : setters) set(instance, context);
}

}  // namespace

// Bad JSON becomes a ContentError at the path $, so callers handle syntax and content errors
// alike. Other exceptions pass through.
std::shared_ptr<const LoadedPackage> ParsePackageOrThrow(std::string_view jsonText, const std::string& fileName,
                                                         const AssetResolver& resolveDependencyAsset) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(fileName, "$", std::string("not valid JSON: ") + e.what());
  }
  return ParseDocument(document, fileName, &resolveDependencyAsset, nullptr);
}

std::shared_ptr<const LoadedPackage> ParsePackage(std::string_view jsonText, const std::string& fileName,
                                                  const AssetResolver& resolveDependencyAsset, std::string* error) {
  try {
    return ParsePackageOrThrow(jsonText, fileName, resolveDependencyAsset);
  } catch (const ContentError& e) {
    if (error != nullptr) *error = e.what();
  } catch (const std::exception& e) {  // allocation failures and the like: still a failed load, never a crash
    if (error != nullptr) *error = fileName + ": $: " + e.what();
  }
  return nullptr;
}

std::shared_ptr<const LoadedPackage> LoadPackageFile(const std::filesystem::path& path,
                                                     const AssetResolver& resolveDependencyAsset,
                                                     std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file passes this test and is refused by the JSON parse.
  if (!in) {
    if (error != nullptr) *error = path.string() + ": $: cannot read the file";
    return nullptr;
  }
  return ParsePackage(text.str(), path.string(), resolveDependencyAsset, error);
}

GameObject* InstantiatePackage(const LoadedPackage& package, const InstantiateParams& params) {
  std::shared_ptr<const LoadedPackage> owner = package.weak_from_this().lock();
  // Points at the package without owning it. The caller then has to keep the package alive for as
  // long as anything built from it holds one of its templates.
  if (owner == nullptr) owner = std::shared_ptr<const LoadedPackage>(std::shared_ptr<void>(), &package);
  return detail::InstantiateForest(package.objects, owner, params);
}

namespace detail {

std::shared_ptr<const LoadedPackage> ParseLiveTree(const nlohmann::json& document, const LiveTables& tables) {
  // "<copy>" takes the place of a file name in errors. With no resolver, assets come from the
  // tables by "@n". A ContentError is not caught here.
  return ParseDocument(document, "<copy>", nullptr, &tables);
}

// Builds in two passes under one try: first every object with its components, then the field
// setters, which may refer to any of them. The roots are placed last. When a step throws,
// everything made so far is destroyed again and null is returned, so no partial tree remains.
GameObject* InstantiateForest(const PrefabTemplate& forest, const std::shared_ptr<const LoadedPackage>& owner,
                              const InstantiateParams& params) {
  World* world = World::Current();
  if (world == nullptr) {
    Debug::LogError("Instantiate: there is no world to build into");
    return nullptr;
  }
  if (forest.roots.empty()) {
    Debug::LogError("Instantiate: " + (owner ? owner->fileName : std::string("the data")) +
                    " has no objects to build");
    return nullptr;
  }
  BuildContext context(owner);
  const std::size_t count = forest.objects.size();
  context.objects.reserve(count);
  context.firstComponent.reserve(count);
  std::vector<GameObject*> roots;
  // Refs and not pointers, because destroying one object during the rollback may take others with
  // it.
  std::vector<Ref<GameObject>> made;
  made.reserve(count);
  bool failed = false;
  {
    CreationBatch batch(*world);
    try {
      for (std::size_t i = 0; i < count; ++i) {
        const ParsedObject& p = forest.objects[i];
        const bool isRoot = p.parent < 0;
        GameObject* go = world->CreateGameObject(isRoot && params.appendCloneSuffix ? p.name + "(Clone)" : p.name);
        // Recorded straight after creation, so that a throw in any later step still finds this
        // object in the rollback.
        made.emplace_back(go);
        context.objects.push_back(go);
        if (isRoot) roots.push_back(go);
        if (p.tag != "Untagged") go->SetTag(p.tag);
        go->SetLayer(p.layer);
        if (!p.active) go->SetActive(false);
        if (p.transformType != nullptr && go->AddComponent(*p.transformType) == nullptr) {
          throw std::runtime_error("could not give '" + p.name + "' its " + p.transformType->name);
        }
        // Fetched only after the transform type is settled, so t is the transform that the object
        // keeps.
        Transform& t = go->transform();
        // The parent is already in the list because parents come before their children. The local
        // pose is set after attaching, so it is relative to that parent.
        if (!isRoot) t.SetParent(&context.objects[static_cast<std::size_t>(p.parent)]->transform(), false);
        t.SetLocalPosition(p.position);
        t.SetLocalRotation(p.rotation);
        t.SetLocalScale(p.scale);
        // Notes where this object's slots begin; the transform goes in first and the components in
        // parsed order, which the index arithmetic in Resolve needs.
        context.firstComponent.push_back(context.components.size());
        context.components.push_back(&t);
        for (const ParsedComponent& c : p.components) {
          Component* component = go->AddComponent(*c.type);
          // Going on would leave a gap and shift the index of each later component, so one failure
          // ends the build.
          if (component == nullptr) throw std::runtime_error("could not add " + c.type->name + " to '" + p.name + "'");
          if (!c.enabled) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->SetEnabled(false);
          }
          context.components.push_back(component);
        }
      }
      // Begins only when all objects exist: a field of the first object may refer to the last.
      for (std::size_t i = 0; i < count; ++i) {
        const ParsedObject& p = forest.objects[i];
        const std::size_t first = context.firstComponent[i];
        ApplySetters(p.transformFields, context.components[first], context);
        for (std::size_t k = 0; k < p.components.size(); ++k) {
          ApplySetters(p.components[k].fields, context.components[first + 1 + k], context);
        }
      }
      for (GameObject* root : roots) {
        Transform& t = root->transform();
        // Attached before being placed, so that the given world position and rotation are the
        // final ones whatever the parent's pose. Without them, worldPositionStays decides which
        // pose is kept.
        if (params.parent != nullptr) t.SetParent(params.parent, params.worldPositionStays);
        if (params.position) t.SetPosition(*params.position);
        if (params.rotation) t.SetRotation(*params.rotation);
      }
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Instantiate failed, nothing kept: ") + e.what());
      failed = true;
      // Newest first, so children go before their parents; a Ref whose object is already gone is
      // skipped.
      for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (GameObject* go = it->Get()) Object::DestroyImmediate(go);
      }
    }
  }
  if (failed) return nullptr;
  // Written on success only; after a failure the caller's list is left as it was.
  if (params.roots != nullptr) *params.roots = roots;
  return roots.front();
}

}  // namespace detail

}  // namespace content
}  // namespace engine
