#pragma once
// Where a particle is drawn. The engine keeps how many particles are out (ParticleSystem::particleCount), their
// size and colour (main.startSize, main.startColor), but no position or rotation of each: the backend lays them
// out as a sunflower around the system's origin, particle i at radius 0.5 x size x sqrt(i), turned i golden
// angles. The pattern is steady while the count changes (a new particle takes the next place outwards), packs
// the quads into a round cloud that overlaps a little, and the first particle sits on the origin.

#include "engine/math/vector2.h"

namespace backend {

// The centre of particle `index` (0 first) in the system's local plane, for particles `size` units wide.
engine::Vector2 ParticleSpot(int index, float size);

}  // namespace backend
