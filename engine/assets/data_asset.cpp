/*
 * Keeps the process-wide list of data asset types, filled by registration and searched linearly by
 * name.
 */
#include "engine/assets/data_asset.h"

#include <vector>

#include "engine/log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registrations run by static initialisers find
// it ready.
std::vector<std::unique_ptr<DataAssetType>>& DataTypes() {
  static std::vector<std::unique_ptr<DataAssetType>> types;
  return types;
}
}  // namespace

const DataAssetType* DataAssetRegistry::Find(std::string_view name) {
  for (const auto& t : DataTypes()) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

namespace detail {
const DataAssetType& RegisterDataAsset(std::string name, const RecordInfo& fields,
                                       std::shared_ptr<DataAsset> (*create)()) {
  if (DataAssetRegistry::Find(name) != nullptr) {
    Debug::LogWarning("data asset type registered twice: " + name + " (the first one is found by name)");
  }
  // Held by pointer, so the returned reference stays valid when the vector grows.
  auto type = std::make_unique<DataAssetType>();
  type->name = std::move(name);
  type->fields = &fields;
  type->create = create;
  DataTypes().push_back(std::move(type));
  return *DataTypes().back();
}
}  // namespace detail

}  // namespace engine
