// The frame drawn again only where it changed: after every change, the kept frame holds the pixels a frame drawn
// whole from scratch holds.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "backend/offscreen_frame.h"
#include "engine/engine.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "support/frame_test_scene.h"

namespace {

using namespace engine;
using frame_test::FrameRendererTest;
using frame_test::Square;

std::vector<std::uint32_t> Pixels(const backend::OffscreenFrame& frame) {
  std::vector<std::uint32_t> all;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) all.push_back(frame.PixelAt(x, y));
  }
  return all;
}

// The kept frame holds the pixels a fresh frame, drawn whole, holds.
void ExpectDrawnWhole(const backend::OffscreenFrame& frame, const std::string& what) {
  backend::OffscreenFrame whole{""};
  std::string error;
  ASSERT_TRUE(whole.Render(&error)) << error;
  const std::vector<std::uint32_t> kept = Pixels(frame);
  const std::vector<std::uint32_t> fresh = Pixels(whole);
  int wrong = 0;
  for (std::size_t i = 0; i < kept.size() && wrong < 3; ++i) {
    if (kept[i] == fresh[i]) continue;
    ++wrong;
    ADD_FAILURE() << what << ": pixel " << i % 200 << "," << i / 200 << " is " << std::hex << kept[i]
                  << ", drawn whole " << fresh[i];
  }
}

// A 24 x 24 picture: a gradient with a clear corner and a translucent edge.
std::string WritePicture() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      p[0] = static_cast<std::uint8_t>(x * 10);
      p[1] = static_cast<std::uint8_t>(y * 10);
      p[2] = 200;
      p[3] = x + y < 4 ? 0 : (x == 23 || y == 23) ? 120 : 255;
    }
  }
  // Named for this process: the tests of this program run side by side, each removing its files at its end.
  const std::string file = ::testing::TempDir() + "kept_frame_test-" + std::to_string(::getpid()) + ".png";
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  return file;
}

