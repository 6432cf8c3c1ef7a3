#pragma once
// The pictures the generated particle effects draw every particle with (a ParticleSystem's `material`,
// engine/rendering/particle_system.h): "spark", a soft white four-pointed spark, for stars, bursts and showers, and
// "puff", a soft white round dot, for spray and rain; the system's start colour tints them.
//
// WithParticlePictures is the last step of every generator: each ParticleSystem that names no material is given
// the spark, and the package lists every material its systems name this way among its own assets (once each).

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "tools/art/picture_names.h"
#include "tools/art/world_backdrop.h"

namespace art {

inline constexpr const char* kSparkMaterial = "spark";
inline constexpr const char* kPuffMaterial = "puff";

// A ParticleSystem's `material` field naming this package's material `name`.
inline nlohmann::ordered_json ParticleMaterialField(const std::string& name) { return {{"asset", name}}; }

inline nlohmann::ordered_json WithParticlePictures(nlohmann::ordered_json package) {
  using Json = nlohmann::ordered_json;
  std::set<std::string> named;
  auto visit = [&named](auto&& self, Json& object) -> void {
    if (object.contains("components")) {
      for (Json& component : object["components"]) {
        if (component.value("type", "") != "ParticleSystem") continue;
        Json& fields = component["fields"];
        if (!fields.contains("material")) fields["material"] = ParticleMaterialField(kSparkMaterial);
        const Json& material = fields["material"];
        if (material.is_object() && material.contains("asset") && material["asset"].is_string()) {
          const std::string name = material["asset"].get<std::string>();
          if (name == kSparkMaterial || name == kPuffMaterial) named.insert(name);
        }
      }
    }
    if (object.contains("children")) {
      for (Json& child : object["children"]) self(self, child);
    }
  };
  for (const char* list : {"objects", "prefabs"}) {
    if (!package.contains(list)) continue;
    for (Json& object : package[list]) visit(visit, object);
  }
  if (named.empty()) return package;
  Json& assets = AssetTableOf(package);
  for (const Json& asset : assets) {
    if (asset.value("kind", "") == "material") named.erase(asset.value("name", ""));
  }
  for (const std::string& name : named) {
    assets.push_back({{"kind", "material"}, {"name", name}, {"texture", PictureFile(name)}});
  }
  return package;
}

}  // namespace art
