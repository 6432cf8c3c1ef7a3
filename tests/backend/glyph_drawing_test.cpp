// Text drawn as letter shapes: what lands inside and around the glyphs' quads. A 400 x 200 off-screen frame
// with no camera (black background) and an overlay canvas (canvas units are pixels, origin bottom-left).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "backend/frame_renderer.h"
#include "backend/glyph_atlas.h"
#include "engine/engine.h"
#include "engine/rendering/text_mesh.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

constexpr int kWidth = 400;
constexpr int kHeight = 200;

struct Pixel {
  int r, g, b;
  int sum() const { return r + g + b; }
};

// A glyph's quad in frame pixels (x right, y down).
struct PixelBox {
  float left, top, right, bottom;
};

class GlyphDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(kWidth, kHeight);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    frame_ = std::make_unique<backend::FrameRenderer>(renderer_, "");
    canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    frame_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    Screen::Reset();
  }

  // A text centred in the frame, `size` pixels per em, white, on one row that may run past its rect.
  Text* AddText(const std::string& value, bool rightToLeft, int size = 60) {
    GameObject* go = GameObject::Create("Text");
    Text* text = go->AddComponent<Text>();
    RectTransform* rt = EnsureRectTransform(*go);
    rt->SetParent(&canvas_->transform(), false);
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetSizeDelta({380, 180});
    rt->SetAnchoredPosition({200, 100});
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    text->SetRightToLeft(rightToLeft);
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText(value);
    text->SetColor(Color::white);
    return text;
  }

  void Render() {
    Canvas::ForceUpdateCanvases();
    frame_->Draw(kWidth, kHeight);
    SDL_RenderPresent(renderer_);
  }

  Pixel At(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                    static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2]};
  }
  bool Ink(int x, int y) const { return At(x, y).sum() > 0; }

  // The quad of the glyph whose vertices start at `first` (through `camera`, else as canvas pixels).
  static PixelBox BoxOf(const std::vector<TextVertex>& vertices, const Transform& transform, int first,
                        const Camera* camera = nullptr) {
    PixelBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int k = 0; k < 4; ++k) {
      Vector3 p = transform.TransformPoint(vertices[static_cast<std::size_t>(first + k)].position);
      if (camera != nullptr) p = camera->WorldToScreenPoint(p);
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.top = std::min(box.top, kHeight - p.y);
      box.bottom = std::max(box.bottom, kHeight - p.y);
    }
    return box;
  }
  static PixelBox BoxOf(const Text& text, int first) { return BoxOf(text.vertices(), text.transform(), first); }
  static std::vector<PixelBox> Boxes(const std::vector<TextVertex>& vertices, const Transform& transform,
                                     const Camera* camera = nullptr) {
    std::vector<PixelBox> boxes;
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4)
      boxes.push_back(BoxOf(vertices, transform, static_cast<int>(i), camera));
    return boxes;
  }
  // Letters in their quads: some ink in every quad, and strokes and the room between them (neither ink nor
  // background under a fifth of the quads' pixels); nothing drawn a pixel and more away from every quad.
  void ExpectLettersIn(const std::vector<PixelBox>& boxes) const {
    ASSERT_FALSE(boxes.empty());
    int ink = 0;
    int background = 0;
    for (const PixelBox& box : boxes) {
      int inkHere = 0;
      ForEachPixel(box, [&](int x, int y) { Ink(x, y) ? ++inkHere : ++background; });
      EXPECT_GT(inkHere, 0) << "a glyph drew nothing";
      ink += inkHere;
    }
    EXPECT_GT(ink, (ink + background) / 5);
    EXPECT_GT(background, (ink + background) / 5);
    int stray = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool nearQuad = std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) {
          return x + 0.5f > b.left - 1.5f && x + 0.5f < b.right + 1.5f && y + 0.5f > b.top - 1.5f &&
                 y + 0.5f < b.bottom + 1.5f;
        });
        if (!nearQuad && Ink(x, y)) ++stray;
      }
    }
    EXPECT_EQ(stray, 0);
  }
  // The pixels whose centres lie inside the box.
  template <typename Visit>
  static void ForEachPixel(const PixelBox& box, Visit visit) {
    for (int y = static_cast<int>(std::ceil(box.top - 0.5f)); y + 0.5f < box.bottom; ++y)
      for (int x = static_cast<int>(std::ceil(box.left - 0.5f)); x + 0.5f < box.right; ++x) visit(x, y);
  }
  // The most inked pixel in the box: a fully covered one at these sizes.
  Pixel Strongest(const PixelBox& box) const {
    Pixel best{0, 0, 0};
    ForEachPixel(box, [&](int x, int y) {
      if (At(x, y).sum() > best.sum()) best = At(x, y);
    });
    return best;
  }
  // The ink of the box on a 6 x 6 grid: the share of inked pixels in each cell.
  std::array<float, 36> Shape(const PixelBox& box) const {
    std::array<float, 36> inked{};
    std::array<float, 36> all{};
    ForEachPixel(box, [&](int x, int y) {
      const int cx = std::clamp(static_cast<int>((x + 0.5f - box.left) / (box.right - box.left) * 6), 0, 5);
      const int cy = std::clamp(static_cast<int>((y + 0.5f - box.top) / (box.bottom - box.top) * 6), 0, 5);
      all[static_cast<std::size_t>(cy * 6 + cx)] += 1;
      if (Ink(x, y)) inked[static_cast<std::size_t>(cy * 6 + cx)] += 1;
    });
    for (std::size_t i = 0; i < 36; ++i) inked[i] = all[i] > 0 ? inked[i] / all[i] : 0.0f;
    return inked;
  }
  static float Difference(const std::array<float, 36>& a, const std::array<float, 36>& b) {
    float total = 0.0f;
    for (std::size_t i = 0; i < 36; ++i) total += std::fabs(a[i] - b[i]);
    return total;
  }

  std::size_t Rasterised() const { return frame_->glyphAtlas().rasterised(); }

  World world_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<backend::FrameRenderer> frame_;
  Canvas* canvas_ = nullptr;
};