TEST_F(FrameRendererTest, EveryChangeLeavesTheKeptFrameAsAFrameDrawnWhole) {
  const std::string file = WritePicture();
  const SpriteRef picture = frame_test::PictureSprite("picture", file, 24.0f, 24.0f);

  Canvas* canvas = AddOverlayCanvas(0);
  Image* flat = AddImage(*canvas, {50, 50}, {40, 30}, {0.9f, 0.3f, 0.2f, 1.0f});
  Image* glass = AddImage(*canvas, {70, 60}, {60, 40}, {0.2f, 0.5f, 0.9f, 0.5f});
  Image* tinted = AddImage(*canvas, {130, 130}, {90, 70}, {0.9f, 0.8f, 0.5f, 1.0f});
  tinted->SetSprite(picture);
  Image* untinted = AddImage(*canvas, {40, 150}, {50, 50}, {1.0f, 1.0f, 1.0f, 1.0f});
  untinted->SetSprite(picture);
  Image* edge = AddImage(*canvas, {195, 100}, {80, 80}, {1.0f, 1.0f, 1.0f, 1.0f});  // across the frame's edge
  edge->SetSprite(picture);
  SpriteRenderer* box = AddSprite("Box", Square("box", 40), {-0.5f, -0.5f, 0});  // placeholder with an outline
  GameObject* lineObject = GameObject::Create("Line");
  LineRenderer* line = lineObject->AddComponent<LineRenderer>();
  const Vector3 points[] = {{-0.8f, 0.6f, 0.0f}, {0.2f, 0.9f, 0.0f}};
  line->SetPositions(points);
  line->SetStartWidth(0.05f);
  line->SetEndWidth(0.05f);

  struct Step {
    const char* name;
    std::function<void()> change;
    enum { kNone, kPart, kWhole } drawn;  // what is drawn again
  };
  Image* added = nullptr;
  const std::vector<Step> steps = {
      {"first frame", [] {}, Step::kWhole},
      {"nothing changed", [] {}, Step::kNone},
      {"an image moved", [&] { flat->rectTransform().SetAnchoredPosition({56, 47}); }, Step::kPart},
      {"a translucent colour changed", [&] { glass->SetColor({0.9f, 0.5f, 0.2f, 0.4f}); }, Step::kPart},
      {"a tint changed", [&] { tinted->SetColor({0.5f, 0.9f, 0.7f, 1.0f}); }, Step::kPart},
      // Its twin at its size in another tint, drawn after it from the same kept copy in the same frames.
      {"a twin in another tint", [&] {
         Image* twin = AddImage(*canvas, {130, 40}, {90, 70}, {0.3f, 0.2f, 0.6f, 1.0f});
         twin->SetSprite(picture);
       }, Step::kPart},
      {"a picture resized", [&] { untinted->rectTransform().SetSizeDelta({61, 47}); }, Step::kPart},
      {"the picture across the edge moved", [&] { edge->rectTransform().SetAnchoredPosition({185, 95}); }, Step::kPart},
      {"a sprite turned", [&] { box->transform().SetEulerAngles({0, 0, 20}); }, Step::kPart},
      {"a line moved", [&] {
         const Vector3 moved[] = {{-0.7f, 0.5f, 0.0f}, {0.3f, 0.95f, 0.0f}};
         line->SetPositions(moved);
       }, Step::kPart},
      {"an image hidden", [&] { glass->gameObject().SetActive(false); }, Step::kPart},
      {"an image added", [&] { added = AddImage(*canvas, {120, 40}, {30, 30}, {0.1f, 0.8f, 0.3f, 0.8f}); }, Step::kPart},
      {"an image destroyed", [&] { Object::DestroyImmediate(&added->gameObject()); }, Step::kPart},
      {"the hidden image back", [&] { glass->gameObject().SetActive(true); }, Step::kPart},
      // Unseen for longer than kept copies are kept (120 frames): its copy let go, made again when it shows.
      {"a picture let go and shown again", [&] {
         untinted->gameObject().SetActive(false);
         for (int i = 0; i < 125; ++i) Render();
         untinted->gameObject().SetActive(true);
       }, Step::kPart},
      {"the background changed", [&] { camera_->SetBackgroundColor({0.3f, 0.1f, 0.1f, 1.0f}); }, Step::kWhole},
  };
  // Each change drawn for four frames: every frame holds the pixels of a frame drawn whole, and once the kept
  // pictures have settled (made on a picture's second frame at one size, tinted on its third) nothing is drawn again.
  for (const Step& step : steps) {
    step.change();
    for (int frame = 1; frame <= 4; ++frame) {
      Render();
      const std::size_t drawn = frame_.drawnPixels();
      if (frame == 1 && step.drawn != Step::kPart) {
        EXPECT_EQ(drawn, step.drawn == Step::kWhole ? 200u * 200u : 0u) << step.name;
      } else if (frame == 1) {
        EXPECT_GT(drawn, 0u) << step.name;
      }
      if (frame == 4) {
        EXPECT_EQ(drawn, 0u) << step.name << ": the fourth frame after it";
      }
      ExpectDrawnWhole(frame_, std::string(step.name) + ", frame " + std::to_string(frame));
    }
  }
  std::remove(file.c_str());
}

// A 32 x 32 opaque panel: a dark border 4 pixels wide, a plain middle, and its inner corners cut.
std::string WritePanel() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      const bool border = x < 4 || y < 4 || x >= 28 || y >= 28;
      const bool corner = (x < 6 || x >= 26) && (y < 6 || y >= 26);
      p[0] = border ? 90 : corner ? 200 : 250;
      p[1] = border ? 70 : corner ? 190 : 240;
      p[2] = border ? 40 : corner ? 170 : 220;
      p[3] = 255;
    }
  }
  const std::string file = ::testing::TempDir() + "kept_frame_panel-" + std::to_string(::getpid()) + ".png";
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  return file;
}

