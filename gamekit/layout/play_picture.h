#pragma once
// PlayPicture: marks a picture a child must look at to play (the shape or letter to find, a cue bubble, a target,
// a card face, the board a word is read from) and what a game celebrates with (its win stars, rainbow, praise). It
// has no fields and no behaviour; while it is active and enabled the driver's check-screen asks that the object and
// its children be drawn whole on the screen, uncovered at their middle, and stand out from what lies around them
// (docs/driver.md, "The drawn screen"). Everything drawn that is not the world is looked at so; the mark is the
// exception route: what it marks is looked at even where it draws a world picture, and what lies under it is play.

#include "engine/behaviour.h"

class PlayPicture : public engine::Behaviour {
  ENGINE_COMPONENT(PlayPicture, engine::Behaviour)
};
