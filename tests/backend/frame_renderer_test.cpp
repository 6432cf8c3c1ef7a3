// The off-screen frame: what lands on which pixels (the scene: support/frame_test_scene.h).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backend/offscreen_frame.h"
#include "backend/placeholder_colour.h"
#include "engine/engine.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"
#include "support/frame_test_scene.h"

namespace {

using namespace engine;
using frame_test::FrameRendererTest;
using frame_test::Rgba;
using frame_test::Square;

// Two opposite corners of the 200 x 200 frame stand for the whole clear. The pixel words carry
// alpha in their low byte, so the comparison also requires the cleared frame to be fully opaque
// and not just the right blue.
TEST_F(FrameRendererTest, ClearsWithTheFirstCamerasBackgroundMadeOpaque) {
  Render();
  EXPECT_EQ(frame_.PixelAt(0, 0), Rgba({0.0f, 0.0f, 0.4f, 1.0f}));
  EXPECT_EQ(frame_.PixelAt(199, 199), Rgba({0.0f, 0.0f, 0.4f, 1.0f}));
}

// The expected colours come from the same backend functions the renderer's placeholder is compared
// with, so the test holds for whatever colour the name "box" gives. It pins the placing, the
// outline and the tint.
TEST_F(FrameRendererTest, SpriteWithoutPictureIsItsPlaceholderColourTintedWithAnOutline) {
  SpriteRenderer* box = AddSprite("Box", Square("box", 100), {0, 0, 0});  // one unit: pixels 50 .. 150
  box->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  Render();
  const Color fill = backend::PlaceholderColour("box");
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(fill));
  EXPECT_EQ(frame_.PixelAt(60, 140), Rgba(fill));
  // Ten pixels left of the quad, which starts at x 50, so the camera's background must still be
  // there.
  EXPECT_EQ(frame_.PixelAt(40, 100), Rgba({0.0f, 0.0f, 0.4f, 1.0f}));
  EXPECT_EQ(frame_.PixelAt(100, 50), Rgba(backend::OutlineColour(fill)));  // the top edge

  // The tint multiplies channel by channel: a red tint keeps the fill's own red and brings green
  // and blue to 0. The expected value is therefore fill.r alone and not full red.
  box->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba({fill.r, 0.0f, 0.0f, 1.0f}));
}

TEST_F(FrameRendererTest, PivotAndFlipPlaceTheQuad) {
  // Pivot bottom-left at the origin: the quad covers the upper-right quarter of the frame.
  SpriteRenderer* corner = AddSprite("Corner", Square("corner", 50, {0.0f, 0.0f}), {0, 0, 0});
  // The quad is 50 pixels wide and starts at the pivot, pixel (100, 100), so it runs to x 150 and
  // up to y 50. Pixel (125, 75) is its middle, and (75, 125) is the same point mirrored through
  // the pivot.
  Render();
  const std::uint32_t fill = Rgba(backend::PlaceholderColour("corner"));
  const std::uint32_t background = Rgba({0.0f, 0.0f, 0.4f, 1.0f});
  EXPECT_EQ(frame_.PixelAt(125, 75), fill);
  EXPECT_EQ(frame_.PixelAt(75, 125), background);
  // Flipped on both axes the picture mirrors about the pivot: the lower-left quarter.
  corner->SetFlipX(true);
  // Both flips are needed to swap the two probes: with only one, the quad would lie in the
  // upper-left or lower-right part, and neither probe would show the fill.
  corner->SetFlipY(true);
  Render();
  EXPECT_EQ(frame_.PixelAt(125, 75), background);
  EXPECT_EQ(frame_.PixelAt(75, 125), fill);
}

// Two squares of one size at one place and depth, so only the layer name and the order can decide
// which colour the centre shows. Every case sets all four values, so none depends on the case
// before it.
TEST_F(FrameRendererTest, SortingLayerOrderThenSortingOrderDecideWhatIsOnTop) {
  struct Case {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;
  };
  // The orders are chosen to pull against the layers: in the second case 50 on "Default" must
  // still lose to 0 on "Foreground", and in the third 9 on "Background" to -9 on "Default". A
  // comparison that looked at the order first would fail both.
  const Case cases[] = {
      {"HigherOrderOnTop", "Default", 2, "Default", 1, true},
      {"LaterLayerBeatsHigherOrder", "Default", 50, "Foreground", 0, false},
      {"BackgroundBelowDefault", "Background", 9, "Default", -9, false},
      {"UnknownLayerSortsAsDefault", "No Such Layer", 1, "Default", 0, true},
      {"TappedLetterLayerAboveDefault", "Letter 6", 0, "Default", 100, true},
  };
  SpriteRenderer* a = AddSprite("A", Square("a", 100), {0, 0, 0});
  SpriteRenderer* b = AddSprite("B", Square("b", 100), {0, 0, 0});
  for (const Case& c : cases) {
    a->SetSortingLayerName(c.layerA);
    a->SetSortingOrder(c.orderA);
    b->SetSortingLayerName(c.layerB);
    b->SetSortingOrder(c.orderB);
    Render();
    EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(backend::PlaceholderColour(c.aOnTop ? "a" : "b"))) << c.name;
  }
}