// A scrolled list on `canvas`: its content, the rows' parent.
RectTransform* AddListContent(Canvas& canvas) {
  GameObject* view = GameObject::Create("List");
  EnsureRectTransform(*view)->SetParent(&canvas.transform(), false);
  LoopListView* list = view->AddComponent<LoopListView>();
  GameObject* contentObject = GameObject::Create("Content");
  RectTransform* content = EnsureRectTransform(*contentObject);
  content->SetParent(&view->transform(), false);
  list->SetContent(content);
  return content;
}

// A scrolled list's rows over a panel are kept as layers: a list that only moves by whole pixels copies them
// without drawing them again, anything else inside a row draws it again, and every frame holds the pixels of a
// frame drawn whole (which has no layers yet).
TEST_F(FrameRendererTest, ListRowsKeptAsLayersDrawAsTheFrameDrawnWhole) {
  const std::string file = WritePicture();
  const std::string panelFile = WritePanel();
  const SpriteRef picture = frame_test::PictureSprite("picture", file, 24.0f, 24.0f);
  const SpriteRef panelPicture = frame_test::PictureSprite("panel", panelFile, 32.0f, 32.0f);

  Canvas* canvas = AddOverlayCanvas(0);
  Image* panel = AddImage(*canvas, {100, 100}, {200, 200}, {0.9f, 0.95f, 1.0f, 1.0f});  // stretched and tinted
  panel->SetSprite(panelPicture);
  RectTransform* content = AddListContent(*canvas);
  // Three rows inside the panel's plain middle (x 25 to 175, y 37 to 163): a faded translucent card with a
  // picture, a placeholder (its outline is lines) and a number.
  std::vector<Image*> cards;
  for (int i = 0; i < 3; ++i) {
    GameObject* row = GameObject::Create("Row");
    RectTransform* rowRect = EnsureRectTransform(*row);
    rowRect->SetParent(content, false);
    rowRect->SetAnchoredPosition({0, 0});
    CanvasGroup* group = row->AddComponent<CanvasGroup>();
    group->SetAlpha(0.6f + 0.2f * static_cast<float>(i));
    const float x = 60.0f + 40.0f * static_cast<float>(i);
    Image* card = AddImage(*canvas, {x, 100}, {30, 60}, {1, 1, 1, 0.7f});
    card->rectTransform().SetParent(rowRect, true);
    card->SetSprite(picture);
    cards.push_back(card);
    Image* mark = AddImage(*canvas, {x, 80}, {16, 12}, {0.9f, 0.5f, 0.3f, 0.5f});
    mark->rectTransform().SetParent(rowRect, true);
    mark->SetSprite(frame_test::Square("mark", 16));
    GameObject* number = GameObject::Create("Number");
    RectTransform* numberRect = EnsureRectTransform(*number);
    numberRect->SetParent(rowRect, false);
    numberRect->SetAnchors(Vector2::zero, Vector2::zero);
    numberRect->SetSizeDelta({30, 20});
    numberRect->SetAnchoredPosition({x, 120});
    Text* text = number->AddComponent<Text>();
    text->SetFontSize(14);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText(std::to_string(i + 1));
    text->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
  }

  struct Step {
    const char* name;
    std::function<void()> change;
    int copiedAtFirst;  // rows copied from their layers in the change's first frame
    int drawnAtFirst;   // of those, drawn into their layers again
  };
  const std::vector<Step> steps = {
      {"first frames", [] {}, 0, 0},
      {"the list moved by whole pixels", [&] { content->SetAnchoredPosition({7, -3}); }, 3, 0},
      {"and back", [&] { content->SetAnchoredPosition({0, 0}); }, 3, 0},
      {"a card's colour changed", [&] { cards[1]->SetColor({0.6f, 1, 0.8f, 0.7f}); }, 2, 0},
      {"a card hidden", [&] { cards[0]->gameObject().SetActive(false); }, 2, 0},
      {"the card back", [&] { cards[0]->gameObject().SetActive(true); }, 2, 0},
      {"a row past the panel's plain middle", [&] { content->SetAnchoredPosition({-30, 0}); }, 2, 0},
      {"a row past the frame's edge", [&] { content->SetAnchoredPosition({-50, 0}); }, 2, 0},
      // Its letters and outlines land on other fractions of a pixel: those rows are drawn again.
      {"the list moved by a fraction", [&] { content->SetAnchoredPosition({-47.6f, 0.3f}); }, -1, 0},
      {"the panel's tint changed", [&] {
         content->SetAnchoredPosition({0, 0});
         panel->SetColor({1.0f, 0.9f, 0.9f, 1.0f});
       }, 0, 0},
  };
  // Each change drawn for five frames; a layer is drawn on the second frame its row looks the same, and copied
  // from then on.
  for (const Step& step : steps) {
    step.change();
    for (int frame = 1; frame <= 5; ++frame) {
      Render();
      const backend::DrawList::LayerCounts counts = frame_.layerCounts();
      if (frame == 1 && step.copiedAtFirst >= 0) {
        EXPECT_EQ(counts.copied, static_cast<std::size_t>(step.copiedAtFirst)) << step.name;
        EXPECT_EQ(counts.drawn, static_cast<std::size_t>(step.drawnAtFirst)) << step.name;
      }
      if (frame == 5) {
        EXPECT_EQ(counts.drawn, 0u) << step.name << ": the fifth frame after it";
        EXPECT_EQ(frame_.drawnPixels(), 0u) << step.name << ": the fifth frame after it";
      }
      ExpectDrawnWhole(frame_, std::string(step.name) + ", frame " + std::to_string(frame));
    }
  }
  EXPECT_EQ(frame_.layerCounts().copied, 3u) << "the still list at the end";
  std::remove(file.c_str());
  std::remove(panelFile.c_str());
}

