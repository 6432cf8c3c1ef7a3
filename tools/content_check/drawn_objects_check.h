#pragma once
// What the objects of a package or scene draw (each rule in its own file):
// - a UI graphic with no canvas above it (canvas_rule.h);
// - a particle system left at the engine's default size and colour, or with no texture to draw (particle_rule.h);
// - a sprite drawn into a box of another shape than its picture's (sprite_box_rule.h);
// - Persian text drawn unshaped: a text component or a text picture (text_direction_check.h);
// - a celebration (win stars, a rainbow, a praise) that is no picture of play (celebration_rule.h).

#include <functional>
#include <string>

#include "engine/content/package.h"
#include "tools/content_check/sprite_box_rule.h"

namespace content_check {

// Calls `fault(jsonPath, what)` for each fault of those rules in the package's file.
void CheckDrawnObjects(const engine::content::LoadedPackage& package, const AssetLookup& findAsset,
                       const std::function<void(const std::string& path, const std::string& what)>& fault);

}  // namespace content_check
