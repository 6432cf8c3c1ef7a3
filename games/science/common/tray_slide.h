#pragma once
// The sliding tray the floating and water labs share: once per frame the tray moves toward its destination by
// 2000 x frame time (local units), and a row that travels with it (optional) toward its own by 20 x frame time
// (world units). When the tray arrives, `arrived` runs and the routine ends; the row stops wherever it is then.
// The routine ends quietly when the tray goes.
#include "engine/game_object.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"
#include "engine/routine.h"

#include <functional>

namespace science {

inline constexpr float kTrayOutX = 256.0f;

engine::Routine SlideTray(engine::Ref<engine::GameObject> tray, engine::Vector3 trayTo,
                          engine::Ref<engine::GameObject> row, engine::Vector3 rowTo, std::function<void()> arrived);

}  // namespace science