// A list whose viewport carries a RectMask2D draws its rows only inside the viewport, however far they stand out
// of it (a card across each side, one wholly past them), in the kept frame as in a frame drawn whole, and a row
// that moves under the mask's edge is drawn again there.
TEST_F(FrameRendererTest, AMaskedListDrawsItsRowsOnlyInsideItsViewport) {
  const std::string file = WritePicture();
  const SpriteRef picture = frame_test::PictureSprite("picture", file, 24.0f, 24.0f);
  Canvas* canvas = AddOverlayCanvas(0);
  AddImage(*canvas, {100, 100}, {200, 200}, {0.9f, 0.85f, 0.7f, 1.0f});
  GameObject* view = GameObject::Create("List");
  RectTransform* viewport = EnsureRectTransform(*view);
  viewport->SetParent(&canvas->transform(), false);
  viewport->SetAnchors(Vector2::zero, Vector2::zero);
  viewport->SetSizeDelta({100, 100});
  viewport->SetAnchoredPosition({100, 100});  // x and y 50 to 150
  view->AddComponent<RectMask2D>();
  LoopListView* list = view->AddComponent<LoopListView>();
  RectTransform* content = EnsureRectTransform(*GameObject::Create("Content"));
  content->SetParent(viewport, false);
  list->SetContent(content);
  for (float x : {45.0f, 100.0f, 155.0f, 190.0f}) {
    RectTransform* row = EnsureRectTransform(*GameObject::Create("Row"));
    row->SetParent(content, false);
    Image* card = AddImage(*canvas, {x, 100}, {30, 60}, {1, 1, 1, 0.8f});
    card->rectTransform().SetParent(row, true);
    card->SetSprite(picture);
    Image* mark = AddImage(*canvas, {x, 130}, {16, 12}, {0.2f, 0.3f, 0.8f, 1.0f});  // a flat fill, cut as a box
    mark->rectTransform().SetParent(row, true);
  }
  const std::uint32_t panel = [&] {
    Render();
    return frame_.PixelAt(5, 5);
  }();
  for (const auto& [name, at] : {std::pair{"still", Vector2{0, 0}}, std::pair{"moved by whole pixels", Vector2{6, -2}},
                                 std::pair{"moved by a fraction", Vector2{-7.4f, 0.6f}},
                                 std::pair{"past the bottom edge", Vector2{0, -40}}}) {
    content->SetAnchoredPosition(at);
    for (int frame = 1; frame <= 3; ++frame) {
      Render();
      ExpectDrawnWhole(frame_, std::string(name) + ", frame " + std::to_string(frame));
      int outside = 0;
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
          const bool inViewport = x >= 50 && x < 150 && y >= 50 && y < 150;
          if (!inViewport && frame_.PixelAt(x, y) != panel) ++outside;
        }
      }
      EXPECT_EQ(outside, 0) << name << ": pixels of the rows outside the viewport";
    }
    EXPECT_NE(frame_.PixelAt(100, 100 - static_cast<int>(at.y)), panel) << name << ": the middle card is drawn";
  }
  std::remove(file.c_str());
}

