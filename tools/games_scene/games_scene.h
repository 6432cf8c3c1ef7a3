#pragma once
// The "Games" scene: the course menu, the terms menu, the level list, the level controller with its panels, the
// loading screen, the in-level interface, the main camera, an event system, the two course components with the
// whole catalogue tree, and the persistent services the scene needs when it is opened on its own (game manager,
// audio manager, event dispatcher, ads wrapper, download manager; each on its own object, so that a copy the start
// scene already made keeps its object and the scene's copy removes only its own). docs/games-scene.md describes it.

#include <string>
#include <vector>

#include "levels/levels_data.h"
#include "tools/games_scene/scene_json.h"

namespace games_scene {

// The whole scene file, built from the name tables (term, item and level counts, term and course names). Its
// download manager lists `shippedLevels` (the level packages that ship with the app) as its offlineLevels, as the
// start scene's does, so the scene opened on its own records them on a fresh data folder just as the start scene
// would have, and their rows show no download drawer.
Json GamesScene(const LevelsData& names, const std::vector<std::string>& shippedLevels);

// The keys of the offlineLevels of the LevelDownloadManager in a scene file's text (the start scene's), in order;
// false with `error` set when the text is no scene or holds no such manager.
bool ShippedLevels(const std::string& sceneText, std::vector<std::string>& keys, std::string& error);

}  // namespace games_scene
