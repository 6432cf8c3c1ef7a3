#pragma once
// Data assets: registered plain data classes that several objects share (a set of clips a game draws from, a
// table of rounds). A package lists them in its asset table like any asset:
//
//   {"kind": "data", "type": "ClipSet", "name": "letterSounds",
//    "fields": {"clips": [{"asset": "alef"}, {"asset": "be"}], "volume": 0.8}}
//
// and a component holds one as AssetRef<const ClipSet> (a field like any other, written {"asset": "letterSounds"}).
// A data type declares itself with ENGINE_DATA_ASSET(Type) in its class body and lists its fields in a static
// Describe(engine::RecordBuilder<Type>&), exactly as a nested record does (engine/fields.h):
//
//   class ClipSet : public engine::DataAsset {
//     ENGINE_DATA_ASSET(ClipSet)
//    public:
//     std::vector<engine::AudioClipRef> clips;
//     float volume = 1.0f;
//     static void Describe(engine::RecordBuilder<ClipSet>& r) {
//       r.Field("clips", &ClipSet::clips).Field("volume", &ClipSet::volume);
//     }
//   };
//
// Loaded data assets are shared immutable data: hand them on as AssetRef<const T>. Their fields may hold any
// value kind except references to objects and templates (a data asset lives outside every object tree); asset
// fields name assets of the same package (listed anywhere in the table, data assets only before this one) or of
// a dependency.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/fields.h"

namespace engine {

// The asset kind of data assets ("data").
inline constexpr AssetKind kDataAssetKind = AssetKind::Data;

class DataAsset;

struct DataAssetType {
  std::string name;
  const RecordInfo* fields = nullptr;
  std::shared_ptr<DataAsset> (*create)() = nullptr;
};

class DataAsset : public Asset {
 public:
  AssetKind kind() const override { return kDataAssetKind; }
  virtual const DataAssetType& dataType() const = 0;
};

class DataAssetRegistry {
 public:
  // The registered data type of that name, or nullptr.
  static const DataAssetType* Find(std::string_view name);
};

namespace detail {
const DataAssetType& RegisterDataAsset(std::string name, const RecordInfo& fields,
                                       std::shared_ptr<DataAsset> (*create)());
}  // namespace detail

}  // namespace engine

#define ENGINE_DATA_ASSET_NAMED(Type, TypeNameText)                                                        \
 public:                                                                                                   \
  static const ::engine::DataAssetType& StaticDataType() {                                                 \
    static const ::engine::DataAssetType& type = ::engine::detail::RegisterDataAsset(                      \
        TypeNameText, ::engine::detail::RecordInfoOf<Type>(),                                              \
        []() -> std::shared_ptr<::engine::DataAsset> { return std::make_shared<Type>(); });               \
    return type;                                                                                           \
  }                                                                                                        \
  const ::engine::DataAssetType& dataType() const override { return StaticDataType(); }                   \
                                                                                                           \
 private:                                                                                                  \
  inline static const ::engine::DataAssetType* const engineDataAssetRegistration_ = &StaticDataType();    \
                                                                                                           \
 public:

#define ENGINE_DATA_ASSET(Type) ENGINE_DATA_ASSET_NAMED(Type, #Type)
