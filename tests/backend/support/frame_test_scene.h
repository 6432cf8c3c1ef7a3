#pragma once
// The scene the off-screen frame tests draw: a 200 x 200 screen and an orthographic camera of size 1 at
// (0, 0, -10), so one world unit is 100 pixels and the origin the frame's centre (pixel (100, 100), y down).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/frame_renderer.h"
#include "backend/offscreen_frame.h"
#include "engine/engine.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/ui/ui.h"

namespace frame_test {

using namespace engine;

inline std::uint32_t Rgba(Color c) {
  const SDL_Color s = backend::ToSdlColour(c);
  return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) | s.a;
}

// A sprite of `pixels` square at 100 pixels a unit, without a picture.
inline SpriteRef Square(const char* name, float pixels, Vector2 pivot = {0.5f, 0.5f}) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = pixels;
  sprite->height = pixels;
  sprite->pivot = pivot;
  return sprite;
}

// A sprite showing the picture in `file`, of `width` x `height` pixels.
inline SpriteRef PictureSprite(const char* name, const std::string& file, float width, float height) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = width;
  sprite->height = height;
  sprite->image = file;
  return sprite;
}

// A card picture of 40 x 40 pixels, written to the test folder as `name`: clear corners, a translucent edge, a dark opaque border and an inside that darkens from top to
// bottom (each row one colour), as the level list's cards are.
inline std::string WriteCard(const std::string& name) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int ring = std::min(std::min(x, y), std::min(39 - x, 39 - y));
      const bool corner = std::min(x, 39 - x) + std::min(y, 39 - y) < 4;
      auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      const bool inside = ring >= 3;
      p[0] = inside ? 250 : 90;
      p[1] = static_cast<std::uint8_t>(inside ? 240 - y * 2 : 80);
      p[2] = static_cast<std::uint8_t>(inside ? 220 - y * 3 : 60);
      p[3] = corner ? 0 : ring == 0 ? 140 : 255;
    }
  }
  const std::string file = ::testing::TempDir() + name;
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  return file;
}

inline const Color kBackground{0.0f, 0.0f, 0.4f, 0.0f};

class FrameRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(200, 200);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera_ = cam->AddComponent<Camera>();
    camera_->SetOrthographicSize(1.0f);
    camera_->SetBackgroundColor(kBackground);
  }
  void TearDown() override { Screen::Reset(); }

  SpriteRenderer* AddSprite(const char* name, SpriteRef sprite, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    SpriteRenderer* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    return renderer;
  }

  // An overlay canvas covering the screen (canvas units are pixels, origin bottom-left).
  Canvas* AddOverlayCanvas(int sortingOrder) {
    GameObject* go = GameObject::Create("Canvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
  }
  // A UI image of `size` pixels centred at the screen point `centre` (origin bottom-left).
  Image* AddImage(Canvas& canvas, Vector2 centre, Vector2 size, Color colour) {
    GameObject* go = GameObject::Create("Image");
    Image* image = go->AddComponent<Image>();
    RectTransform* rt = EnsureRectTransform(*go);
    rt->SetParent(&canvas.transform(), false);
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    image->SetColor(colour);
    return image;
  }

  void Render() {
    Canvas::ForceUpdateCanvases();
    std::string error;
    ASSERT_TRUE(frame_.Render(&error)) << error;
    ASSERT_EQ(frame_.width(), 200);
  }

  World world_;
  Camera* camera_ = nullptr;
  backend::OffscreenFrame frame_{""};
};

}  // namespace frame_test
