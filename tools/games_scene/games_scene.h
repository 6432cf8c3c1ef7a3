#pragma once
// The "Games" scene: the course menu, the terms menu, the level list, the level controller with its panels, the
// loading screen, the in-level interface, the main camera, an event system, the two course components with the
// whole catalogue tree, and the persistent services the scene needs when it is opened on its own (game manager,
// audio manager, event dispatcher, ads wrapper; each on its own object, so that a copy the start scene already
// made keeps its object and the scene's copy removes only its own). docs/games-scene.md describes it.

#include "levels/levels_data.h"
#include "tools/games_scene/scene_json.h"

namespace games_scene {

// The whole scene file, built from the name tables (term, item and level counts, term and course names).
Json GamesScene(const LevelsData& names);

}  // namespace games_scene
