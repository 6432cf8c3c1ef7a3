#pragma once
// The pieces the tracing packages share: assets, components, references and the placeholder letter template (a
// compound of one part `Way1` with one right-to-left stroke `Path-1-2` of four markers from (2.25, 0) to
// (-2.25, 0), its picture, the balloon `Badkonak`, the drag anchor `StrokeEnd`, a TraceInfos starting at the first
// marker and a disableBehaviours listing the compound, the part and the stroke).
#include <string>
#include <vector>

#include "tools/games_scene/scene_json.h"

namespace tracing_levels {

using games_scene::Json;

Json Vec(double x, double y);
Json Sprite(const std::string& name, int width, int height);
Json Clip(const std::string& name, double length);
Json Container(const std::string& name, const std::vector<std::string>& clips);
Json Component(const std::string& type, Json fields = Json::object());
Json PathRef(const std::string& path);
Json PathComponent(const std::string& path, const std::string& type);
// The letter template named `letter` with template id `id` (its picture is the sprite "letter-<id>").
Json LetterTemplate(const std::string& letter, const std::string& id, double scaleFactor);

// An object at a position with components (and children).
Json Object(const std::string& name, Json position, Json components, Json children = Json::array());
Json SpriteAt(const std::string& name, Json position, const std::string& sprite);
// An animator controller of one state "Idle" with at most one parameter.
Json Controller(const std::string& name, const std::string& parameter, const std::string& type, double length);
// The character of the river and dragonfly games: "Moving", "Dancing", "Jump" (controller "riverCharacter").
Json CharacterMotion();
// The controllers the descent scenes use: riverCharacter, waterMotion, oarMotion, boatMotion, menuMotion.
std::vector<Json> DescentControllers();
// The three inactive water containers beside the screens, each with an animated first child.
Json WaterContainers(double screenHeight);
// The river backdrop at riverY and the boat "Ghayegh" at boatY with its inactive "BoatOar".
Json RiverObjects(double riverY, double boatY);
// The three oars Paru0..2 at height y, under `part`/Oars, reporting to the boat under `part`/River.
Json Oars(const std::string& part, double y);

// What a tracing controller needs beside it: SShapesManager (with `shapePrefix`), ReferenceTracing, TracingHand (the
// demonstration hand) and TouchHand.
Json TracingControllerObjects(const std::string& shapePrefix);

}  // namespace tracing_levels