TEST_F(GlyphDrawingTest, WordsAreLettersInsideTheirQuads) {
  struct Case {
    const char* name;
    const char* text;
    bool rightToLeft;
  };
  const Case cases[] = {{"Persian", "سلام بچه‌ها", true}, {"Latin", "Hello kids", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* text = AddText(c.text, c.rightToLeft);
    Render();
    EXPECT_GE(text->vertices().size(), 8u * 4u);
    ExpectLettersIn(Boxes(text->vertices(), text->transform()));
    text->gameObject().SetActive(false);
  }
}

TEST_F(GlyphDrawingTest, AWorldTextTurnedAQuarterDrawsItsLettersTurned) {
  // A camera of orthographic size 1 at (0, 0, -10): one world unit is 100 pixels, the origin the frame's centre.
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetPosition({0, 0, -10});
  Camera* camera = eye->AddComponent<Camera>();
  camera->SetOrthographicSize(1.0f);
  camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
  TextMesh* mesh = GameObject::Create("Label")->AddComponent<TextMesh>();
  mesh->SetText("Fly");
  mesh->SetCharacterSize(0.6f);  // an em of 0.6 units: 60 pixels
  mesh->SetAnchor(TextAnchor::MiddleCenter);
  mesh->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  Render();
  ASSERT_EQ(mesh->vertices().size(), 3u * 4u);
  const std::vector<PixelBox> boxes = Boxes(mesh->vertices(), mesh->transform(), camera);
  // Turned: the row runs up the frame, so the quads stand one above the other.
  EXPECT_GT(boxes[0].top, boxes[2].bottom - 1.0f);
  ExpectLettersIn(boxes);
}

TEST_F(GlyphDrawingTest, AJoinedLetterLooksUnlikeItsIsolatedForm) {
  // Beh alone, then beh beh: the second word's first beh is its initial form.
  Text* text = AddText("ب ب بب", true);
  Render();
  const int alone = text->FirstVertexOf(0);
  const int againAlone = text->FirstVertexOf(2);
  const int joined = text->FirstVertexOf(4);
  ASSERT_GE(alone, 0);
  ASSERT_GE(againAlone, 0);
  ASSERT_GE(joined, 0);
  const std::array<float, 36> isolated = Shape(BoxOf(*text, alone));
  EXPECT_LT(Difference(isolated, Shape(BoxOf(*text, againAlone))), 2.0f);
  EXPECT_GT(Difference(isolated, Shape(BoxOf(*text, joined))), 6.0f);
}

TEST_F(GlyphDrawingTest, TextColourAndAlphaReachThePixels) {
  struct Case {
    const char* name;
    Color colour;
    float groupAlpha;  // < 0: no canvas group
    Pixel expected;    // a fully covered pixel over black
  };
  const Case cases[] = {
      {"opaque red", {1.0f, 0.0f, 0.0f, 1.0f}, -1.0f, {255, 0, 0}},
      {"half-transparent green", {0.0f, 1.0f, 0.0f, 0.5f}, -1.0f, {0, 128, 0}},
      {"white in a half-faded group", {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, {128, 128, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* text = AddText("ک", true);
    text->SetColor(c.colour);
    if (c.groupAlpha >= 0.0f) text->gameObject().AddComponent<CanvasGroup>()->SetAlpha(c.groupAlpha);
    Render();
    ASSERT_EQ(text->vertices().size(), 4u);
    const Pixel p = Strongest(BoxOf(*text, 0));
    EXPECT_NEAR(p.r, c.expected.r, 2);
    EXPECT_NEAR(p.g, c.expected.g, 2);
    EXPECT_NEAR(p.b, c.expected.b, 2);
    text->gameObject().SetActive(false);
  }
}

TEST_F(GlyphDrawingTest, ACharactersOwnColourReachesOnlyItsLetter) {
  Text* text = AddText("AB", false);
  text->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  text->SetCharacterColor(1, {0.0f, 0.0f, 1.0f, 1.0f});
  Render();
  const Pixel a = Strongest(BoxOf(*text, text->FirstVertexOf(0)));
  const Pixel b = Strongest(BoxOf(*text, text->FirstVertexOf(1)));
  EXPECT_EQ(a.r, 255);
  EXPECT_EQ(a.b, 0);
  EXPECT_EQ(b.r, 0);
  EXPECT_EQ(b.b, 255);
}

TEST_F(GlyphDrawingTest, DrawnTextIsRasterisedOnce) {
  Text* text = AddText("سلام Hello", true);
  Render();
  const std::size_t first = Rasterised();
  EXPECT_GT(first, 0u);
  Render();
  EXPECT_EQ(Rasterised(), first);
  // Moved by a fraction of a pixel and recoloured: the same bitmaps.
  text->rectTransform().SetAnchoredPosition({200.3f, 100.2f});
  text->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  Render();
  EXPECT_EQ(Rasterised(), first);
  // Twice as large: new bitmaps for the new size.
  text->SetFontSize(120);
  Render();
  EXPECT_GT(Rasterised(), first);
}

TEST(GlyphPixelHeightTest, AFewStepsNeverBelowTheQuad) {
  // Never smaller than the quad (bitmaps are scaled down, not up), at most an eighth larger past 16 pixels, and
  // few sizes in all.
  std::vector<int> steps;
  for (float quad = 0.25f; quad <= 512.0f; quad += 0.25f) {
    const int height = backend::GlyphPixelHeight(quad);
    EXPECT_GE(static_cast<float>(height), quad);
    if (quad > 16.0f) {
      EXPECT_LE(static_cast<float>(height), quad * 1.125f) << quad;
    }
    if (steps.empty() || steps.back() != height) steps.push_back(height);
  }
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  EXPECT_LE(steps.size(), 64u);
  EXPECT_EQ(backend::GlyphPixelHeight(0.0f), 1);
  EXPECT_EQ(backend::GlyphPixelHeight(2000.0f), 512);
}

}  // namespace