// The near square is made first, so drawing in creation order would leave the far one on top. Only
// sorting by distance, with z -1 nearer to the camera than z 5, gives the expected colour.
TEST_F(FrameRendererTest, EqualSortingDrawsTheFartherRendererFirst) {
  AddSprite("Near", Square("near", 100), {0, 0, -1});
  AddSprite("Far", Square("far", 100), {0, 0, 5});
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(backend::PlaceholderColour("near")));
}

// Three separate reasons not to draw, tried one at a time. Each is undone before the next is set,
// so a background pixel can come only from the reason under test.
TEST_F(FrameRendererTest, DisabledInactiveAndCulledRenderersAreNotDrawn) {
  const std::uint32_t background = Rgba({0.0f, 0.0f, 0.4f, 1.0f});
  SpriteRenderer* box = AddSprite("Box", Square("box", 100), {0, 0, 0});
  box->SetEnabled(false);
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), background);
  box->SetEnabled(true);
  box->gameObject().SetActive(false);
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), background);
  box->gameObject().SetActive(true);
  box->gameObject().SetLayer(5);
  // The mask has every bit set but bit 5, the layer the box has just been moved to; the camera
  // still draws all other layers.
  camera_->SetCullingMask(~(1 << 5));
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), background);
}

// Three nested areas tell the layers apart: the green image covers pixels 80 .. 120, the red one
// 60 .. 140 and the sprite the whole frame. So x 70 lies on red but beside green, and (20, 20)
// lies on the sprite alone.
TEST_F(FrameRendererTest, OverlayCanvasesDrawOverTheWorldInSortingOrder) {
  AddSprite("Box", Square("box", 200), {0, 0, 0});
  Canvas* lower = AddOverlayCanvas(0);
  Canvas* upper = AddOverlayCanvas(1);
  // Made first but sorted higher: drawn last.
  AddImage(*upper, {100, 100}, {40, 40}, {0.0f, 1.0f, 0.0f, 1.0f});
  AddImage(*lower, {100, 100}, {80, 80}, {1.0f, 0.0f, 0.0f, 1.0f});
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba({0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(frame_.PixelAt(70, 100), Rgba({1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(frame_.PixelAt(20, 20), Rgba(backend::PlaceholderColour("box")));
}

TEST_F(FrameRendererTest, ChildGraphicsDrawOverTheirParentsAndCanvasGroupsFade) {
  Canvas* canvas = AddOverlayCanvas(0);
  Image* parent = AddImage(*canvas, {100, 100}, {100, 100}, {1.0f, 0.0f, 0.0f, 1.0f});
  Image* child = AddImage(*canvas, {100, 100}, {20, 20}, {1.0f, 1.0f, 1.0f, 1.0f});
  // The child was made directly under the canvas. Passing true keeps it where it stands on the
  // screen while its parent changes, so it still covers the centre pixel.
  child->transform().SetParent(&parent->transform(), true);
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba({1.0f, 1.0f, 1.0f, 1.0f}));
  // The group sits on the child and not on the canvas, so alpha 0 hides the white square alone and
  // the parent's red must come back at full strength.
  child->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba({1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(FrameRendererTest, HorizontalAndVerticalFillsCoverTheirPart) {
  Canvas* canvas = AddOverlayCanvas(0);
  Image* bar = AddImage(*canvas, {100, 100}, {100, 100}, {1.0f, 1.0f, 0.0f, 1.0f});  // pixels 50 .. 150
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  // Half of the 100-pixel bar is 50 pixels, so with the starting origin on the left the fill
  // covers x 50 .. 100: 60 is inside it and 140 outside.
  bar->SetFillAmount(0.5f);
  Render();
  const std::uint32_t yellow = Rgba({1.0f, 1.0f, 0.0f, 1.0f});
  const std::uint32_t background = Rgba({0.0f, 0.0f, 0.4f, 1.0f});
  EXPECT_EQ(frame_.PixelAt(60, 100), yellow);
  EXPECT_EQ(frame_.PixelAt(140, 100), background);
  // The amount of one half carries over from the horizontal part. From the top it now covers rows
  // 50 .. 100, so row 60 is filled and row 140 is not.
  bar->SetFillMethod(Image::FillMethod::Vertical);
  bar->SetFillOrigin(1);  // from the top
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 60), yellow);
  EXPECT_EQ(frame_.PixelAt(100, 140), background);
  // An amount of 0 must draw nothing at all, so the pixel that was filled a moment ago shows the
  // background again.
  bar->SetFillAmount(0.0f);
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 60), background);
}

TEST_F(FrameRendererTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    int filledX, filledY, emptyX, emptyY;  // frame pixels (y down) of the 100 x 100 rect at pixels 50 .. 150
  };
  using M = Image::FillMethod;
  // The origin's meaning depends on the method. For a full turn the sweep is about the centre, 0
  // starting at the bottom and 2 at the top. A half turn is about the middle of a side, 0 the
  // bottom and 1 the left. The quarter turn with origin 0 is about the bottom-left corner: there
  // pixel (70, 70) lies 20 right and 80 up, above the diagonal, and (130, 130) lies 80 right and
  // 20 up, below it.
  const Case cases[] = {
      {"FullTurnFromBottomClockwiseQuarterIsLowerLeft", M::Radial360, 0, true, 0.25f, 75, 125, 125, 125},
      {"FullTurnFromBottomAnticlockwiseQuarterIsLowerRight", M::Radial360, 0, false, 0.25f, 125, 125, 75, 125},
      {"FullTurnFromTopClockwiseQuarterIsUpperRight", M::Radial360, 2, true, 0.25f, 125, 75, 75, 75},
      {"HalfTurnFromBottomClockwiseHalfIsTheLeft", M::Radial180, 0, true, 0.5f, 75, 100, 125, 100},
      {"HalfTurnFromLeftClockwiseHalfIsTheTop", M::Radial180, 1, true, 0.5f, 100, 75, 100, 125},
      {"QuarterTurnFromBottomLeftClockwiseHalfIsAboveTheDiagonal", M::Radial90, 0, true, 0.5f, 70, 70, 130, 130},
      {"QuarterTurnFromBottomLeftAnticlockwiseHalfIsBelowIt", M::Radial90, 0, false, 0.5f, 130, 130, 70, 70},
  };
  Canvas* canvas = AddOverlayCanvas(0);
  Image* dial = AddImage(*canvas, {100, 100}, {100, 100}, {1.0f, 1.0f, 0.0f, 1.0f});
  dial->SetType(Image::Type::Filled);
  const std::uint32_t yellow = Rgba({1.0f, 1.0f, 0.0f, 1.0f});
  const std::uint32_t background = Rgba({0.0f, 0.0f, 0.4f, 1.0f});
  // One image serves all cases, so each sets the method, origin, direction and amount anew; the
  // amount in particular was left at 1 by the case before.
  for (const Case& c : cases) {
    dial->SetFillMethod(c.method);
    dial->SetFillOrigin(c.origin);
    dial->SetFillClockwise(c.clockwise);
    dial->SetFillAmount(c.amount);
    Render();
    EXPECT_EQ(frame_.PixelAt(c.filledX, c.filledY), yellow) << c.name;
    EXPECT_EQ(frame_.PixelAt(c.emptyX, c.emptyY), background) << c.name;
    // At the full amount the pixel that was empty must be filled. This shows that it lies within
    // the image and was empty because of the sweep, not because the probe missed the rectangle.
    dial->SetFillAmount(1.0f);
    Render();
    EXPECT_EQ(frame_.PixelAt(c.emptyX, c.emptyY), yellow) << c.name << " (full)";
  }
}

// A camera's canvases take their place among its sprites by sorting layer, order and distance; overlays stay
// over every camera.
TEST_F(FrameRendererTest, CanvasesSortAmongTheirCamerasSprites) {
  // The values are used as indices into the canvases array below, so the two must keep the same
  // order: World 0, Camera 1, Overlay 2.
  enum class Mode { World, Camera, Overlay };
  struct Case {
    const char* name;
    Mode mode;
    const char* canvasLayer;
    int canvasOrder;
    float canvasZ;  // world-space canvases only
    const char* spriteLayer;
    int spriteOrder;
    bool canvasOnTop;
  };
  // The equal-sorting rows show that distance is looked at only after layer and order, and that a
  // canvas at the sprite's own distance goes over it. The overlay row gives the canvas the worse
  // layer and order, -100 on "Background" against 100 on "Foreground", and it must still be on
  // top.
  const Case cases[] = {
      {"WorldSpriteHigherOrderOnTop", Mode::World, "Default", 0, 0, "Default", 8, false},
      {"WorldCanvasHigherOrderOnTop", Mode::World, "Default", 1, 0, "Default", 0, true},
      {"WorldEqualSortingCanvasOverSprite", Mode::World, "Default", 0, 0, "Default", 0, true},
      {"WorldFartherCanvasUnderSprite", Mode::World, "Default", 0, 5, "Default", 0, false},
      {"WorldNearerCanvasOverSprite", Mode::World, "Default", 0, -5, "Default", 0, true},
      {"WorldLayerBeatsOrder", Mode::World, "Background", 50, 0, "Default", -50, false},
      {"WorldUnknownLayerIsDefault", Mode::World, "No Such Layer", 1, 0, "Default", 0, true},
      {"CameraCanvasOnItsPlaneIsFartherThanSprites", Mode::Camera, "Default", 0, 0, "Default", 0, false},
      {"CameraCanvasHigherOrderOnTop", Mode::Camera, "Default", 1, 0, "Default", 0, true},
      {"CameraCanvasLaterLayerOnTop", Mode::Camera, "Foreground", -9, 0, "Default", 9, true},
      {"OverlayOverEverySprite", Mode::Overlay, "Background", -100, 0, "Foreground", 100, true},
  };
  SpriteRenderer* sprite = AddSprite("Box", Square("box", 100), {0, 0, 0});
  Canvas* world = AddOverlayCanvas(0);
  world->SetRenderMode(RenderMode::WorldSpace);
  auto* worldRect = static_cast<RectTransform*>(&world->transform());
  // Scaled by 0.01, 200 canvas units are 2 world units, which at 100 pixels a unit is the frame's
  // 200 pixels.
  worldRect->SetSizeDelta({200, 200});  // the whole view, one canvas unit a pixel
  worldRect->SetLocalScale({0.01f, 0.01f, 0.01f});
  Canvas* camera = AddOverlayCanvas(0);
  camera->SetRenderMode(RenderMode::ScreenSpaceCamera);
  camera->SetWorldCamera(camera_);
  Canvas* overlay = AddOverlayCanvas(0);
  Canvas* canvases[] = {world, camera, overlay};
  for (Canvas* canvas : canvases) AddImage(*canvas, {100, 100}, {40, 40}, {0.0f, 1.0f, 0.0f, 1.0f});
  for (const Case& c : cases) {
    // All three are switched off before the case's own is switched on, otherwise the overlay's
    // green would cover the centre in every case.
    for (Canvas* canvas : canvases) canvas->gameObject().SetActive(false);
    Canvas* canvas = canvases[static_cast<int>(c.mode)];
    canvas->gameObject().SetActive(true);
    canvas->SetSortingLayerName(c.canvasLayer);
    canvas->SetSortingOrder(c.canvasOrder);
    // Only the world-space canvas has its depth set here; the camera canvas stands on its own
    // plane, and the overlay takes no part in sorting by distance.
    if (c.mode == Mode::World) world->transform().SetPosition({0, 0, c.canvasZ});
    sprite->SetSortingLayerName(c.spriteLayer);
    sprite->SetSortingOrder(c.spriteOrder);
    Render();
    EXPECT_EQ(frame_.PixelAt(100, 100),
              c.canvasOnTop ? Rgba({0.0f, 1.0f, 0.0f, 1.0f}) : Rgba(backend::PlaceholderColour("box")))
        << c.name;
    // The sprite spans x 50 .. 150 and the image x 80 .. 120, so x 60 shows the sprite in every
    // case. This proves the sprite was drawn even when the canvas hides it at the centre.
    EXPECT_EQ(frame_.PixelAt(60, 100), Rgba(backend::PlaceholderColour("box"))) << c.name;  // beside the image
  }
}

// A translucent rectangle over a part of one known colour is filled with the blended colour at once; its pixels
// must be those that blending each pixel gives, and whatever else lies under it must still show through.
TEST_F(FrameRendererTest, TranslucentRectanglesBlendAsEveryPixelWouldWhateverLiesUnder) {
  // The order of adding is the order of drawing: the panel, then the diamond, then the translucent
  // glass over both. The glass has to come last to blend with what the other two leave.
  Canvas* canvas = AddOverlayCanvas(0);
  Image* panel = AddImage(*canvas, {100, 100}, {120, 120}, {0.2f, 0.6f, 0.3f, 1.0f});  // pixels 40 .. 160
  Image* diamond = AddImage(*canvas, {140, 100}, {16, 16}, {0.9f, 0.1f, 0.7f, 1.0f});  // turned: not a box
  // Turned by 45 degrees the 16-pixel square reaches about 11 pixels each way from (140, 100). It
  // stays well inside the glass and far from the probe at (70, 70).
  diamond->transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 45.0f));
  AddImage(*canvas, {100, 100}, {100, 100}, {1.0f, 0.8f, 0.2f, 0.45f});  // the glass, pixels 50 .. 150
  struct Case {
    const char* name;
    bool panel, diamond;
  };
  // With the diamond shown, the area under the glass is not of one colour; without it, it is.
  // Running both over the panel and over the bare background lets the same probe be compared
  // between the two situations.
  const Case cases[] = {{"OverPanelAndDiamond", true, true},
                        {"OverPanelAlone", true, false},
                        {"OverClearAndDiamond", false, true},
                        {"OverClearAlone", false, false}};
  std::uint32_t blended[2][2] = {};  // [panel][diamond] at pixel (70, 70); the diamond at (140, 100)
  std::uint32_t onDiamond[2] = {};
  for (const Case& c : cases) {
    panel->SetEnabled(c.panel);
    diamond->SetEnabled(c.diamond);
    Render();
    // The flags index the arrays as 0 and 1, so blended[1][0] is the panel without the diamond.
    blended[c.panel][c.diamond] = frame_.PixelAt(70, 70);
    if (c.diamond) {
      onDiamond[c.panel] = frame_.PixelAt(140, 100);
    } else {
      // Without the diamond the same colour lies under both probes, so the glass must give the
      // same result at each.
      EXPECT_EQ(frame_.PixelAt(140, 100), frame_.PixelAt(70, 70)) << c.name;
    }
  }
  for (int under = 0; under < 2; ++under) {
    // Pixel (70, 70) has the same colour under it with or without the diamond elsewhere. A
    // difference here would mean that filling at once rounds otherwise than blending pixel by
    // pixel.
    EXPECT_EQ(blended[under][0], blended[under][1]) << "the same blend, known colour or not; panel " << under;
    EXPECT_NE(onDiamond[under], blended[under][1]) << "the diamond shows through; panel " << under;
  }
  // These two guard against a result that agrees for the wrong reason: the first fails if the
  // glass hides what is under it, the second if the glass is not drawn at all.
  EXPECT_NE(blended[0][0], blended[1][0]);
  EXPECT_NE(blended[1][0], Rgba({0.2f, 0.6f, 0.3f, 1.0f}));
}

