#pragma once
// Every rendering-data and animation component in one include (docs/rendering.md).

#include "engine/rendering/animated_targets.h"
#include "engine/rendering/animation.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/frame_clock.h"
#include "engine/rendering/gradient.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/text_anchor.h"
#include "engine/rendering/text_mesh.h"
