#pragma once
// What a child must look at to play now, for the driver's check-screen and screen watch (HostSetup::pictures,
// docs/driver.md "The drawn screen"): each is to be drawn whole on the screen, uncovered at its middle and standing
// out. Every other drawn thing that is not the world (program/world_pictures.h) is looked at so too; these are the
// exception route: looked at even where they draw a world picture, covered by anything but other play, and left out
// of what the others must stand out from. Found by component type:
// - pictures of play: every object with an active PlayPicture (gamekit/layout/play_picture.h), which the packages
//   put on what a game shows to play with and on its celebrations (the praise and badge copies, win stars and
//   rainbows: no game type marks those);
// - hints: a HelpingHand's object; a hand helper's hand (the first child of a Memorize_HandHelper_OnHandler); the
//   tracing games' demonstration hand and the followers that walk a traced stroke (PathObjectMove and its kin);
// - guides: the character a game leads the way with (a tracing controller's, the river's and the dragonfly's
//   camera movers'); the laser ship's body is a PlayPicture of its package, apart from the ship object, whose
//   laser child runs off the screen by design.
// - targets: the build-the-letter games' outline on its board and the parts placed on it (program/placing_of_play.h).
// An object that draws nothing on the screen now (a hidden hand, a closed card, a guide down the way the camera has
// yet to go) is not looked at: the checks pass over it.

#include <vector>

namespace engine {
class GameObject;
}

void PicturesOfPlay(std::vector<engine::GameObject*>& out);