// A faded card that does not move keeps its plan (its bands and their colours) only while what lies under it stays
// the same: the colour under it changed, a strip drawn under part of it, its own fade changed, every frame holds the
// pixels of a frame drawn whole.
TEST_F(FrameRendererTest, AStillFadedCardIsDrawnAnewWhenWhatLiesUnderItChanges) {
  const std::string cardFile = frame_test::WriteCard("kept_frame_still-" + std::to_string(::getpid()) + ".png");
  const SpriteRef card = frame_test::PictureSprite("card", cardFile, 40.0f, 40.0f);
  Canvas* canvas = AddOverlayCanvas(0);
  Image* ground = AddImage(*canvas, {100, 100}, {200, 200}, {0.3f, 0.5f, 0.7f, 1.0f});
  Image* strip = AddImage(*canvas, {100, 90}, {200, 30}, {0.8f, 0.2f, 0.2f, 1.0f});
  strip->gameObject().SetActive(false);
  Image* faded = AddImage(*canvas, {100, 100}, {60, 90}, {1, 1, 1, 0.6f});
  faded->SetSprite(card);
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"still", [] {}},
      {"the colour under it changed", [&] { ground->SetColor({0.9f, 0.8f, 0.3f, 1.0f}); }},
      {"a strip under part of it", [&] { strip->gameObject().SetActive(true); }},
      {"the strip's colour changed", [&] { strip->SetColor({0.1f, 0.6f, 0.2f, 1.0f}); }},
      {"its own fade changed", [&] { faded->SetColor({1, 1, 1, 0.35f}); }},
      {"the strip gone", [&] { strip->gameObject().SetActive(false); }},
  };
  for (const Step& step : steps) {
    step.change();
    for (int frame = 1; frame <= 3; ++frame) {
      Render();
      ExpectDrawnWhole(frame_, std::string(step.name) + ", frame " + std::to_string(frame));
    }
  }
  std::remove(cardFile.c_str());
}

