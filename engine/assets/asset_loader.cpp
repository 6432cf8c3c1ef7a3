/*
 * Turns one JSON object into an asset: its "kind" string picks the reader, which gets the whole
 * object, and the result moves into shared ownership.
 */
#include "engine/assets/asset_loader.h"

#include <memory>

#include "engine/assets/animator_controller.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/material.h"
#include "engine/assets/sprite.h"

namespace engine {

AssetRef<Asset> LoadAsset(const content::JsonNode& node) {
  const content::JsonNode kindNode = node["kind"];
  const std::string kind = kindNode.String();
  if (kind == "sprite") return std::make_shared<Sprite>(ReadSprite(node));
  if (kind == "audioClip") return std::make_shared<AudioClip>(ReadAudioClip(node));
  if (kind == "material") return std::make_shared<Material>(ReadMaterial(node));
  if (kind == "animatorController") return std::make_shared<AnimatorController>(ReadAnimatorController(node));
  // The kind "data" also ends here, although AssetKindName can spell it.
  kindNode.Fail("expected \"sprite\", \"audioClip\", \"material\" or \"animatorController\"");
}

}  // namespace engine
