#pragma once
// AudioSessionSetter: a marker the scenes carry where a sound-session setting would go; it does nothing.
//
// No designer fields, no entry points.

#include "engine/behaviour.h"

class AudioSessionSetter : public engine::Behaviour {
  ENGINE_COMPONENT(AudioSessionSetter, engine::Behaviour)
};