// The line runs from x -1 to 1, pixels 0 .. 200, and a width of 0.2 units makes it cover rows 90
// .. 110. Row 92 near the end is therefore still on the line and row 80 is not.
TEST_F(FrameRendererTest, LineRendererDrawsItsWidthInItsGradient) {
  GameObject* go = GameObject::Create("Line");
  LineRenderer* line = go->AddComponent<LineRenderer>();
  const Vector3 points[] = {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
  line->SetPositions(points);
  line->SetStartWidth(0.2f);
  line->SetEndWidth(0.2f);
  // The first list holds the colour keys and the second the alpha keys, each with its place along
  // the line from 0 to 1. Alpha is 1 at both ends, so the background does not mix into the
  // colours.
  line->SetColorGradient(Gradient({{{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f}, {{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f}},
                                  {{1.0f, 0.0f}, {1.0f, 1.0f}}));
  Render();
  // Red at the start, blue at the end, 20 pixels thick about the middle row.
  const std::uint32_t start = frame_.PixelAt(10, 100);
  const std::uint32_t end = frame_.PixelAt(190, 92);
  // Pixel words are red, green, blue, alpha from the top byte down, so >> 24 is red and >> 8 is
  // blue. The probe at x 10 is about a twentieth of the way along and already slightly mixed, so
  // the channels are compared with each other and not with an exact colour.
  EXPECT_GT(start >> 24, (start >> 8) & 0xffu);
  EXPECT_GT((end >> 8) & 0xffu, end >> 24);
  EXPECT_EQ(frame_.PixelAt(100, 80), Rgba({0.0f, 0.0f, 0.4f, 1.0f}));
}

TEST_F(FrameRendererTest, SavedPngReadsBackWithTheSamePixels) {
  Canvas* canvas = AddOverlayCanvas(0);
  // Canvas positions count y upwards while frame rows count down: y 150 is row 200 - 150 = 50, so
  // the image is centred on pixel (50, 50). A file saved upside down would show the background
  // there.
  AddImage(*canvas, {50, 150}, {20, 20}, {1.0f, 0.5f, 0.0f, 1.0f});  // top-left area
  Render();
  const std::string file = ::testing::TempDir() + "frame_renderer_test.png";
  std::string error;
  ASSERT_TRUE(frame_.SavePng(file, &error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks its own pixel format for the file. Converting to RGBA32 guarantees four bytes
  // a pixel in the order red, green, blue, alpha, which the indexing by 4 and the shifts below
  // rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + 50 * rgba->pitch + 50 * 4;
  EXPECT_EQ((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3],
            frame_.PixelAt(50, 50));
  // The comparison above would also pass if both the frame and the file were blank; this one ties
  // the pixel to the image's colour.
  EXPECT_EQ(frame_.PixelAt(50, 50), Rgba({1.0f, 0.5f, 0.0f, 1.0f}));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::remove(file.c_str());

  // A save into a folder that does not exist must return false and fill in the message, not fail
  // silently.
  EXPECT_FALSE(frame_.SavePng("/nonexistent-folder/x.png", &error));
  EXPECT_NE(error.find("cannot write the PNG file"), std::string::npos) << error;
}

// A large picture of one colour, written for the test, drawn turned (the triangle path) at several places and
// scales: every frame draws, and where the picture covers the centre the centre shows it.
TEST_F(FrameRendererTest, LargePicturesDrawTurnedWhereverTheyStand) {
  struct Case {
    int width, height;
    bool alpha;
    float degrees, scale;
    Vector3 position;
    bool coversCentre;
  };
  // The cases mix pictures with and without alpha, small and large scales, and places off the
  // centre. In the fourth, with 100 picture pixels to a unit, the frame's centre seen from the
  // picture is (-7.3, 3.1); turned back by 45 degrees that is about (-3.0, 7.4), beyond the half
  // height of 4.5, so the background is expected.
  const Case cases[] = {
      {1024, 900, false, 30.0f, 1.0f, {0, 0, 0}, true},    {1024, 900, true, 30.0f, 1.0f, {0, 0, 0}, true},
      {1024, 900, true, 10.0f, 0.1f, {0, 0, 0}, true},     {1024, 900, true, 45.0f, 1.0f, {7.3f, -3.1f, 0}, false},
      {1024, 900, false, 80.0f, 40.0f, {0, 0, 0}, true},   {2048, 2048, true, 5.0f, 3.0f, {-2.5f, 1.5f, 0}, true},
      {600, 600, true, 30.0f, 1.0f, {0, 0, 0}, true},
  };
  const std::string file = ::testing::TempDir() + "frame_renderer_test-large.png";
  for (const Case& c : cases) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, c.width, c.height, c.alpha ? 32 : 24, c.alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    // The fill is opaque in both formats, so the expected pixel is exactly green 200 of 255 with
    // no blending.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 200, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "large";
    sprite->width = static_cast<float>(c.width);
    sprite->height = static_cast<float>(c.height);
    sprite->image = file;
    // Every case writes its picture under the same file name, so a frame that kept pictures from
    // an earlier case could draw that case's size or format.
    backend::OffscreenFrame frame{""};  // a frame of its own: the picture loads afresh
    SpriteRenderer* large = AddSprite("Large", sprite, c.position);
    large->transform().SetEulerAngles({0, 0, c.degrees});
    large->transform().SetLocalScale({c.scale, c.scale, 1});
    std::string error;
    ASSERT_TRUE(frame.Render(&error)) << error;
    EXPECT_EQ(frame.PixelAt(100, 100),
              c.coversCentre ? Rgba({0.0f, 200.0f / 255.0f, 0.0f, 1.0f}) : Rgba({0.0f, 0.0f, 0.4f, 1.0f}))
        << c.width << "x" << c.height << " at " << c.degrees << " degrees, scale " << c.scale;
    // Removed at once, so the next case's frame holds only its own sprite; a large one left behind
    // could cover the centre where the background is expected.
    Object::DestroyImmediate(&large->gameObject());
  }
  std::remove(file.c_str());
}

// Stretched pictures are scaled once and kept at their drawn size, their opaque middle tinted once; the frames
// drawn from what is kept must hold the pixels of the first frame, which SDL drew from the picture itself.
TEST_F(FrameRendererTest, KeptStretchedPicturesDrawTheFirstFramesPixels) {
  // A 32 x 32 picture in a gradient: a clear outer ring, a translucent one, an opaque middle.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The distance to the nearest edge, 0 on the outermost pixels. Ring 0 is clear, rings 1 and
      // 2 are half transparent, and from 3 inwards the picture is opaque, which leaves a middle of
      // 26 x 26 pixels.
      const int ring = std::min(std::min(x, y), std::min(31 - x, 31 - y));
      const Uint8 alpha = ring == 0 ? 0 : ring < 3 ? 128 : 255;
      auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      // A gradient in both directions makes nearly every pixel differ from its neighbours, so a
      // kept copy that is shifted or scaled differently shows up. The largest value is 31 * 8 =
      // 248, so nothing wraps round in a byte.
      p[0] = static_cast<std::uint8_t>(x * 8);
      p[1] = static_cast<std::uint8_t>(255 - y * 8);
      p[2] = static_cast<std::uint8_t>((x + y) * 4);
      p[3] = alpha;
    }
  }
  const std::string file = ::testing::TempDir() + "frame_renderer_test-stretched.png";
  ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  const SpriteRef sprite = frame_test::PictureSprite("stretched", file, 32.0f, 32.0f);
  Canvas* canvas = AddOverlayCanvas(0);
  // The images overlap on purpose: soft edges and the translucent picture must blend with what is
  // already drawn. The last one is centred on pixel (190, 190) and reaches past the right and
  // bottom edges, so a clipped copy is compared too.
  AddImage(*canvas, {60, 60}, {20, 20}, {0.9f, 0.2f, 0.1f, 1.0f});  // something under the pictures
  AddImage(*canvas, {100, 100}, {170, 150}, {0.95f, 0.85f, 0.6f, 1.0f})->SetSprite(sprite);  // tinted, opaque
  AddImage(*canvas, {70, 140}, {90, 70}, {1.0f, 1.0f, 1.0f, 1.0f})->SetSprite(sprite);       // untinted
  AddImage(*canvas, {150, 60}, {80, 110}, {0.5f, 0.9f, 1.0f, 0.6f})->SetSprite(sprite);      // translucent
  AddImage(*canvas, {190, 10}, {120, 90}, {0.8f, 0.8f, 1.0f, 1.0f})->SetSprite(sprite);      // across the corner
  // The pixels are collected row by row, so entry i is pixel (i % 200, i / 200), as the failure
  // message below works it out again.
  const auto pixels = [&] {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) all.push_back(frame_.PixelAt(x, y));
    }
    return all;
  };
  Render();
  const std::vector<std::uint32_t> first = pixels();
  // The first frame is the reference, and three more follow because a kept copy can come into use
  // only after a picture has been drawn before. Reporting stops after three wrong pixels a frame,
  // to keep a general failure readable.
  for (int frame = 2; frame <= 4; ++frame) {
    Render();
    const std::vector<std::uint32_t> now = pixels();
    int wrong = 0;
    for (std::size_t i = 0; i < now.size() && wrong < 3; ++i) {
      if (now[i] == first[i]) continue;
      ++wrong;
      ADD_FAILURE() << "frame " << frame << ", pixel " << i % 200 << "," << i / 200 << ": " << std::hex << now[i]
                    << " where the first frame had " << first[i];
    }
  }
  std::remove(file.c_str());
}

