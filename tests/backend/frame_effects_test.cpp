// The off-screen frame's particles, video areas, line details and nested canvases (the scene:
// support/frame_test_scene.h; one world unit is 100 pixels, the origin pixel (100, 100), y down).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend/placeholder_colour.h"
#include "backend/video_area.h"
#include "engine/assets/material.h"
#include "engine/audio/video_player.h"
#include "engine/audio/video_stand_in.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/particle_system.h"
#include "support/frame_test_scene.h"

namespace {

using namespace engine;
using frame_test::kBackground;
using frame_test::Rgba;
using frame_test::Square;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

class FrameEffectsTest : public frame_test::FrameRendererTest {
 protected:
  void TearDown() override {
    VideoStandIn::Clear();
    if (!picture_.empty()) std::remove(picture_.c_str());
    FrameRendererTest::TearDown();
  }
  std::uint32_t Opaque(Color c) { return Rgba({c.r, c.g, c.b, 1.0f}); }
  // Overlay canvases of orders 0 (the root) and 1 (green at (30, 100)). In the root: a red square, then a blue
  // one holding the returned nested canvas (whose blue child reaches (30, 100)), then a yellow centre.
  Canvas* AddNestedCanvasScene() {
    Canvas* root = AddOverlayCanvas(0);
    Canvas* above = AddOverlayCanvas(1);
    AddImage(*root, {100, 100}, {120, 120}, kRed);
    Image* holder = AddImage(*root, {100, 100}, {80, 80}, kBlue);
    Canvas* nested = holder->gameObject().AddComponent<Canvas>();
    AddImage(*root, {100, 100}, {20, 20}, kYellow);  // a later sibling of the nested canvas
    AddImage(*above, {30, 100}, {20, 20}, kGreen);
    Image* nestedChild = AddImage(*root, {30, 100}, {40, 40}, kBlue);
    nestedChild->transform().SetParent(&holder->transform(), true);
    return nested;
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(1.0 / 60.0);
  }

  // A line through `points`, 0.2 units wide (pixel rows 90 .. 110 when it runs along y = 0).
  LineRenderer* AddLine(std::initializer_list<Vector3> points, float width = 0.2f) {
    LineRenderer* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    const std::vector<Vector3> list(points);
    line->SetPositions(list);
    line->SetStartWidth(width);
    line->SetEndWidth(width);
    return line;
  }

