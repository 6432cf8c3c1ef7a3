/*
 * Walks the components of one object and reports the particle systems that would draw as plain
 * squares. Two independent tests run on each system: one compares its start size and colour with
 * the engine's own defaults, the other follows its material name through the lookup to a texture.
 * Both report through the same callback, so one component can raise two faults at one path.
 */
#include "tools/content_check/particle_rule.h"

#include <cstdlib>

#include "engine/assets/material.h"
#include "engine/rendering/particle_system.h"

namespace content_check {
namespace {

// Built from the engine's own struct, so the comparisons below follow its defaults when they
// change.
const engine::ParticleSystem::MainModule kDefaults{};

// A size left out counts as default, as does the default number written out; a size that is not a
// plain number counts as chosen.
bool IsDefaultSize(const nlohmann::json* main) {
  if (main == nullptr || !main->contains("startSize")) return true;
  const nlohmann::json& size = (*main)["startSize"];
  return size.is_number() && size.get<double>() == kDefaults.startSize;
}

// The colour forms of docs/content-format.md: [r, g, b(, a)] in 0..1, "#RRGGBB" or "#RRGGBBAA".
bool IsDefaultColour(const nlohmann::json* main) {
  if (main == nullptr || !main->contains("startColor")) return true;
  const nlohmann::json& colour = (*main)["startColor"];
  // -1 lies outside the colour range, so a missing or non-numeric red, green or blue cannot match
  // white. Alpha starts at 1 because the three-channel forms leave it out and mean opaque.
  double channels[4] = {-1.0, -1.0, -1.0, 1.0};
  if (colour.is_array()) {
    for (std::size_t i = 0; i < 4 && i < colour.size(); ++i) {
      if (colour[i].is_number()) channels[i] = colour[i].get<double>();
    }
  } else if (colour.is_string()) {
    const std::string text = colour.get<std::string>();
    if (text.size() != 7 && text.size() != 9) return false;
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
      // Each channel is two hex digits after the '#': "#FFFFFF" gives 255 / 255.0, exactly 1.0,
      // three times, so the exact comparison below holds.
      channels[i] = std::strtol(text.substr(1 + 2 * i, 2).c_str(), nullptr, 16) / 255.0;
    }
  }
  const engine::Color white = kDefaults.startColor;
  return channels[0] == white.r && channels[1] == white.g && channels[2] == white.b && channels[3] == white.a;
}

// What the system's `material` field gives its particles to draw: "" when it names a material with a texture.
std::string MissingTexture(const nlohmann::json* fields, const AssetLookup& findAsset) {
  const nlohmann::json* material = fields != nullptr && fields->contains("material") ? &(*fields)["material"] : nullptr;
  if (material == nullptr || material->is_null()) return "no material";
  if (!material->is_object() || !material->contains("asset") || !(*material)["asset"].is_string()) return "";
  const std::string name = (*material)["asset"].get<std::string>();
  // The cast gives null both for a name that was not found and for an asset of another kind;
  // neither is reported here.
  const auto* found = dynamic_cast<const engine::Material*>(findAsset(name));
  if (found == nullptr) return "";
  return found->texture.empty() ? "the material '" + name + "', which names no texture" : "";
}

}  // namespace

void CheckParticleLooks(const TreeObject& object, const AssetLookup& findAsset,
                        const std::function<void(const std::string& path, const std::string& what)>& fault) {
  const nlohmann::json& components = Components(object.object);
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!ComponentIsA(components[i], "ParticleSystem")) continue;
    const nlohmann::json* fields = Fields(components[i]);
    // A `main` that is not an object is treated like a missing one, and so counts as default in
    // both size and colour.
    const nlohmann::json* main = fields != nullptr && fields->contains("main") && (*fields)["main"].is_object()
                                     ? &(*fields)["main"]
                                     : nullptr;
    if (IsDefaultSize(main) && IsDefaultColour(main)) {
      fault(object.path + ".components[" + std::to_string(i) + "]",
            "a ParticleSystem left at the engine's default size and colour (main.startSize, main.startColor): "
            "its particles are drawn as 1-unit white squares");
    }
    if (const std::string missing = MissingTexture(fields, findAsset); !missing.empty()) {
      fault(object.path + ".components[" + std::to_string(i) + "]",
            "a ParticleSystem with " + missing + " (its `material`): its particles are drawn as flat squares of "
            "their colour");
    }
  }
}

}  // namespace content_check
