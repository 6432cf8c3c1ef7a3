#pragma once
// The world behind play, for the driver's screen checks (HostSetup::isWorld, docs/driver.md "The drawn screen"):
// everything else that is drawn is looked at as a picture of play. The world is named in one place, the pictures
// table content/art/pictures.json: a picture whose recipe is a scenery drawing (`{"svg": "scenery/..."}`: the
// backdrops, and the strips, beams, bubbles and glows drawn from the same folder) or a gradient
// (`{"background": ...}`). An object is of the world when the sprite its enabled SpriteRenderer or Image draws is
// made from such a picture (its image file is art/NAME.png). The camera's clear colour is the world too; the checks
// know it themselves.

#include <string>

namespace engine {
class GameObject;
}

// Names CONTENT/art/pictures.json as the world's table, read the first time IsWorldObject asks (none when it is
// missing or unreadable: then only the clear colour is the world).
void LoadWorldPictures(const std::string& contentDir);
bool IsWorldObject(const engine::GameObject& object);
