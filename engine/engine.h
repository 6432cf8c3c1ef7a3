#pragma once
// Everything a game component needs from the engine core in one include.

#include "engine/async_operation.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/type_info.h"
#include "engine/world.h"
