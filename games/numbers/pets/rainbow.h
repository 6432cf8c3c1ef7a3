#pragma once
// ShowRainbow: the pets games' end rainbow: shown, put at the top centre of the main camera's view (x of the
// viewport point (0.5, 0.5), y of (0.5, 1), z 0) and its particle system (on it or below it, the first one) played.
// A missing rainbow: nothing.
#include "engine/game_object.h"

namespace pets {

void ShowRainbow(engine::GameObject* rainbow);

}  // namespace pets
