#pragma once
// The driver's checks of the drawn screen (engine/driver/drawn_screen.h): `expect visible`, `expect readable` and
// `check-screen`. Each fault is one line of text; none means the rule holds. The rules (docs/driver.md, "The
// drawn screen"):
//
// Covered: what shows at a pixel covers an object when it belongs to neither the object nor one of its children,
// and was drawn after the object's family (the object and its children; for a family that drew nothing, its
// nearest parent that drew). An object whose family and parents drew nothing (a bare collider) has no place in
// the draw order: only a UI graphic covers it. A particle system's sparks cover nothing.
//
// VisibleFault: the object is active and draws something itself (else, without drawing, its colliders' box);
// at least half of that box's area is on the screen; at the centre of its on-screen part nothing covers it.
//
// ReadableFault: the object has a Text or TextMesh whose glyphs were drawn; their box lies on the screen (to the
// pixel) and no pixel of it is covered; the contrast between the text's colour (its alpha and canvas-group alpha
// laid over the background) and the mean relative luminance of the background (the pixels of the box, grown by
// 2 px, that the text did not draw) is at least 3:1 (WCAG 2 relative luminance and contrast ratio).
//
// ScreenFaults: every active object a child can act on (an interactable Button, Toggle or InputField; an enabled
// 2D collider on an object with a UI pointer or drag handler; each of `touchTargets`), except a list row's
// controls whose centre the list has scrolled out of its viewport (a child scrolls to them): its tap point
// (engine/driver/probes.h) is on the screen, nothing covers it there, a tap there reaches it (the UI raycast's
// handler for a UI element; for one of `touchTargets` that is no engine control, what the program's own touch
// reader takes there when `touchPick` is given; the collider under the main camera's ray otherwise), its touch box
// (the rect of a UI element, else its colliders' box, else what it drew) is at least kMinTouchPixels on its short
// side, and it stands out from what lies around it (SurroundContrastFault). Every picture the program names
// (`pictures`: what a child must look at to play) that draws something on the screen now is whole on the screen,
// uncovered at its centre (WholeFault), and, when it is no control, stands out the same way. Every active text
// (Text, TextMesh) that shows on the screen (some glyph pixel of it is seen), except the caption of a control that cannot be used now and a text in the middle of
// a fade under kReadWhileFadingAlpha (its opacity, colour alpha times canvas-group alpha, changed in the frame just
// drawn: engine/alpha_trail.h), passes ReadableFault. No active, enabled UI graphic lacks a canvas above it (such a
// graphic is drawn nowhere). No text meant to show (at least half opaque, in no fade, not scrolled out of its list,
// a UI Text under a canvas) whose string holds a letter draws no glyph of it (cut away by its box, of no size, every
// line cut). No particle system draws its sparks without a picture (solid squares). A tap on the picture each of
// `touchTargets` shows (its drawn pixel nearest the middle of the box of
// what it and its children draw) reaches it, as one at its tap point must.
//
// SurroundContrastFault: what lies around the object is the mean relative luminance of the pixels 2 px outside the
// rim of what the object and its children show (the neighbours, on the screen, of the pixels they show that show
// something else, other controls and pictures of play and sparks left out), its edge the mean of the pixels 2 px inside that rim. It stands out when its edge reaches
// kMinPlayContrast against what lies around it (an outline), or at least kStandOutShare of the pixels it shows do
// (its face, when a shadow or soft edge melts into the scenery). An object whose family shows nothing, or whose
// drawing has no rim on the screen, passes.
//
// WholeFault: the object's family drew; the box of all it drew (but its sparks, which fly where they will) lies on
// the screen (to half a pixel) and nothing but another control or picture of play covers it at that box's centre.
//
// ReadableFault also needs the text's font size on the screen (DrawnExtent::fontPixels) of at least
// kMinTextPixels.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/driver/drawn_screen.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::driver {

inline constexpr float kMinTouchPixels = 40.0f;
inline constexpr double kMinTextContrast = 3.0;
inline constexpr float kMinTextPixels = 20.0f;
inline constexpr float kReadWhileFadingAlpha = 0.9f;  // a text fading in is read from this opacity on
inline constexpr double kMinPlayContrast = 3.0;
inline constexpr double kStandOutShare = 0.25;

std::string VisibleFault(const GameObject& object, const DrawnScreen& screen);
std::string ReadableFault(const GameObject& object, const DrawnScreen& screen);
// `play`: the controls and pictures of play; what they show around the object is not its scenery.
std::string SurroundContrastFault(const GameObject& object, const DrawnScreen& screen,
                                  const std::vector<const GameObject*>& play);
// `play`: the controls and pictures, which may lie over it (a piece put on its place).
std::string WholeFault(const GameObject& object, const DrawnScreen& screen, const std::vector<const GameObject*>& play);

