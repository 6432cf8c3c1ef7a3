#pragma once
// The base of every asset a content package carries (sprites, audio clips, materials, animator controllers).
//
// Ownership: assets are held by std::shared_ptr (AssetRef). The package that loaded them keeps them in its asset
// table; components keep AssetRefs to the ones they use, so an asset lives as long as anything refers to it.
// - Sprites, audio clips and animator controllers are shared immutable data: hand them out as
//   AssetRef<const T> (SpriteRef, AudioClipRef, AnimatorControllerRef). Many renderers, sources and animators
//   share one.
// - Materials are mutable (games scroll a material's texture offset at run time): MaterialRef is
//   AssetRef<Material>, and every holder of the same material sees the change, as intended for a shared
//   scrolling texture.
//
// Asset loaders read one asset from its JSON object (see the Read* functions next to each type and
// LoadAsset in asset_loader.h); they throw content::ContentError naming the JSON path of the bad value.

#include <memory>
#include <string>

namespace engine {

enum class AssetKind { Sprite, AudioClip, Material, AnimatorController, Data };

// The name of the kind as the content data spells it: "sprite", "audioClip", "material", "animatorController",
// "data".
const char* AssetKindName(AssetKind kind);

template <class T>
using AssetRef = std::shared_ptr<T>;

class Asset {
 public:
  virtual ~Asset() = default;
  virtual AssetKind kind() const = 0;

  std::string name;  // unique within its package's asset table of the same kind; never empty once loaded

 protected:
  Asset() = default;
  Asset(const Asset&) = default;
  Asset(Asset&&) = default;
  Asset& operator=(const Asset&) = default;
  Asset& operator=(Asset&&) = default;
};

}  // namespace engine