// A sliced panel: a 24 x 24 picture whose 6-pixel corners are red, green, blue and yellow, its top and bottom
// edges magenta, its sides cyan and its middle white, with a border of 6 on each side. Drawn sliced its corners
// keep their 6 pixels whatever the box; in a box smaller than two borders all four shrink alike; without its
// middle the panel shows what lies under it there.
TEST_F(FrameRendererTest, SlicedImagesKeepTheirCornersWholeAndStretchTheRest) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      // Columns and rows 0 .. 5 are the first border, 6 .. 17 the middle and 18 .. 23 the last
      // border, matching the sprite's border of 6.
      const int column = x < 6 ? 0 : x < 18 ? 1 : 2, row = y < 6 ? 0 : y < 18 ? 1 : 2;  // rows top down
      static const Uint8 kCells[3][3][3] = {{{255, 0, 0}, {255, 0, 255}, {0, 255, 0}},
                                            {{0, 255, 255}, {255, 255, 255}, {0, 255, 255}},
                                            {{0, 0, 255}, {255, 0, 255}, {255, 255, 0}}};
      auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      // Only the three colour bytes come from the table; the alpha byte is set on the next line,
      // since a new surface starts out clear.
      std::memcpy(p, kCells[row][column], 3);
      p[3] = 255;
    }
  }
  const std::string file = ::testing::TempDir() + "frame_renderer_test-sliced.png";
  ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "sliced";
  sprite->width = 24;
  sprite->height = 24;
  sprite->image = file;
  sprite->border = {6, 6, 6, 6};
  Canvas* canvas = AddOverlayCanvas(0);
  Image* wide = AddImage(*canvas, {100, 150}, {120, 60}, Color::white);  // pixels 40 .. 160 across, 20 .. 80 down
  // Two borders need 12 pixels and the box is 6 wide, so the borders shrink by half to 3 pixels,
  // in height as well, although 20 pixels would have room for both.
  Image* small = AddImage(*canvas, {30, 30}, {6, 20}, Color::white);    // pixels 27 .. 33 across, 160 .. 180 down
  Image* hollow = AddImage(*canvas, {130, 60}, {60, 60}, Color::white);  // pixels 100 .. 160 across, 110 .. 170
  for (Image* image : {wide, small, hollow}) {
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
  }
  hollow->SetFillCenter(false);
  Render();
  const std::uint32_t red = Rgba({1, 0, 0, 1}), green = Rgba({0, 1, 0, 1}), blue = Rgba({0, 0, 1, 1});
  const std::uint32_t yellow = Rgba({1, 1, 0, 1}), magenta = Rgba({1, 0, 1, 1}), cyan = Rgba({0, 1, 1, 1});
  const std::uint32_t white = Rgba({1, 1, 1, 1}), background = Rgba({0.0f, 0.0f, 0.4f, 1.0f});
  struct Probe {
    int x, y;
    std::uint32_t colour;
    const char* what;
  };
  // The probes stand just either side of the joins. On the wide panel the top-left corner ends at
  // x 46 and row 26, so x 47 is already the top edge and row 27 the side. On the small one the
  // shrunk corner covers rows 160 .. 163; had only its width shrunk, the corner would reach row
  // 166 and (28, 165) would be red instead of cyan.
  const Probe probes[] = {
      {42, 22, red, "the wide panel's top-left corner"},      {157, 22, green, "its top-right corner"},
      {42, 77, blue, "its bottom-left corner"},               {157, 77, yellow, "its bottom-right corner"},
      {47, 22, magenta, "its top edge, just past the corner"}, {152, 77, magenta, "its bottom edge"},
      {42, 27, cyan, "its left side, just below the corner"}, {157, 72, cyan, "its right side"},
      {100, 50, white, "its middle"},                         {28, 161, red, "the small panel's corner, shrunk"},
      {32, 179, yellow, "its opposite corner"},               {28, 165, cyan, "its side, past the corner shrunk alike both ways"},
      {130, 140, background, "the hollow panel's middle"},    {103, 140, cyan, "its left side"},
      {130, 113, magenta, "its top edge"}};
  for (const Probe& p : probes) {
    EXPECT_EQ(frame_.PixelAt(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
  }
  std::remove(file.c_str());
}

// A mask's padding moves its window's sides in: a child filling the masked rect shows only inside the padded
// window, the parent's own image round it.
TEST_F(FrameRendererTest, AMasksPaddingCutsItsChildrenInsideItsRect) {
  Canvas* canvas = AddOverlayCanvas(0);
  Image* list = AddImage(*canvas, {100, 100}, {100, 100}, {0, 1, 0, 1});  // pixels 50 .. 150 each way
  // Left 10 moves the window from x 50 to 60, and right 0 leaves it at 150. Top 5 and bottom 20
  // give rows 55 and 130. With top and bottom mixed up the window would be rows 70 .. 145, and the
  // probes at rows 57 and 140 would both fail.
  list->gameObject().AddComponent<RectMask2D>()->SetPadding({10, 20, 0, 5});  // left, bottom, right, top
  Image* row = AddImage(*canvas, {100, 100}, {100, 100}, {1, 0, 0, 1});
  // The red image becomes a child of the masked one, so the mask cuts it. The mask does not cut
  // the image on its own object, which is why green shows in the padded strips.
  row->rectTransform().SetParent(&list->rectTransform(), true);
  Render();
  const std::uint32_t green = Rgba({0, 1, 0, 1}), red = Rgba({1, 0, 0, 1});
  struct Probe {
    int x, y;
    std::uint32_t colour;
  };
  // Frame rows run top down: the padded window spans x 60 .. 150 and y 55 .. 130.
  for (const Probe& p : {Probe{55, 100, green}, Probe{62, 100, red}, Probe{148, 100, red}, Probe{100, 52, green},
                         Probe{100, 57, red}, Probe{100, 128, red}, Probe{100, 140, green}}) {
    EXPECT_EQ(frame_.PixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

// A faded card over a part of one known colour is filled where its rows are one colour and blended only around
// that: the pixels are those SDL's own copy of the whole card gives, at its size and scaled, tinted or not, in the
// first frames (scaled afresh) and later ones (a kept scaled copy).
TEST_F(FrameRendererTest, FadedCardsOverOneColourDrawTheRenderersOwnCopy) {
  const std::string file = frame_test::WriteCard("frame_renderer_test-card.png");
  const SpriteRef sprite = frame_test::PictureSprite("card", file, 40.0f, 40.0f);
  const Color under{0.3f, 0.5f, 0.7f, 1.0f};
  Canvas* canvas = AddOverlayCanvas(0);
  AddImage(*canvas, {100, 100}, {200, 200}, under);  // one known colour under the cards
  Image* card = AddImage(*canvas, {100, 100}, {40, 40}, {1, 1, 1, 1});
  card->SetSprite(sprite);
  card->gameObject().AddComponent<CanvasGroup>();
  struct Case {
    const char* name;
    Vector2 size;  // even, so the box is whole pixels about the centre
    Color colour;
    float groupAlpha;
  };
  // The sizes cover the picture's own 40 x 40, growing, shrinking and stretching unevenly. The
  // fade comes from the image's colour, from the group, or from both together, as in the third
  // case: 0.8 x 0.9 = 0.72.
  const Case cases[] = {
      {"at its size, faded", {40, 40}, {1, 1, 1, 1}, 0.6f},
      {"grown, faded by its group", {130, 96}, {1, 1, 1, 1}, 0.45f},
      {"shrunk, tinted and faded", {26, 30}, {0.9f, 0.7f, 1.0f, 0.8f}, 0.9f},
      {"stretched tall, barely faded", {50, 170}, {1, 1, 1, 1}, 0.99f},
      {"grown to an odd step", {142, 58}, {1.0f, 0.95f, 0.85f, 0.7f}, 1.0f},
  };
  // A second software renderer draws the expected picture into this surface, outside the frame
  // under test, so the two share no kept copies.
  SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(reference);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Texture* picture = IMG_LoadTexture(renderer, file.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  for (const Case& c : cases) {
    card->rectTransform().SetSizeDelta(c.size);
    card->SetColor(c.colour);
    card->GetComponent<CanvasGroup>()->SetAlpha(c.groupAlpha);
    // SDL's own: the colour under, then the whole card in one copy.
    const SDL_Color fill = backend::ToSdlColour(under);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, 255);
    SDL_RenderClear(renderer);
    Color drawn = c.colour;
    // The frame multiplies the group's alpha into the image's; SDL knows no groups, so the product
    // is formed here before it is rounded to a byte.
    drawn.a *= c.groupAlpha;
    const SDL_Color mod = backend::ToSdlColour(drawn);
    SDL_SetTextureColorMod(picture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(picture, mod.a);
    const int w = static_cast<int>(c.size.x);
    const int h = static_cast<int>(c.size.y);
    // The box is centred on pixel (100, 100): 130 x 96 starts at (35, 52). An odd size would lose
    // half a pixel in the division and no longer match the card's place in the frame.
    const SDL_Rect box{100 - w / 2, 100 - h / 2, w, h};
    SDL_RenderCopy(renderer, picture, nullptr, &box);
    // SDL may queue its draw calls; presenting carries them out, and only then does the surface
    // hold the finished picture that is read below.
    SDL_RenderPresent(renderer);
    for (int frame = 1; frame <= 3; ++frame) {
      Render();
      int wrong = 0;
      for (int y = 0; y < 200 && wrong < 3; ++y) {
        for (int x = 0; x < 200 && wrong < 3; ++x) {
          std::uint32_t argb = 0;
          std::memcpy(&argb, static_cast<const std::uint8_t*>(reference->pixels) + y * reference->pitch + x * 4, 4);
          // The surface's word is alpha, red, green, blue from the top and the frame's is red,
          // green, blue, alpha. Moving the top byte to the bottom turns 0xFF4C80B2 into
          // 0x4C80B2FF.
          const std::uint32_t expected = (argb << 8) | (argb >> 24);
          if (frame_.PixelAt(x, y) == expected) continue;
          ++wrong;
          ADD_FAILURE() << c.name << ", frame " << frame << ", pixel " << x << "," << y << ": " << std::hex
                        << frame_.PixelAt(x, y) << " where SDL's copy gives " << expected;
        }
      }
    }
  }
  // The order matters: the texture belongs to the renderer and the renderer draws into the
  // surface, so each goes before what it depends on.
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(reference);
  std::remove(file.c_str());
}

TEST(PlaceholderColourTest, SameNameSameColourAndNamesDiffer) {
  EXPECT_EQ(Rgba(backend::PlaceholderColour("Button_Green")), Rgba(backend::PlaceholderColour("Button_Green")));
  EXPECT_NE(Rgba(backend::PlaceholderColour("Button_Green")), Rgba(backend::PlaceholderColour("Button_Red")));
  // An empty name must also give a usable colour: opaque, with its strongest channel at 0.85 or
  // more.
  const Color c = backend::PlaceholderColour("");
  EXPECT_EQ(c.a, 1.0f);
  EXPECT_GE(std::max({c.r, c.g, c.b}), 0.85f);  // bright enough to read against the dark outline
}

}  // namespace
