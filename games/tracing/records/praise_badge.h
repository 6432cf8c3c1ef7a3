#pragma once
// The praise badge the tracing games show at their end: made from its template under `parent`, at the main
// camera's top centre (viewport (0.5, 1)) with z 0 and no rotation, at local scale 300 on every axis. With
// `localZeroZ` its local z is set to 0 afterwards too. Nothing is made for an empty template; returns the badge.
#include "engine/fields.h"
#include "engine/game_object.h"

engine::GameObject* ShowPraiseBadge(const engine::Prefab& badge, engine::Transform* parent, bool localZeroZ);