// The rules a fault breaks, by a short name (the screen watch tells faults apart by object and rule).
inline constexpr const char* kRuleTapPoint = "tap point";      // no tap point on the screen
inline constexpr const char* kRuleCovered = "covered";         // something drawn later over it
inline constexpr const char* kRuleTap = "tap";                 // a tap at its tap point reaches another
inline constexpr const char* kRulePictureTap = "picture tap";  // a tap on a draggable's picture reaches another
inline constexpr const char* kRuleTouchSize = "touch size";    // under kMinTouchPixels on its short side
inline constexpr const char* kRuleStandOut = "stand out";      // SurroundContrastFault
inline constexpr const char* kRuleWhole = "whole";             // a picture of play not whole on the screen
inline constexpr const char* kRuleReadable = "readable";       // ReadableFault
inline constexpr const char* kRuleNoGlyph = "no glyph";        // a text meant to show that draws no letter
inline constexpr const char* kRuleNoCanvas = "no canvas";      // a UI graphic drawn nowhere
inline constexpr const char* kRuleBareSparks = "bare sparks";  // particles drawn without a picture
inline constexpr const char* kRuleBareBackground = "bare background";  // FlatBackgroundFault
inline constexpr const char* kRuleSqueezed = "squeezed";            // SqueezedFault
inline constexpr const char* kRuleBlankControl = "blank control";   // BlankControlFault
inline constexpr const char* kRuleCarried = "carried";              // a held piece that does not stand out
inline constexpr const char* kRuleBareCorner = "bare corner";       // BareCornerFault

// One fault of the drawn screen: the object (nullptr for the screen as a whole, then `path` is the main camera's),
// the rule it breaks and what was found.
struct ScreenFault {
  const GameObject* object = nullptr;
  std::string path;
  const char* rule = "";
  std::string text;
  // Whether its object moves on the screen now (engine/driver/screen_motion.h; the runner sets it).
  bool moving = false;
  // "PATH: text", as check-screen prints it; " (moving)" after it for an object that moves.
  std::string Line() const { return path + ": " + text + (moving ? " (moving)" : ""); }
};

// `touchPick` (may be empty): the object the program's own touch reader takes at a screen point, or nullptr.
using TouchPick = std::function<GameObject*(Vector2 screen)>;
// `isWorld` (may be empty: nothing is): whether an object is part of the world behind play (its backdrop and
// scenery), which the checks do not look at.
using IsWorld = std::function<bool(const GameObject&)>;
// What the program names for the placing rules (engine/driver/placing_rules.h).
struct Placing;
using PlacingHook = std::function<void(Placing& out)>;
PlacingHook RegisteredPlacing();
// What the program names beyond the engine's controls, and what the driver's fingers hold.
struct PlayObjects {
  std::vector<GameObject*> touchTargets;
  TouchPick touchPick;
  std::vector<GameObject*> pictures;
  IsWorld isWorld;
  // The objects a finger holds now (what a drag or a touch-down took): each must stand out at every sample.
  std::vector<GameObject*> held;
  // The places waiting for their pieces and the pieces held in slots (placing_rules.h): the program's registered hook.
  PlacingHook placing = RegisteredPlacing();
};
// Every fault of check-screen: the controls, then the pictures, then the rest in object creation order.
std::vector<ScreenFault> FindScreenFaults(World& world, const DrawnScreen& screen, const PlayObjects& play);
// The same as "PATH: fault" lines.
std::vector<std::string> ScreenFaults(World& world, const DrawnScreen& screen, const PlayObjects& play);

// The box around every draw of the object and its active children but their sparks, or nothing when none drew.
std::optional<ScreenBox> FamilyBox(const GameObject& object, const DrawnScreen& screen);

// The bare background: the pixels that show no draw and the clear colour `rgb` (0xRRGGBB, each channel within
// kBareColourSlack). A fault when more than kMostBareShare of the screen is bare, or when more than half of an
// edge's outermost row or column is (a bar: a backdrop that stops short of that side); "" otherwise. A program
// that cannot tell draws apart (a screenshot read back) answers 0 for every pixel: the colour alone tells. `step`:
// the share is counted over the pixels of a grid that many pixels apart (1: every pixel; the edges are read
// whole), for a watch that looks at many frames.
inline constexpr int kBareColourSlack = 3;
inline constexpr double kMostBareShare = 0.1;
std::string FlatBackgroundFault(const DrawnScreen& screen, std::uint32_t rgb, double mostShare = kMostBareShare,
                                int step = 1);
// The main camera's clear colour as 0xRRGGBB, or nothing without a main camera.
std::optional<std::uint32_t> ClearColour();

// Squeezed: of the object's own draws that are pictures meant to keep their shape (DrawnExtent::ownAspect), the
// one drawn furthest from its own aspect lies within kMostSqueeze of it (the larger aspect over the smaller, less
// one); "" otherwise or when it drew no such picture.
inline constexpr double kMostSqueeze = 0.05;
std::string SqueezedFault(const GameObject& object, const DrawnScreen& screen);

// Blank control: a button or toggle whose family draws on the screen shows a picture or a caption a child can see:
// some text of its family draws a glyph, or in the middle of what it draws (its family's box less a fifth of it on
// each side, where a panel's rim and shade are not) at least kLeastMarkShare of the pixels it shows stand
// kMarkContrast or more from their mean luminance. A family that shows nothing passes (another rule's).
inline constexpr double kMarkContrast = 1.5;
inline constexpr double kLeastMarkShare = 0.02;
std::string BlankControlFault(const GameObject& control, const DrawnScreen& screen);

// Bare corners: no corner square of kBareCornerPixels a side has more than kMostBareCornerShare of its pixels
// bare (no draw, the clear colour `rgb` within kBareColourSlack); "" otherwise.
inline constexpr int kBareCornerPixels = 40;
inline constexpr double kMostBareCornerShare = 0.1;
std::string BareCornerFault(const DrawnScreen& screen, std::uint32_t rgb);

// WCAG 2: the relative luminance of an sRGB colour 0xRRGGBB, and the contrast ratio of two luminances.
double RelativeLuminance(std::uint32_t rgb);
double ContrastRatio(double luminanceA, double luminanceB);

}  // namespace engine::driver