// A list scrolled by hand whose rows grow, shrink and fade by their distance from the list's middle in every
// frame (as the Games scene's level list): each row is drawn again each frame, its faded cards filled where they
// lie over one colour, and every frame holds the pixels of a frame drawn whole.
TEST_F(FrameRendererTest, ScrolledRowsThatScaleAndFadeDrawAsTheFrameDrawnWhole) {
  const std::string cardFile = frame_test::WriteCard("kept_frame_card-" + std::to_string(::getpid()) + ".png");
  const std::string panelFile = WritePanel();
  const std::string pictureFile = WritePicture();
  const SpriteRef card = frame_test::PictureSprite("card", cardFile, 40.0f, 40.0f);
  const SpriteRef panelPicture = frame_test::PictureSprite("panel", panelFile, 32.0f, 32.0f);
  const SpriteRef picture = frame_test::PictureSprite("picture", pictureFile, 24.0f, 24.0f);

  Canvas* canvas = AddOverlayCanvas(0);
  AddImage(*canvas, {100, 100}, {200, 200}, {0.9f, 0.95f, 1.0f, 1.0f})->SetSprite(panelPicture);
  RectTransform* content = AddListContent(*canvas);
  // Four rows: a card, a lighter plate on its top (a faded flat picture over the card's own colours), a picture
  // and a number.
  std::vector<RectTransform*> rows;
  std::vector<CanvasGroup*> groups;
  for (int i = 0; i < 4; ++i) {
    GameObject* row = GameObject::Create("Row");
    RectTransform* rowRect = EnsureRectTransform(*row);
    rowRect->SetParent(content, false);
    rowRect->SetAnchors(Vector2::zero, Vector2::zero);
    rowRect->SetAnchoredPosition({60.0f + 45.0f * static_cast<float>(i), 100});
    groups.push_back(row->AddComponent<CanvasGroup>());
    rows.push_back(rowRect);
    Image* back = AddImage(*canvas, {0, 0}, {40, 90}, {1, 1, 1, 1});
    back->rectTransform().SetParent(rowRect, false);
    back->SetSprite(card);
    Image* plate = AddImage(*canvas, {0, 30}, {32, 20}, {1, 1, 1, 0.4f});
    plate->rectTransform().SetParent(rowRect, false);
    plate->SetSprite(panelPicture);
    Image* shown = AddImage(*canvas, {0, -10}, {24, 24}, {1, 1, 1, 1});
    shown->rectTransform().SetParent(rowRect, false);
    shown->SetSprite(picture);
    GameObject* number = GameObject::Create("Number");
    RectTransform* numberRect = EnsureRectTransform(*number);
    numberRect->SetParent(rowRect, false);
    numberRect->SetSizeDelta({30, 20});
    numberRect->SetAnchoredPosition({0, -35});
    Text* text = number->AddComponent<Text>();
    text->SetFontSize(14);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText(std::to_string(i + 1));
    text->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
  }
  // Whole pixels a frame, one way then back; each row scaled and faded as the level list does it.
  for (int frame = 0; frame < 24; ++frame) {
    const float step = frame < 12 ? -3.0f : 3.0f;
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2{step, 0.0f});
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const float centre = rows[i]->anchoredPosition().x + content->anchoredPosition().x;
      const float scale = std::clamp(1.0f - std::abs(centre - 100.0f) / 120.0f, 0.4f, 1.0f);
      rows[i]->SetLocalScale({scale, scale, 1.0f});
      groups[i]->SetAlpha(scale);
    }
    Render();
    ExpectDrawnWhole(frame_, "scroll frame " + std::to_string(frame));
    EXPECT_GT(frame_.drawnPixels(), 0u) << "scroll frame " << frame;
  }
  std::remove(cardFile.c_str());
  std::remove(panelFile.c_str());
  std::remove(pictureFile.c_str());
}

// One picture stretched to one size and kept with its tinted copy, then drawn at that size in another tint after
// it in the same frame (pencils of one picture, a second one lifted to the first one's size): the first keeps its
// tinted middle in that frame and every later one, and the second's middle is known in its own colour.
TEST_F(FrameRendererTest, AKeptTintedCopyDrawnInASecondTintInOneFrameStaysDrawn) {
  const std::string file = WritePanel();
  const SpriteRef panel = frame_test::PictureSprite("panel", file, 32.0f, 32.0f);
  Canvas* canvas = AddOverlayCanvas(0);
  Image* first = AddImage(*canvas, {60, 100}, {60, 80}, {0.9f, 0.2f, 0.2f, 1.0f});
  first->SetSprite(panel);
  Image* second = AddImage(*canvas, {140, 100}, {40, 50}, {0.2f, 0.4f, 0.9f, 1.0f});
  second->SetSprite(panel);
  // A faded picture over the second one's middle, blended with the colour known to lie there.
  AddImage(*canvas, {140, 100}, {20, 20}, {1.0f, 1.0f, 1.0f, 0.5f})->SetSprite(panel);
  for (int frame = 1; frame <= 4; ++frame) Render();
  ExpectDrawnWhole(frame_, "the first picture kept tinted");
  second->rectTransform().SetSizeDelta({60, 80});
  for (int frame = 1; frame <= 4; ++frame) {
    Render();
    ExpectDrawnWhole(frame_, "both at one size, frame " + std::to_string(frame));
  }
  std::remove(file.c_str());
}

}  // namespace
