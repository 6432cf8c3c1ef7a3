#pragma once
// A particle system whose `main.startSize` and `main.startColor` are both left at the engine's defaults (1 unit,
// opaque white) draws its particles as large white squares: a fault at the component's JSON path. Content gives
// every effect the size and colour it is meant to have.
//
// Each particle is drawn with the texture of the system's `material` (engine/rendering/particle_system.h): a system
// with no material, or whose material names no texture, would draw its particles as flat squares of its colour,
// which is a fault at the component's JSON path too. A material the lookup cannot find is the loader's fault.

#include <functional>
#include <string>

#include "tools/content_check/object_trees.h"
#include "tools/content_check/sprite_box_rule.h"

namespace content_check {

void CheckParticleLooks(const TreeObject& object, const AssetLookup& findAsset,
                        const std::function<void(const std::string& path, const std::string& what)>& fault);

}  // namespace content_check
