/*
 * Maps each asset kind to its spelling in content data, with "?" for a value outside the
 * enumeration.
 */
#include "engine/assets/asset.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Sprite: return "sprite";
    case AssetKind::AudioClip: return "audioClip";
    case AssetKind::Material: return "material";
    case AssetKind::AnimatorController: return "animatorController";
    case AssetKind::Data: return "data";
  }
  return "?";
}

}  // namespace engine
