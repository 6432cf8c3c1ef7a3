#pragma once
// CenterPoint: marks the centre of a scene for a game. It has no fields and no behaviour; a game finds the one
// CenterPoint of its scene by type (engine::Object::FindObjectOfType<CenterPoint>()) and reads its position.

#include "engine/behaviour.h"

class CenterPoint : public engine::Behaviour {
  ENGINE_COMPONENT(CenterPoint, engine::Behaviour)
};
