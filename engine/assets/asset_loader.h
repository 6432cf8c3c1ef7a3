#pragma once
// One call for an entry of a package's asset table: {"kind": "sprite" | "audioClip" | "material" |
// "animatorController", "name": ..., ...the members of that kind (see sprite.h, audio_clip.h, material.h,
// animator_controller.h)}. Returns the new asset; throws content::ContentError at the bad member (an unknown or
// missing "kind" fails at "$...kind"). Hand sprites, clips and controllers on as AssetRef<const T>.

#include "engine/assets/asset.h"
#include "engine/content/json_node.h"

namespace engine {

AssetRef<Asset> LoadAsset(const content::JsonNode& node);

}  // namespace engine
