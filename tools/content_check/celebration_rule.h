#pragma once
// The games celebrate with objects their packages name Praise and Tashvigh (the praise and badge templates), WinStars,
// RainBow and Rainbow; no game type marks them, so each carries a PlayPicture (gamekit/layout/play_picture.h) and the
// driver's screen checks hold it whole on the screen and standing out while it shows (docs/driver.md, "The drawn
// screen"). One without a PlayPicture, in the objects or the templates, is a fault at its JSON path: the checks would
// pass over a win drawn half off the screen.

#include <functional>
#include <string>

#include "tools/content_check/object_trees.h"

namespace content_check {

void CheckCelebrationsArePictures(const TreeObject& object,
                                  const std::function<void(const std::string& path, const std::string& what)>& fault);

}  // namespace content_check
