// Linked so that the type registers with the rest of the scene components (a scene may name it).
#include "gamekit/scene/audio_session_setter.h"
