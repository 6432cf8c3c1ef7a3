#pragma once
// Where a particle is drawn. The engine keeps how many particles are out (ParticleSystem::particleCount), their
// size, colour and speed (main.startSize, startColor, startSpeed), but no position of each one: the backend
// places them as a spray around the system's origin. Particle i (0 the newest) is taken to be i / count of
// `span` seconds old (span: the time since Play, at most main.startLifetime, so ages spread evenly as steady
// emission gives them) and so startSpeed x age from the origin; its direction is a golden angle (about 137.5
// degrees) times its emission number (the particles emitted at emission.rateOverTime since Play, less i), so a
// particle keeps its direction and moves outwards as newer ones come, and the directions never line up. The
// newest particle sits on the origin.

#include "engine/math/vector2.h"

namespace backend {

// The centre of particle `index` (0 the newest) of `count`, in the system's local plane.
engine::Vector2 ParticleSpot(int index, int count, float speed, float span, long long newestSerial);

}  // namespace backend
