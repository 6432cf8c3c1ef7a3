#pragma once
// The pieces the tracing packages share: assets, components, references and the letter template: a compound of
// the letter's parts `Way1` (`Way2` for a letter written in two parts), each holding its strokes `Path-<k>-<k+1>`
// read from the letter's glyph (letter_strokes.h), the letter's picture `Content` and `Outline` under the first
// part, a balloon `Badkonak` on every part, a TraceInfos starting at each part's first marker (mode Vertical for two
// parts) and a disableBehaviours listing the compound, the parts and the strokes.
#include <string>
#include <vector>

#include "tools/games_scene/scene_json.h"
#include "tools/tracing_levels/letter_strokes.h"

namespace tracing_levels {

using games_scene::Json;

Json Vec(double x, double y);
// A sprite; its picture is the one the packages' shared table gives its name (hand, balloon, boat, ...), if any.
Json Sprite(const std::string& name, int width, int height);
// The praise badge: a picture drawn 0.01 units wide (the games scale it by 300).
Json Badge();
// The praise badge's template "Tashvigh" (id "tashvigh"), drawing "badge" over the play; a picture of play
// (PlayPicture), so a screen check asks it whole on the screen.
Json BadgeTemplate();
// A sprite whose picture is the generated `art/<key>.png`.
Json Picture(const std::string& name, int width, int height, const std::string& key);
// A clip; its sound is the voice the shared table gives its name (praise-a, wrong, intro-a, ...), if any.
Json Clip(const std::string& name, double length);
// A clip saying the voice `voiceKey` (none for "").
Json VoiceClip(const std::string& name, const std::string& voiceKey);
Json Container(const std::string& name, const std::vector<std::string>& clips);
Json Component(const std::string& type, Json fields = Json::object());
Json PathRef(const std::string& path);
Json PathComponent(const std::string& path, const std::string& type);
// The template `Letter<name>` of the letter named `name` ("Alef" .. "Ye"), template id `id`, and the four sprites it
// draws: "letter-<id>", "outline-<id>", "body-<id>" and "dots-<id>" (the text pictures of its glyph).
Json LetterTemplate(const std::string& name, const std::string& id, double scaleFactor);
std::vector<Json> LetterSprites(const std::string& name, const std::string& id);
// The screens the packages are laid out for: from 4:3 to 20:9.
inline constexpr double kNarrowestAspect = 4.0 / 3.0;
inline constexpr double kWidestAspect = 20.0 / 9.0;
// The largest scale factor up to `maxScale` at which the letter `name`, scaled by the factor x the screen's aspect
// (as the river's controller scales a compound) and standing at (x, 0) under a camera of orthographic size
// `halfHeight` centred on (0, 0), lies whole on every screen from 4:3 to 20:9: its picture, balloon, markers and
// labels, and the demonstration hand on every marker.
double AspectScaledLetterFit(const std::string& name, double x, double halfHeight, double maxScale);
// The pixel size of the letter's glyph picture with the asset step's margin (the letter painting's items keep its
// shape); the sprites above are widened to 320 pixels on a thin letter's short side.
PictureSize LetterSpriteSize(const std::string& name);

// An object at a position with components (and children).
Json Object(const std::string& name, Json position, Json components, Json children = Json::array());
Json SpriteAt(const std::string& name, Json position, const std::string& sprite);
// An animator controller of one state "Idle" with at most one parameter.
Json Controller(const std::string& name, const std::string& parameter, const std::string& type, double length);
// The character of the river and dragonfly games: "Moving", "Dancing", "Jump" (controller "riverCharacter").
Json CharacterMotion();
// The controllers the descent scenes use: riverCharacter, waterMotion, oarMotion, boatMotion, menuMotion.
std::vector<Json> DescentControllers();
// The three inactive water containers beside the screens, each with an animated first child; their sprite "water"
// is kWaterWidth x kWaterHeight pixels (100 a unit).
Json WaterContainers(double screenHeight);
inline constexpr int kWaterWidth = 120;
inline constexpr int kWaterHeight = 160;
// The descent scenes' world: three screens of kScreenHeight stacked down from y 0, the river below them. Every
// backdrop is kBackdropWidth wide, as wide as a 20:9 view at the zoomed-out camera size (4.5) and a little more.
inline constexpr double kScreenHeight = 9.0;
inline constexpr int kBackdropWidth = 2020;  // pixels, 100 a unit
// The sprites the descent's backdrops draw: "screen", "river" and, sized for the river at riverY, "descent" (the
// dusk between the last screen and the river) and "riverbed" (below the river), and the clouds' "sky-cloud".
std::vector<Json> DescentBackdropSprites(double riverY);
// Just below the screens: where the descent's clouds begin when every screen's place may hold a step.
double DescentCloudsTop();
// The river scene at riverY (water between its banks under a sunset), with the dusk above it down from the screens
// (behind the third screen's place, its sky) and the riverbed below it, so the sinking camera never shows the bare
// camera colour, clouds passed on the way down from cloudsTop; the boat "Ghayegh" at boatY with its inactive
// "BoatOar".
Json RiverObjects(double riverY, double boatY, double cloudsTop = DescentCloudsTop());
// The "Oars" object (a world-space canvas, which draws the oars) holding the three oars Paru0..2 at height y,
// under `part`/Oars, reporting to the boat under `part`/River.
Json Oars(const std::string& part, double y);
// The sprites of the river's boat and the oar quiz: "boat" (a rowing boat), "boat-oar" (the oar lying in it once
// brought), "oar" (a quiz oar: a speaker card), "menu" and "listen".
std::vector<Json> QuizSprites();
// "UiMenu" over the oar quiz at height y: its panel (sprite "menu", animator "menuMotion") shows an ear (sprite
// "listen"), the cue to listen to the oars; its sprites are "menu" and "listen".
Json QuizMenu(double y);

// What a tracing controller needs beside it: SShapesManager (with `shapePrefix`), ReferenceTracing, TracingHand (the
// demonstration hand, its picture the child Picture) and TouchHand, as children of the object at path `parent`.
Json TracingControllerObjects(const std::string& shapePrefix, const std::string& parent);

}  // namespace tracing_levels