  // An 8 x 8 picture, red on the left half and green on the right (a file of its own per test; SDL's software
  // renderer does not sample a picture of one or two pixels reliably).
  std::string TwoColourPicture() {
    picture_ = ::testing::TempDir() + "frame_effects_test-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 8; ++y) {
      auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t red = x < 4 ? 255 : 0;
        const std::uint8_t rgba[4] = {red, static_cast<std::uint8_t>(255 - red), 0, 255};
        for (int k = 0; k < 4; ++k) row[x * 4 + k] = rgba[k];
      }
    }
    EXPECT_EQ(IMG_SavePNG(surface, picture_.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return picture_;
  }

  std::string picture_;
};

TEST_F(FrameEffectsTest, ParticlesAreQuadsOfTheirSizeAndColourAroundTheSystemOverTheRenderers) {
  AddSprite("Box", Square("box", 200), {0, 0, 0})->SetSortingOrder(100);  // covers the frame
  GameObject* go = GameObject::Create("Sparkles");
  go->transform().SetPosition({0.5f, 0.5f, 0.0f});  // pixel (150, 50)
  ParticleSystem* sparkles = go->AddComponent<ParticleSystem>();
  sparkles->main().startSize = 0.2f;
  sparkles->main().startColor = kGreen;
  sparkles->main().startSpeed = 0.1f;
  sparkles->main().startLifetime = 2.0f;
  sparkles->emission().rateOverTime = 10.0f;
  Render();
  const std::uint32_t box = Rgba(backend::PlaceholderColour("box"));
  EXPECT_EQ(frame_.PixelAt(150, 50), box);  // nothing emitted yet

  Steps(30);  // half a second: about five particles
  ASSERT_GE(sparkles->particleCount(), 4);
  Render();
  EXPECT_EQ(frame_.PixelAt(150, 50), Opaque(kGreen));  // the newest particle sits on the origin
  EXPECT_EQ(frame_.PixelAt(141, 50), Opaque(kGreen));  // 0.2 units wide
  // Green pixels more than 0.3 units from the origin: the oldest particle, half a second old, is
  // 0.1 x 0.5 x 4/5 units out, so none at this speed; at 2 units a second it is 0.8 units out.
  auto farGreen = [&] {
    int n = 0;
    for (int x = 0; x < 200; ++x) {
      for (int y = 0; y < 200; ++y) {
        const int dx = x - 150;
        const int dy = y - 50;
        if (dx * dx + dy * dy > 30 * 30 && frame_.PixelAt(x, y) == Opaque(kGreen)) ++n;
      }
    }
    return n;
  };
  EXPECT_EQ(farGreen(), 0);
  sparkles->main().startSpeed = 2.0f;
  Render();
  EXPECT_GT(farGreen(), 0);
  EXPECT_EQ(frame_.PixelAt(150, 50), Opaque(kGreen));

  go->SetLayer(5);
  camera_->SetCullingMask(~(1 << 5));
  Render();
  EXPECT_EQ(frame_.PixelAt(150, 50), box);
  camera_->SetCullingMask(~0);
  sparkles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  Render();
  EXPECT_EQ(frame_.PixelAt(150, 50), box);
}

// Each particle carries its material's texture whole (left half red, right half green here), tinted by the start
// colour times the material's; a texture that does not load leaves the flat square.
TEST_F(FrameEffectsTest, ParticlesDrawTheirMaterialsTextureTinted) {
  ParticleSystem* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  sparks->main().startSize = 1.0f;  // pixels 50 .. 150 around the origin (100, 100)
  sparks->main().startSpeed = 0.0f;  // every particle on the origin
  sparks->emission().rateOverTime = 10.0f;
  auto material = std::make_shared<Material>();
  material->texture = TwoColourPicture();
  sparks->SetSharedMaterial(material);
  Steps(30);
  ASSERT_GT(sparks->particleCount(), 0);
  Render();
  EXPECT_EQ(frame_.PixelAt(75, 100), Rgba(kRed));
  EXPECT_EQ(frame_.PixelAt(125, 100), Rgba(kGreen));
  EXPECT_EQ(frame_.PixelAt(40, 100), Opaque(kBackground));

  sparks->main().startColor = {0.5f, 1.0f, 1.0f, 1.0f};
  material->color = {1.0f, 0.5f, 1.0f, 1.0f};
  Render();
  EXPECT_EQ(frame_.PixelAt(75, 100), Rgba({0.5f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(frame_.PixelAt(125, 100), Rgba({0.0f, 0.5f, 0.0f, 1.0f}));

  material->texture = "no-such-picture.png";
  Render();
  EXPECT_EQ(frame_.PixelAt(75, 100), Rgba({0.5f, 0.5f, 1.0f, 1.0f}));
}

TEST_F(FrameEffectsTest, AVideoPlayerIsADarkAreaBehindTheMainCamerasWorldWithItsProgress) {
  const char* url = "https://videos.example/test.mp4";
  VideoStandIn::SetLength(url, 10.0);
  VideoPlayer* player = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
  player->SetPlayOnAwake(false);
  player->SetUrl(url);
  player->Play();
  Steps(3);
  ASSERT_TRUE(player->isPrepared());
  player->SetTime(5.0);
  AddSprite("Box", Square("box", 50), {0.5f, 0.5f, 0.0f});  // pixels 125 .. 175, 25 .. 75
  Render();
  // The bar: 4 pixels thick (2% of 200), pixel rows 192 .. 195, from x 4 to 196; half of it played.
  const backend::VideoAreaShape shape = backend::VideoAreaFor(200, 200, 5.0, 10.0, true);
  ASSERT_EQ(shape.track.y, 192.0f);
  EXPECT_EQ(frame_.PixelAt(60, 193), Rgba(backend::kVideoProgressColour));
  EXPECT_EQ(frame_.PixelAt(140, 193), Rgba(backend::kVideoTrackColour));
  EXPECT_EQ(frame_.PixelAt(2, 193), Rgba(backend::kVideoAreaColour));
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(backend::kVideoAreaColour));  // running: no play sign
  EXPECT_EQ(frame_.PixelAt(5, 5), Rgba(backend::kVideoAreaColour));      // over the camera's background
  EXPECT_EQ(frame_.PixelAt(150, 50), Rgba(backend::PlaceholderColour("box")));

  player->Pause();
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(backend::kVideoProgressColour));  // the play sign
  EXPECT_EQ(frame_.PixelAt(60, 193), Rgba(backend::kVideoProgressColour));   // time kept

  player->Stop();
  Render();
  EXPECT_EQ(frame_.PixelAt(60, 193), Rgba(backend::kVideoTrackColour));  // back at the start

  player->SetEnabled(false);
  Render();
  EXPECT_EQ(frame_.PixelAt(5, 5), Opaque(kBackground));
}

TEST_F(FrameEffectsTest, ATexturedLineFollowsItsTextureModeScaleAndOffset) {
  struct Case {
    const char* name;
    LineTextureMode mode;
    bool middlePoint;  // three points instead of two
    float scale;
    float offset;
    const char* colours;  // at x = 25, 75, 125, 175: R red, G green
  };
  using M = LineTextureMode;
  const Case cases[] = {
      {"StretchedOnceOverTheLine", M::Stretch, false, 1.0f, 0.0f, "RRGG"},
      {"OffsetByHalfShiftsThePicture", M::Stretch, false, 1.0f, 0.5f, "GGRR"},
      {"ScaleTwoRepeatsItTwice", M::Stretch, false, 2.0f, 0.0f, "RGRG"},
      {"TiledOncePerWorldUnit", M::Tile, false, 1.0f, 0.0f, "RGRG"},
      {"TiledAndOffsetByHalf", M::Tile, false, 1.0f, 0.5f, "GRGR"},
      {"RepeatedOnEachSegment", M::RepeatPerSegment, true, 1.0f, 0.0f, "RGRG"},
      {"DistributedOverTheSegments", M::DistributePerSegment, true, 1.0f, 0.0f, "RRGG"},
  };
  auto material = std::make_shared<Material>();
  material->texture = TwoColourPicture();
  for (const Case& c : cases) {
    LineRenderer* line = c.middlePoint ? AddLine({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}) : AddLine({{-1, 0, 0}, {1, 0, 0}});
    line->SetTextureMode(c.mode);
    material->textureScale = {c.scale, 1.0f};
    material->textureOffset = {c.offset, 0.0f};
    line->SetSharedMaterial(material);
    Render();
    for (int i = 0; i < 4; ++i) {
      const Color expected = c.colours[i] == 'R' ? kRed : kGreen;
      EXPECT_EQ(frame_.PixelAt(25 + 50 * i, 100), Rgba(expected)) << c.name << " at x " << 25 + 50 * i;
    }
    Object::DestroyImmediate(&line->gameObject());
  }
}

TEST_F(FrameEffectsTest, TheMaterialColourTintsTheLineAndAPictureThatDoesNotLoadLeavesItFlat) {
  LineRenderer* line = AddLine({{-1, 0, 0}, {1, 0, 0}});
  auto material = std::make_shared<Material>();
  material->color = kGreen;
  line->SetSharedMaterial(material);
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(kGreen));  // white gradient x green

  material->color = {0.5f, 1.0f, 1.0f, 1.0f};
  material->texture = TwoColourPicture();
  Render();
  EXPECT_EQ(frame_.PixelAt(50, 100), Rgba({0.5f, 0.0f, 0.0f, 1.0f}));  // red picture x half red

  material->texture = "no-such-picture.png";
  Render();
  EXPECT_EQ(frame_.PixelAt(50, 100), Rgba({0.5f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(FrameEffectsTest, RoundCapsAndCornersAreFansAsWideAsTheLine) {
  // 0.4 units wide: 20 pixels each side. Along y = -0.5 (pixel row 150) from x 50 to 150, then up to row 50.
  LineRenderer* line = AddLine({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}, 0.4f);
  line->SetColorGradient(Gradient({{kYellow, 0.0f}}, {{1.0f, 0.0f}}));
  const std::uint32_t background = Opaque(kBackground);
  const std::uint32_t yellow = Rgba(kYellow);
  struct Spot {
    const char* name;
    int x, y;
    bool roundDrawn;  // drawn with caps and corners
  };
  const Spot spots[] = {
      {"BeyondTheStart", 35, 150, true},          // 15 pixels before the first point
      {"BeyondTheStartOffTheCircle", 35, 168, false},  // 15 back, 18 aside: 23 from the point
      {"OutsideTheCorner", 162, 162, true},       // 17 from the joint, outside both quads
      {"OutsideTheCornerOffTheCircle", 167, 167, false},  // 24 from the joint
      {"BeyondTheEnd", 150, 38, true},            // 12 past the last point
  };
  Render();
  for (const Spot& s : spots) EXPECT_EQ(frame_.PixelAt(s.x, s.y), background) << s.name << " (square)";
  line->SetNumCapVertices(6);
  line->SetNumCornerVertices(6);
  Render();
  for (const Spot& s : spots) EXPECT_EQ(frame_.PixelAt(s.x, s.y), s.roundDrawn ? yellow : background) << s.name;
  EXPECT_EQ(frame_.PixelAt(100, 150), yellow);  // the segments themselves
}

TEST_F(FrameEffectsTest, ANestedCanvasDrawsInItsRootsTreeWhateverItsSortingOrder) {
  // As the UI raycast orders them: a canvas inside another is part of its root canvas's tree.
  Canvas* nested = AddNestedCanvasScene();
  ASSERT_FALSE(nested->isRootCanvas());
  // As root canvases, -10 would sort under the root's own images and 10 over the canvas above.
  for (int order : {-10, 10}) {
    nested->SetSortingOrder(order);
    Render();
    EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(kYellow)) << order;
    EXPECT_EQ(frame_.PixelAt(75, 100), Rgba(kBlue)) << order;   // over the root's earlier image
    EXPECT_EQ(frame_.PixelAt(30, 100), Rgba(kGreen)) << order;  // under the canvas above the root
    EXPECT_EQ(frame_.PixelAt(30, 85), Rgba(kBlue)) << order;
  }
}

TEST_F(FrameEffectsTest, ANestedCanvasThatOverridesSortingDrawsByItsOwnOrder) {
  Canvas* nested = AddNestedCanvasScene();
  nested->SetOverrideSorting(true);
  struct Case {
    int order;
    std::uint32_t centre, left, farLeft;  // pixels (100, 100), (75, 100), (30, 100)
  };
  const Case cases[] = {
      {-10, Rgba(kYellow), Rgba(kRed), Rgba(kGreen)},  // under the whole root canvas
      {0, Rgba(kBlue), Rgba(kBlue), Rgba(kGreen)},     // the root's order: later in the hierarchy, on top
      {10, Rgba(kBlue), Rgba(kBlue), Rgba(kBlue)},     // over the canvas above too
  };
  for (const Case& c : cases) {
    nested->SetSortingOrder(c.order);
    Render();
    EXPECT_EQ(frame_.PixelAt(100, 100), c.centre) << c.order;
    EXPECT_EQ(frame_.PixelAt(75, 100), c.left) << c.order;
    EXPECT_EQ(frame_.PixelAt(30, 100), c.farLeft) << c.order;
  }
  nested->SetEnabled(false);  // back in its root's tree, under the later sibling
  Render();
  EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(kYellow));
  EXPECT_EQ(frame_.PixelAt(75, 100), Rgba(kBlue));
}

TEST_F(FrameEffectsTest, RootCanvasesOfOneSortingOrderDrawInHierarchyOrderAsTouchesReachThem) {
  // Made first, but moved to the end of the roots: later in the hierarchy, so drawn over the other and hit first.
  Canvas* movedLast = AddOverlayCanvas(0);
  Canvas* other = AddOverlayCanvas(0);
  movedLast->gameObject().AddComponent<GraphicRaycaster>();
  other->gameObject().AddComponent<GraphicRaycaster>();
  Image* top = AddImage(*movedLast, {100, 100}, {60, 60}, kRed);
  AddImage(*other, {100, 100}, {60, 60}, kBlue);
  for (bool moved : {false, true}) {
    if (moved) movedLast->transform().SetAsLastSibling();
    Render();
    std::vector<RaycastResult> hits;
    World::Current()->GetService<UiPointerInput>().RaycastAll({100, 100}, hits);
    ASSERT_FALSE(hits.empty());
    const bool redOnTop = hits.front().gameObject.Get() == &top->gameObject();
    EXPECT_EQ(redOnTop, moved);
    EXPECT_EQ(frame_.PixelAt(100, 100), Rgba(redOnTop ? kRed : kBlue)) << "drawn on top is what a touch reaches";
  }
}

}  // namespace
