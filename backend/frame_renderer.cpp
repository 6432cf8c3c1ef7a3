#include "backend/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "backend/camera_culling.h"
#include "backend/clip_triangles.h"
#include "backend/nearest_scale.h"
#include "backend/opaque_bands.h"
#include "backend/placeholder_colour.h"
#include "backend/pixel_bounds.h"
#include "backend/radial_fill.h"
#include "backend/scaled_interior.h"
#include "backend/sdl_compare.h"
#include "backend/sorting_layers.h"
#include "engine/audio/video_player.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/loop_list_view.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace backend {

namespace {

// A quad's aspect on the screen, width over height: its first corner to the fourth (the picture's x) over the
// first to the second (its y), so a turned picture keeps its own; 0 for a quad of no height.
float QuadAspect(const SDL_FPoint corners[4]) {
  const float height = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
  const float width = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
  return height > 0.0f ? width / height : 0.0f;
}

Uint8 Channel(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(value * 255.0f));
}

engine::Color Multiply(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The camera a root canvas is drawn with (nullptr: as an overlay, after every camera).
const engine::Camera* CanvasCamera(const engine::Canvas& canvas) {
  switch (canvas.renderMode()) {
    case engine::RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case engine::RenderMode::ScreenSpaceCamera:
      return canvas.worldCamera();
    case engine::RenderMode::WorldSpace:
      return canvas.eventCamera();
  }
  return nullptr;
}

// Root canvases and nested ones that override their root's sorting are drawn as canvases of their own, each
// with its own sorting fields; the rest draw inside their root's tree.
bool DrawnOnItsOwn(const engine::Canvas& canvas) { return canvas.overrideSorting() || canvas.isRootCanvas(); }

// The pixels an axis-aligned quad covers (a pixel is in when its centre is, as the triangles' fill rule has
// it); false when the quad is turned or sheared.
bool AxisAlignedBox(const SDL_FPoint corners[4], SDL_Rect& box) {
  const SDL_FPoint& a = corners[0];
  const SDL_FPoint& b = corners[1];
  const SDL_FPoint& c = corners[2];
  const SDL_FPoint& d = corners[3];
  if (!(a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y)) return false;
  const float left = std::min(a.x, c.x);
  const float right = std::max(a.x, c.x);
  const float top = std::min(a.y, b.y);
  const float bottom = std::max(a.y, b.y);
  constexpr float kLimit = 1.0e7f;
  if (!(left > -kLimit && right < kLimit && top > -kLimit && bottom < kLimit)) return false;
  const int x0 = static_cast<int>(std::ceil(left - 0.5f));
  const int x1 = static_cast<int>(std::ceil(right - 0.5f));
  const int y0 = static_cast<int>(std::ceil(top - 0.5f));
  const int y1 = static_cast<int>(std::ceil(bottom - 0.5f));
  box = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

SDL_Color ToSdlColour(engine::Color colour) {
  return {Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)};
}

SDL_FPoint FrameRenderer::Projection::Apply(engine::Vector3 world) const {
  if (camera == nullptr) return {world.x, height - world.y};
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, height - screen.y};
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, std::string imageRoot, DrawRecord* record)
    : renderer_(renderer),
      record_(record),
      pictures_(renderer, std::move(imageRoot), record != nullptr),
      glyphs_(renderer, record != nullptr),
      list_(renderer, this) {
  SDL_RendererInfo info;
  softwareTarget_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

FrameRenderer::~FrameRenderer() {
  if (blendRenderer_ != nullptr) SDL_DestroyRenderer(blendRenderer_);
  if (blendPixel_ != nullptr) SDL_FreeSurface(blendPixel_);
  for (const Scaled& scaled : scaled_) {
    SDL_DestroyTexture(scaled.texture);
    if (scaled.tinted != nullptr) SDL_DestroyTexture(scaled.tinted);
  }
  for (const Window& window : windows_) {
    if (window.texture != nullptr) SDL_DestroyTexture(window.texture);
  }
  for (const RowTexture& row : rowTextures_) SDL_DestroyTexture(row.texture);
  if (rowRenderer_ != nullptr) SDL_DestroyRenderer(rowRenderer_);
  if (rowSurface_ != nullptr) SDL_FreeSurface(rowSurface_);
}

std::size_t FrameRenderer::MostScaledPixels() const {
  const std::size_t frame = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  return 6 * std::max(frame, std::size_t{1920} * 1080);
}

void FrameRenderer::Draw(int width, int height) {
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  ++frameNumber_;
  // Drawn only where it changed on a software renderer, whose target keeps its pixels; the draw-number frame whole.
  // A target that changed size (a window's surface made again) holds nothing of the last frame.
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  if (outputWidth != outputWidth_ || outputHeight != outputHeight_) list_.Forget();
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
  list_.Begin(width, height, softwareTarget_ && record_ == nullptr);
  mask_ = {0, 0, width, height};
  masked_ = false;
  ForgetUnusedScaledPictures();
  objects_.clear();
  engine::detail::AllObjectsInCreationOrder(false, objects_);
  cameras_.clear();
  canvases_.clear();
  textMeshes_.clear();
  particleSystems_.clear();
  videoPlayers_.clear();
  for (engine::Object* object : objects_) {
    if (auto* camera = dynamic_cast<engine::Camera*>(object)) {
      if (camera->isActiveAndEnabled()) cameras_.push_back(camera);
    } else if (auto* canvas = dynamic_cast<engine::Canvas*>(object)) {
      if (canvas->isActiveAndEnabled() && DrawnOnItsOwn(*canvas)) canvases_.push_back(canvas);
    } else if (auto* mesh = dynamic_cast<engine::TextMesh*>(object)) {
      textMeshes_.push_back(mesh);
    } else if (auto* particles = dynamic_cast<engine::ParticleSystem*>(object)) {
      if (particles->gameObject().activeInHierarchy()) particleSystems_.push_back(particles);
    } else if (auto* video = dynamic_cast<engine::VideoPlayer*>(object)) {
      if (video->isActiveAndEnabled()) videoPlayers_.push_back(video);
    }
  }
  // By depth, ties in creation order; insertion keeps that order and, unlike std::stable_sort, allocates nothing.
  for (std::size_t i = 1; i < cameras_.size(); ++i) {
    for (std::size_t k = i; k > 0 && cameras_[k]->depth() < cameras_[k - 1]->depth(); --k)
      std::swap(cameras_[k], cameras_[k - 1]);
  }
  // Hierarchy order: of two canvases sorted alike, the later one draws on top, as the UI raycast orders them.
  std::sort(canvases_.begin(), canvases_.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->transform().IsBeforeInHierarchy(b->transform());
  });

  engine::Color background = cameras_.empty() ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f} : cameras_[0]->backgroundColor();
  background.a = 1.0f;
  if (record_ != nullptr) {
    record_->Clear();
    background = {0.0f, 0.0f, 0.0f, 1.0f};  // draw 0: nothing
  }
  const SDL_Color clear = ToSdlColour(background);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  list_.Clear();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  flat_.Reset({0, 0, width, height}, {clear.r, clear.g, clear.b, 255});

  for (const engine::Camera* camera : cameras_) DrawCamera(*camera);
  sorted_.clear();
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    engine::Canvas* canvas = canvases_[i];
    if (CanvasCamera(*canvas->rootCanvas()) != nullptr) continue;
    sorted_.push_back({SortingLayerRank(canvas->sortingLayerName()), canvas->sortingOrder(), 0.0f, true,
                       static_cast<std::uint32_t>(i), nullptr, canvas});
  }
  DrawSorted(Projection{nullptr, height_});
  list_.End();
}

bool FrameRenderer::SortedItem::operator<(const SortedItem& other) const {
  if (layerRank != other.layerRank) return layerRank < other.layerRank;
  if (order != other.order) return order < other.order;
  if (distance != other.distance) return distance > other.distance;
  if (isCanvas != other.isCanvas) return other.isCanvas;
  return sequence < other.sequence;
}

void FrameRenderer::DrawSorted(const Projection& projection) {
  std::sort(sorted_.begin(), sorted_.end());
  for (const SortedItem& item : sorted_) {
    if (item.canvas != nullptr) {
      DrawCanvasTree(item.canvas->transform(), projection, true);
    } else if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(item.renderer)) {
      DrawSprite(*sprite, projection);
    } else if (auto* line = dynamic_cast<const engine::LineRenderer*>(item.renderer)) {
      DrawLine(*line, projection);
    }
  }
}

void FrameRenderer::DrawCamera(const engine::Camera& camera) {
  Projection projection{&camera, height_};
  if (&camera == engine::Camera::main()) DrawVideoAreas();
  sorted_.clear();
  std::uint32_t sequence = 0;
  for (engine::Object* object : objects_) {
    auto* renderer = dynamic_cast<engine::Renderer*>(object);
    if (renderer == nullptr || !renderer->enabled() || !CameraSees(camera, renderer->gameObject())) continue;
    const float distance = camera.WorldToScreenPoint(renderer->transform().position()).z;
    sorted_.push_back({SortingLayerRank(renderer->sortingLayerName()), renderer->sortingOrder(), distance, false,
                       sequence++, renderer, nullptr});
  }
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    engine::Canvas* canvas = canvases_[i];
    if (CanvasCamera(*canvas->rootCanvas()) != &camera) continue;
    const float distance = camera.WorldToScreenPoint(canvas->transform().position()).z;
    sorted_.push_back({SortingLayerRank(canvas->sortingLayerName()), canvas->sortingOrder(), distance, true,
                       static_cast<std::uint32_t>(i), nullptr, canvas});
  }
  DrawSorted(projection);
  DrawParticles(camera, projection);
  for (const engine::TextMesh* mesh : textMeshes_) {
    if (CameraSees(camera, mesh->gameObject())) DrawGlyphs(mesh->geometry(), mesh->transform(), 1.0f, projection);
  }
}

void FrameRenderer::DrawCanvasTree(engine::Transform& transform, const Projection& projection, bool canvasRoot) {
  engine::GameObject& object = transform.gameObject();
  if (!object.activeInHierarchy()) return;
  const int count = object.componentCount();
  if (!canvasRoot) {
    // A nested canvas that sorts itself is drawn on its own (Draw).
    for (int i = 0; i < count; ++i) {
      const auto* canvas = dynamic_cast<const engine::Canvas*>(object.GetComponentAtIndex(i));
      if (canvas != nullptr && canvas->isActiveAndEnabled() && DrawnOnItsOwn(*canvas)) return;
    }
  }
  // Images first, then texts, each in component order (read by index: no list is made per object and frame).
  for (int i = 0; i < count; ++i) {
    const auto* image = dynamic_cast<const engine::Image*>(object.GetComponentAtIndex(i));
    if (image != nullptr && image->isActiveAndEnabled()) DrawImage(*image, projection);
  }
  for (int i = 0; i < count; ++i) {
    const auto* text = dynamic_cast<const engine::Text*>(object.GetComponentAtIndex(i));
    if (text == nullptr || !text->isActiveAndEnabled()) continue;
    DrawGlyphs(text->geometry(), text->transform(), engine::CanvasGroup::GroupAlpha(*text), projection);
  }
  // Under a mask the children are drawn only inside its rect (and any mask's above it).
  const SDL_Rect outerMask = mask_;
  const bool outerMasked = masked_;
  if (const engine::RectMask2D* mask = engine::RectMask2D::On(object)) {
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform)) {
      const SDL_Rect box = MaskBox(*rect, *mask, projection);
      masked_ = true;
      if (!SDL_IntersectRect(&outerMask, &box, &mask_)) mask_ = {0, 0, 0, 0};
    }
  }
  DrawChildren(transform, projection);
  mask_ = outerMask;
  masked_ = outerMasked;
}

SDL_Rect FrameRenderer::MaskBox(const engine::RectTransform& rect, const engine::RectMask2D& mask,
                               const Projection& projection) {
  // The mask lies on `rect`'s own object, so it always has its window (its rect less the padding).
  engine::Rect window = rect.rect();
  mask.Window(window);
  const engine::Matrix4x4& m = rect.localToWorldMatrix();
  const engine::Vector3 world[4] = {m.MultiplyPoint3x4({window.x, window.y, 0.0f}),
                                    m.MultiplyPoint3x4({window.x, window.yMax(), 0.0f}),
                                    m.MultiplyPoint3x4({window.xMax(), window.yMax(), 0.0f}),
                                    m.MultiplyPoint3x4({window.xMax(), window.y, 0.0f})};
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint p = projection.Apply(world[i]);
    left = i == 0 ? p.x : std::min(left, p.x);
    right = i == 0 ? p.x : std::max(right, p.x);
    top = i == 0 ? p.y : std::min(top, p.y);
    bottom = i == 0 ? p.y : std::max(bottom, p.y);
  }
  // The pixels whose centres lie inside, as a box drawn there covers them (AxisAlignedBox).
  constexpr float kLimit = 1.0e7f;
  if (!(left > -kLimit && right < kLimit && top > -kLimit && bottom < kLimit)) return {0, 0, 0, 0};
  const int x0 = static_cast<int>(std::ceil(left - 0.5f));
  const int x1 = static_cast<int>(std::ceil(right - 0.5f));
  const int y0 = static_cast<int>(std::ceil(top - 0.5f));
  const int y1 = static_cast<int>(std::ceil(bottom - 0.5f));
  return {x0, y0, x1 - x0, y1 - y0};
}

void FrameRenderer::DrawChildren(engine::Transform& transform, const Projection& projection) {
  if (!IsListContent(transform)) {
    for (int i = 0; i < transform.childCount(); ++i) DrawCanvasTree(*transform.GetChild(i), projection, false);
    return;
  }
  // A scrolled list's rows: each kept as a layer over the one colour under it, so a list that only moves copies
  // them (backend/draw_list.h).
  for (int i = 0; i < transform.childCount(); ++i) {
    engine::Transform& row = *transform.GetChild(i);
    const DrawList::LayerMark start = list_.LayerStart();
    const FlatAreas::Mark flat = flat_.Now();
    DrawCanvasTree(row, projection, false);
    const SDL_Rect box = list_.LayerBox(start);
    if (box.w <= 0) continue;
    if (const std::optional<SDL_Color> under = flat_.ColourUnderAt(box, flat)) list_.EndLayer(&row, start, box, *under);
  }
}

bool FrameRenderer::IsListContent(const engine::Transform& transform) {
  const engine::Transform* parent = transform.parent();
  if (parent == nullptr) return false;
  const engine::GameObject& object = parent->gameObject();
  for (int i = 0; i < object.componentCount(); ++i) {
    const auto* list = dynamic_cast<const engine::LoopListView*>(object.GetComponentAtIndex(i));
    if (list != nullptr && list->content() == &transform) return true;
  }
  return false;
}

void FrameRenderer::DrawSprite(const engine::SpriteRenderer& sprite, const Projection& projection) {
  const engine::Sprite* picture = sprite.sprite().get();
  if (picture == nullptr) return;
  BeginDraw(sprite.gameObject());
  const engine::Bounds local = sprite.localBounds();
  const engine::Vector3 min = local.min();
  const engine::Vector3 max = local.max();
  const engine::Transform& transform = sprite.transform();
  const SDL_FPoint corners[4] = {projection.Apply(transform.TransformPoint({min.x, min.y, 0.0f})),
                                 projection.Apply(transform.TransformPoint({min.x, max.y, 0.0f})),
                                 projection.Apply(transform.TransformPoint({max.x, max.y, 0.0f})),
                                 projection.Apply(transform.TransformPoint({max.x, min.y, 0.0f}))};
  if (record_ != nullptr && sprite.drawMode() == engine::SpriteDrawMode::Simple && !picture->stretch)
    record_->KeepsAspect(picture->width / picture->height, QuadAspect(corners));
  Picture* loaded = pictures_.Find(picture->image);
  const float u0 = sprite.flipX() ? 1.0f : 0.0f;
  const float v0 = sprite.flipY() ? 1.0f : 0.0f;
  if (loaded != nullptr) {
    DrawQuad(corners, sprite.color(), loaded->texture, u0, 1.0f - u0, v0, 1.0f - v0, false, loaded);
  } else {
    DrawQuad(corners, Multiply(PlaceholderColour(picture->name), sprite.color()), nullptr, 0, 1, 0, 1, true);
  }
}

void FrameRenderer::DrawImage(const engine::Image& image, const Projection& projection) {
  const engine::RectTransform& rectTransform = image.rectTransform();
  engine::Rect rect = image.shownRect();
  const engine::Transform& transform = image.transform();
  engine::Color colour = image.color();
  colour.a *= engine::CanvasGroup::GroupAlpha(image);
  const engine::Sprite* picture = image.sprite().get();
  BeginDraw(image.gameObject());
  if (image.type() == engine::Image::Type::Filled) {
    if (!(image.fillAmount() > 0.0f)) return;
    const engine::Image::FillMethod method = image.fillMethod();
    if (method != engine::Image::FillMethod::Horizontal && method != engine::Image::FillMethod::Vertical) {
      SDL_Texture* texture = picture != nullptr ? TextureFor(picture->image) : nullptr;
      if (picture != nullptr && texture == nullptr) colour = Multiply(PlaceholderColour(picture->name), colour);
      DrawRadialFill(image, rect, colour, texture, projection);
      return;
    }
    rect = image.filledRect();
  }
  const float x0 = rect.x;
  const float y0 = rect.y;
  const float x1 = rect.x + rect.width;
  const float y1 = rect.y + rect.height;
  const SDL_FPoint corners[4] = {projection.Apply(transform.TransformPoint({x0, y0, 0.0f})),
                                 projection.Apply(transform.TransformPoint({x0, y1, 0.0f})),
                                 projection.Apply(transform.TransformPoint({x1, y1, 0.0f})),
                                 projection.Apply(transform.TransformPoint({x1, y0, 0.0f}))};
  if (picture == nullptr) {
    DrawQuad(corners, colour, nullptr, 0, 1, 0, 1, false);
    return;
  }
  engine::SlicedGrid grid;
  const bool sliced = image.slicedGrid(grid);
  Picture* loaded = pictures_.Find(picture->image);
  if (sliced && loaded != nullptr) {
    DrawSliced(transform, grid, image.fillCenter(), colour, *loaded, projection);
    return;
  }
  // A sliced image without a border is drawn stretched whole, as a simple one.
  const engine::Image::Type type = image.type();
  if (record_ != nullptr && (type == engine::Image::Type::Simple || (type == engine::Image::Type::Sliced && !sliced)) &&
      !picture->stretch)
    record_->KeepsAspect(picture->width / picture->height, QuadAspect(corners));
  // The part of the picture the (filled) rect shows.
  const engine::Rect whole = image.type() == engine::Image::Type::Filled ? rectTransform.rect() : rect;
  const float u0 = whole.width != 0.0f ? (x0 - whole.x) / whole.width : 0.0f;
  const float u1 = whole.width != 0.0f ? (x1 - whole.x) / whole.width : 1.0f;
  const float v0 = whole.height != 0.0f ? (y0 - whole.y) / whole.height : 0.0f;
  const float v1 = whole.height != 0.0f ? (y1 - whole.y) / whole.height : 1.0f;
  if (loaded != nullptr) {
    DrawQuad(corners, colour, loaded->texture, u0, u1, v0, v1, false, loaded);
  } else {
    DrawQuad(corners, Multiply(PlaceholderColour(picture->name), colour), nullptr, 0, 1, 0, 1, true);
  }
}

void FrameRenderer::DrawSliced(const engine::Transform& transform, const engine::SlicedGrid& grid, bool fillCenter,
                               engine::Color colour, Picture& picture, const Projection& projection) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      const float x0 = grid.x[column], x1 = grid.x[column + 1];
      const float y0 = grid.y[row], y1 = grid.y[row + 1];
      if (x0 == x1 || y0 == y1) continue;  // a border of 0, or shrunk away
      const SDL_FPoint corners[4] = {projection.Apply(transform.TransformPoint({x0, y0, 0.0f})),
                                     projection.Apply(transform.TransformPoint({x0, y1, 0.0f})),
                                     projection.Apply(transform.TransformPoint({x1, y1, 0.0f})),
                                     projection.Apply(transform.TransformPoint({x1, y0, 0.0f}))};
      DrawQuad(corners, colour, picture.texture, grid.u[column], grid.u[column + 1], grid.v[row], grid.v[row + 1],
               false, &picture);
    }
  }
}

void FrameRenderer::DrawRadialFill(const engine::Image& image, const engine::Rect& rect, engine::Color colour,
                                   SDL_Texture* texture, const Projection& projection) {
  RadialFillFan(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), image.fillAmount(), fan_);
  if (fan_.size() < 3) return;
  const engine::Transform& transform = image.transform();
  const SDL_Color c = Paint(colour);
  vertices_.clear();
  indices_.clear();
  for (const engine::Vector2& p : fan_) {
    const engine::Vector3 local{rect.x + p.x * rect.width, rect.y + p.y * rect.height, 0.0f};
    vertices_.push_back({projection.Apply(transform.TransformPoint(local)), c, {p.x, 1.0f - p.y}});
  }
  for (int i = 1; i + 1 < static_cast<int>(fan_.size()); ++i) {
    for (int index : {0, i, i + 1}) indices_.push_back(index);
  }
  Submit(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
         static_cast<int>(indices_.size()));
}

void FrameRenderer::DrawGlyphs(const engine::TextGeometry& geometry, const engine::Transform& transform,
                               float alpha, const Projection& projection) {
  const std::vector<engine::TextVertex>& vertices = geometry.vertices();
  const std::vector<engine::TextGlyph>& glyphs = geometry.glyphs();
  const platform::Font* font = geometry.font().get();
  if (vertices.size() >= 4) BeginDraw(transform.gameObject());
  vertices_.clear();
  indices_.clear();
  for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
    SDL_FPoint corners[4];
    for (std::size_t k = 0; k < 4; ++k)
      corners[k] = projection.Apply(transform.TransformPoint(vertices[i + k].position));
    engine::Color colour = vertices[i].color;  // one colour per glyph
    colour.a *= alpha;
    const float height = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    const float localHeight = vertices[i + 1].position.y - vertices[i].position.y;
    if (record_ != nullptr && colour.a >= 0.5f && localHeight > 0.0f)
      record_->AddLetterSize(height * geometry.fontSize() / localHeight);
    SDL_Texture* shape =
        font != nullptr && i / 4 < glyphs.size() ? glyphs_.Find(*font, glyphs[i / 4], height) : nullptr;
    if (shape != nullptr) {
      DrawQuad(corners, colour, shape, 0, 1, 0, 1, false);
      continue;
    }
    // No letter shape: the glyph's box, filled.
    const int base = static_cast<int>(vertices_.size());
    for (const SDL_FPoint& corner : corners) vertices_.push_back({corner, Paint(colour), {0.0f, 0.0f}});
    for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
  }
  if (indices_.empty()) return;
  Submit(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
         static_cast<int>(indices_.size()));
}

void FrameRenderer::DrawQuad(const SDL_FPoint corners[4], engine::Color colour, SDL_Texture* texture, float u0,
                             float u1, float v0, float v1, bool outline, Picture* picture) {
  const SDL_Color c = Paint(colour);
  if (c.a == 0) return;  // nothing to see, the outline neither
  SDL_Rect box;
  // A box a mask cuts goes through the triangles, which are cut to the mask (Submit).
  if (AxisAlignedBox(corners, box) && (!masked_ || InsideMask(box))) {
    // The software renderer fills and copies rectangles many times faster than it rasterises triangles.
    if (box.w > 0 && box.h > 0 && DrawBox(box, c, texture, u0, u1, v0, v1, picture)) {
      if (record_ != nullptr) record_->Extend(corners, 4, c);
      if (outline) DrawOutline(corners, colour);
      return;
    }
  }
  // Texture rows run top down; v runs bottom up.
  const SDL_Vertex quad[4] = {{corners[0], c, {u0, 1.0f - v0}},
                              {corners[1], c, {u0, 1.0f - v1}},
                              {corners[2], c, {u1, 1.0f - v1}},
                              {corners[3], c, {u1, 1.0f - v0}}};
  static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
  Submit(texture, quad, 4, kQuadIndices, 6);
  if (outline) DrawOutline(corners, colour);
}

void FrameRenderer::DrawOutline(const SDL_FPoint corners[4], engine::Color colour) {
  const SDL_Color edge = Paint(OutlineColour(colour));
  SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, edge.a);
  const SDL_FPoint loop[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
  if (!masked_) {
    list_.Lines(loop, 5);
    for (int i = 0; i < 4; ++i) flat_.Touched(&loop[i], 2);  // each edge: the inside stays flat
    return;
  }
  // Under a mask, each edge's part inside it.
  const SDL_FRect mask{static_cast<float>(mask_.x), static_cast<float>(mask_.y), static_cast<float>(mask_.w),
                       static_cast<float>(mask_.h)};
  for (int i = 0; i < 4; ++i) {
    SDL_FPoint side[2] = {loop[i], loop[i + 1]};
    if (!SDL_IntersectFRectAndLine(&mask, &side[0].x, &side[0].y, &side[1].x, &side[1].y)) continue;
    list_.Lines(side, 2);
    flat_.Touched(side, 2);
  }
}

bool FrameRenderer::InsideMask(const SDL_Rect& box) const {
  return box.x >= mask_.x && box.y >= mask_.y && box.x + box.w <= mask_.x + mask_.w &&
         box.y + box.h <= mask_.y + mask_.h;
}

void FrameRenderer::Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                           int indexCount) {
  if (record_ != nullptr) {
    for (int i = 0; i < count; ++i) record_->Extend(vertices[i]);
    record_->Textured(texture != nullptr);
  }
  if (indices == nullptr) {
    sequence_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) sequence_[static_cast<std::size_t>(i)] = i;
    indices = sequence_.data();
    indexCount = count;
  }
  const SDL_FRect frame = masked_ ? SDL_FRect{static_cast<float>(mask_.x), static_cast<float>(mask_.y),
                                              static_cast<float>(mask_.w), static_cast<float>(mask_.h)}
                                  : SDL_FRect{0.0f, 0.0f, width_, height_};
  ClipTriangles(vertices, indices, indexCount, frame, clippedVertices_, clippedIndices_);
  if (!clippedIndices_.empty()) {
    list_.Geometry(texture, clippedVertices_.data(), static_cast<int>(clippedVertices_.size()),
                   clippedIndices_.data(), static_cast<int>(clippedIndices_.size()));
  }
  flat_.Touched(vertices, count);
}

bool FrameRenderer::DrawBox(const SDL_Rect& box, SDL_Color colour, SDL_Texture* texture, float u0, float u1,
                            float v0, float v1, Picture* picture) {
  if (texture == nullptr) return FillBox(box, colour);
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  int width = 0;
  int height = 0;
  if (SDL_GetTextureScaleMode(texture, &scale) != 0 || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
    return false;
  // The picture's part, rows top down (v runs bottom up); mirrored parts are flips of the straight one.
  const SDL_FRect part{std::min(u0, u1) * static_cast<float>(width), (1.0f - std::max(v0, v1)) * static_cast<float>(height),
                       std::abs(u1 - u0) * static_cast<float>(width), std::abs(v1 - v0) * static_cast<float>(height)};
  const SDL_Rect source{static_cast<int>(std::lround(part.x)), static_cast<int>(std::lround(part.y)),
                        static_cast<int>(std::lround(part.w)), static_cast<int>(std::lround(part.h))};
  // A smoothly scaled picture (letter shapes) keeps to the triangles unless it is copied at its own size: the
  // software renderer scales smoothly only through temporary surfaces. It is not kept scaled either: drawn
  // through the triangles onto the frame it blends otherwise than a kept copy of those triangles copied 1:1 does
  // (the letters of a frame drawn afresh differed from the kept frame's).
  if (source.w <= 0 || source.h <= 0) return false;
  SDL_Texture* drawn = texture;
  SDL_Rect drawnPart = source;
  // An untinted nearest-scaled copy of a translucent picture is left to the renderer (but for its visible window
  // across the frame's edge, below): its scaled blend of a translucent pixel rounds otherwise than a 1:1 blend of
  // a kept copy does. Tinted or faded, both blend alike; clear and opaque pixels blend alike in any case.
  const bool untinted = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
  const bool translucent = picture == nullptr || picture->translucent;
  const bool scaledCopy = source.w != box.w || source.h != box.h;
  if (scaledCopy && scale != SDL_ScaleModeNearest) return false;
  if (scaledCopy && !(untinted && translucent)) {
    if (SDL_Texture* scaled = ScaledPicture(texture, source, box.w, box.h)) {
      drawn = scaled;
      drawnPart = {0, 0, box.w, box.h};
    }
  }
  int flip = SDL_FLIP_NONE;
  if (u0 > u1) flip |= SDL_FLIP_HORIZONTAL;
  if (v0 > v1) flip |= SDL_FLIP_VERTICAL;
  if (drawn == texture && (source.w != box.w || source.h != box.h) && flip == SDL_FLIP_NONE &&
      (box.x < 0 || box.y < 0 || box.x + box.w > static_cast<int>(width_) || box.y + box.h > static_cast<int>(height_)) &&
      picture != nullptr && CopyScaledWindow(*picture, source, box, colour)) {
    flat_.Touched(box);
    return true;
  }
  if (flip == SDL_FLIP_NONE && CopyFadedOverFlat(picture, texture, source, drawn, drawnPart, box, colour)) return true;
  SDL_SetTextureColorMod(drawn, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(drawn, colour.a);
  Scaled* kept = drawn != texture ? &scaled_[lastScaled_] : nullptr;
  const bool split = flip == SDL_FLIP_NONE && colour.a == 255 && kept != nullptr && !kept->bands.empty();
  const int result = split ? CopyOpaqueSplit(*kept, colour, box)
                           : Copy(drawn, drawnPart, box, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(drawn, 255, 255, 255);
  SDL_SetTextureAlphaMod(drawn, 255);
  flat_.Touched(box);
  // Its one-colour middle, copied unblended, is that colour on the frame (tinted: once its tinted copy is made).
  if (split && result == 0 && !kept->interior.bands.empty()) {
    const bool plain = colour.r == 255 && colour.g == 255 && colour.b == 255;
    const bool inThisTint = kept->tinted != nullptr && SameTint(kept->tint, colour);
    if (plain || inThisTint) {
      const std::uint32_t argb = plain ? kept->interior.colour : kept->tintedInterior;
      const SDL_Color flat{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb), 255};
      for (const OpaqueBand& band : kept->interior.bands)
        flat_.Flat({box.x + band.left, box.y + band.y, band.right - band.left, band.height}, flat);
    }
  }
  return result == 0;
}

bool FrameRenderer::FillBox(const SDL_Rect& unclipped, SDL_Color colour) {
  const SDL_Rect screen{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
  SDL_Rect box;
  if (!SDL_IntersectRect(&unclipped, &screen, &box)) return true;  // all off the frame
  // Translucent over one known colour: the blended colour, found once, is an opaque fill there.
  if (colour.a != 255 && record_ == nullptr) {
    if (const std::optional<SDL_Color> under = flat_.ColourUnder(box)) {
      if (const std::optional<SDL_Color> blended = BlendedColour(*under, colour)) colour = *blended;
    }
  }
  // An opaque fill needs no blending: it is a plain fill then.
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  if (colour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  list_.FillRect(box);
  const int result = 0;
  if (colour.a == 255) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    flat_.Flat(box, colour);
  } else {
    flat_.Touched(box);
  }
  return result == 0;
}

std::optional<SDL_Color> FrameRenderer::BlendedColour(SDL_Color under, SDL_Color over) {
  // Only where the frame's own renderer blends as SDL's software renderer does; found by that renderer on one
  // pixel, so the pixels are the ones blending every pixel would give.
  if (!softwareTarget_) return std::nullopt;
  if (blendPixel_ == nullptr) {
    blendPixel_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    blendRenderer_ = blendPixel_ != nullptr ? SDL_CreateSoftwareRenderer(blendPixel_) : nullptr;
  }
  if (blendRenderer_ == nullptr) return std::nullopt;
  SDL_SetRenderDrawBlendMode(blendRenderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(blendRenderer_, under.r, under.g, under.b, 255);
  SDL_RenderClear(blendRenderer_);
  SDL_SetRenderDrawBlendMode(blendRenderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(blendRenderer_, over.r, over.g, over.b, over.a);
  const SDL_Rect pixel{0, 0, 1, 1};
  SDL_RenderFillRect(blendRenderer_, &pixel);
  SDL_RenderFlush(blendRenderer_);
  Uint32 value = 0;
  std::memcpy(&value, blendPixel_->pixels, sizeof value);
  SDL_Color blended{};
  SDL_GetRGBA(value, blendPixel_->format, &blended.r, &blended.g, &blended.b, &blended.a);
  if (blended.a != 255) return std::nullopt;
  return blended;
}

SDL_Texture* FrameRenderer::ScaledPicture(SDL_Texture* texture, const SDL_Rect& part, int width, int height) {
  // The software renderer scales a blended picture through a temporary surface on every copy; a frame of large
  // stretched panels would cost several frames' time there.
  if (!softwareTarget_) return nullptr;
  for (Scaled& scaled : scaled_) {
    if (scaled.source == texture && scaled.width == width && scaled.height == height && scaled.part.x == part.x &&
        scaled.part.y == part.y && scaled.part.w == part.w && scaled.part.h == part.h) {
      lastScaled_ = static_cast<std::size_t>(&scaled - scaled_.data());
      if (scaled.texture != nullptr) {
        scaled.lastDrawn = frameNumber_;
        return scaled.texture;
      }
      // Seen, not kept yet: kept once the previous frame drew it at this size too (not a picture growing).
      if (scaled.lastDrawn + 1 != frameNumber_) {
        scaled.lastDrawn = frameNumber_;
        return nullptr;
      }
      break;
    }
  }
  const bool seenBefore = lastScaled_ < scaled_.size() && scaled_[lastScaled_].texture == nullptr &&
                          scaled_[lastScaled_].source == texture && scaled_[lastScaled_].width == width &&
                          scaled_[lastScaled_].height == height && scaled_[lastScaled_].part.x == part.x &&
                          scaled_[lastScaled_].part.y == part.y && scaled_[lastScaled_].part.w == part.w &&
                          scaled_[lastScaled_].part.h == part.h;
  if (!seenBefore) {
    scaled_.push_back({texture, part, width, height, nullptr, frameNumber_, {}, nullptr, {}, 0, {}, 0, {}, {}});
    return nullptr;
  }
  // At most a few full frames' worth of pixels are kept; past that, pictures go through the triangles.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (scaledPixels_ + pixels > MostScaledPixels()) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  if (SDL_GetTextureBlendMode(texture, &blend) != 0) return nullptr;
  SDL_Texture* scaled =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (scaled == nullptr) return nullptr;
  // The part's pixels, unblended, sampled as the frame would sample them at this size.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool made = SDL_SetRenderTarget(renderer_, scaled) == 0;
  if (made) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, width, height};
    made = SDL_RenderCopy(renderer_, texture, &part, &whole) == 0;
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  bandsFound_.clear();
  interiorFound_.bands.clear();
  middlesFound_.clear();
  if (made) {
    readBack_.resize(pixels);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), width * 4) == 0) {
      FindOpaqueBands(readBack_, width, height, kMostBands, bandsFound_);
      FindRowMiddles(readBack_, width, height, middlesFound_);
      if (!bandsFound_.empty()) FindFlatInterior(readBack_, width, height, kMostBands, interiorFound_);
    }
  }
  if (SDL_SetRenderTarget(renderer_, target) != 0) made = false;
  if (!made) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  SDL_SetTextureBlendMode(scaled, blend);
  scaled_[lastScaled_] = {texture,  part,    width, height, scaled, frameNumber_,
                          std::vector<OpaqueBand>(bandsFound_.begin(), bandsFound_.end()), nullptr, {}, 0,
                          interiorFound_, 0, middlesFound_, {}};
  scaledPixels_ += pixels;
  return scaled;
}

int FrameRenderer::CopyOpaqueSplit(Scaled& scaled, SDL_Color tint, const SDL_Rect& box) {
  SDL_Texture* texture = scaled.texture;
  SDL_Texture* tinted = TintedCopy(scaled, tint);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blend);
  int result = 0;
  // Blended: each band's parts left and right of its opaque run (the whole band where it has none).
  for (const OpaqueBand& band : scaled.bands) {
    const SDL_Rect parts[2] = {{0, band.y, band.left, band.height},
                               {band.right, band.y, box.w - band.right, band.height}};
    for (const SDL_Rect& part : parts) {
      if (part.w <= 0) continue;
      const SDL_Rect to{box.x + part.x, box.y + part.y, part.w, part.h};
      result |= Copy(texture, part, to, SDL_FLIP_NONE);
    }
  }
  // Unblended: the opaque runs, from the tinted copy when there is one.
  SDL_Texture* opaque = tinted != nullptr ? tinted : texture;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  for (const OpaqueBand& band : scaled.bands) {
    if (band.right <= band.left) continue;
    const SDL_Rect part{band.left, band.y, band.right - band.left, band.height};
    const SDL_Rect to{box.x + part.x, box.y + part.y, part.w, part.h};
    result |= Copy(opaque, part, to, SDL_FLIP_NONE);
  }
  SDL_SetTextureBlendMode(texture, blend);
  return result;
}

SDL_Texture* FrameRenderer::TintedCopy(Scaled& scaled, SDL_Color tint) {
  // Untinted, the unblended copy is already a plain copy.
  if (tint.r == 255 && tint.g == 255 && tint.b == 255) return nullptr;
  if (scaled.tinted != nullptr && SameTint(scaled.tint, tint)) {
    scaled.tintSeen = frameNumber_;
    return scaled.tinted;
  }
  // A tinted copy this frame has drawn from stays until the frame is drawn: another tint at the same size (a
  // second pencil of one picture) is copied through the colour modulation.
  if (scaled.tinted != nullptr && scaled.tintSeen == frameNumber_) return nullptr;
  // Kept once the previous frame drew it in this tint too (not a colour that changes every frame).
  const bool seenBefore = SameTint(scaled.tint, tint) && scaled.tintSeen + 1 == frameNumber_;
  scaled.tint = tint;
  scaled.tintSeen = frameNumber_;
  const std::size_t pixels = static_cast<std::size_t>(scaled.width) * static_cast<std::size_t>(scaled.height);
  if (scaled.tinted != nullptr) {
    list_.ForgetTextures();
    SDL_DestroyTexture(scaled.tinted);
    scaled.tinted = nullptr;
    scaledPixels_ -= pixels;
  }
  if (!seenBefore || scaledPixels_ + pixels > MostScaledPixels()) return nullptr;
  SDL_Texture* tinted =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scaled.width, scaled.height);
  if (tinted == nullptr) return nullptr;
  // The very copy the frame would make of its opaque runs (unblended, tinted, onto ARGB8888 pixels), made once.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool made = SDL_SetRenderTarget(renderer_, tinted) == 0;
  if (made) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(scaled.texture, &blend);
    SDL_SetTextureBlendMode(scaled.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(scaled.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(scaled.texture, 255);
    made = SDL_RenderCopy(renderer_, scaled.texture, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(scaled.texture, blend);
    // Its one-colour middle as this copy has it (the tint rounded as SDL rounds it).
    if (made && !scaled.interior.bands.empty()) {
      const SDL_Rect pixel{scaled.interior.bands[0].left, scaled.interior.bands[0].y, 1, 1};
      made = SDL_RenderReadPixels(renderer_, &pixel, SDL_PIXELFORMAT_ARGB8888, &scaled.tintedInterior, 4) == 0;
    }
  }
  if (SDL_SetRenderTarget(renderer_, target) != 0) made = false;
  if (!made) {
    SDL_DestroyTexture(tinted);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tinted, SDL_BLENDMODE_NONE);
  scaled.tinted = tinted;
  scaledPixels_ += pixels;
  return tinted;
}

int FrameRenderer::Copy(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, SDL_RendererFlip flip) {
  list_.Copy(texture, part, to, flip);
  return 0;
}

bool FrameRenderer::CopyScaledWindow(Picture& picture, const SDL_Rect& part, const SDL_Rect& box, SDL_Color colour) {
  if (!softwareTarget_) return false;
  const SDL_Rect screen{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&box, &screen, &visible)) return true;  // all off the frame
  if (pictures_.PixelsOf(picture) == nullptr) return false;
  list_.WindowCopy(&picture, part, box, colour, box);
  return true;
}

void FrameRenderer::CopyWindow(void* picturePointer, const SDL_Rect& part, const SDL_Rect& box, SDL_Color colour,
                               const SDL_Rect& piece) {
  Picture& picture = *static_cast<Picture*>(picturePointer);
  const PicturePixels* pixels = pictures_.PixelsOf(picture);
  const SDL_Rect screen{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
  SDL_Rect shown;
  SDL_Rect visible;
  if (pixels == nullptr || !SDL_IntersectRect(&box, &piece, &shown) || !SDL_IntersectRect(&shown, &screen, &visible))
    return;
  // The window in the picture's own pixel format, as the renderer's temporary picture is (the blit that
  // follows, and so its rounding, depends on the format).
  Window* window = nullptr;
  for (Window& known : windows_) {
    if (known.format == pixels->format) window = &known;
  }
  if (window == nullptr) {
    windows_.push_back({pixels->format, nullptr, 0, 0});
    window = &windows_.back();
  }
  if (window->texture == nullptr || window->width < screen.w || window->height < screen.h) {
    if (window->texture != nullptr) SDL_DestroyTexture(window->texture);
    window->texture = SDL_CreateTexture(renderer_, pixels->format, SDL_TEXTUREACCESS_STREAMING, screen.w, screen.h);
    window->width = window->texture != nullptr ? screen.w : 0;
    window->height = window->texture != nullptr ? screen.h : 0;
    if (window->texture == nullptr) return;
  }
  const SDL_Rect locked{0, 0, visible.w, visible.h};
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(window->texture, &locked, &out, &pitch) != 0) return;
  ScaleNearestWindow(pixels->pixels.data(), pixels->width * 4, part, box.w, box.h,
                     {visible.x - box.x, visible.y - box.y, visible.w, visible.h}, static_cast<std::uint32_t*>(out),
                     pitch);
  SDL_UnlockTexture(window->texture);
  // As the software renderer blits its full-size temporary picture: the picture's blend mode and modulation. An
  // opaque picture drawn opaque blends to its own pixels: it is copied unblended.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(picture.texture, &blend);
  SDL_SetTextureBlendMode(window->texture, picture.opaque && colour.a == 255 ? SDL_BLENDMODE_NONE : blend);
  SDL_SetTextureColorMod(window->texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(window->texture, colour.a);
  SDL_RenderCopy(renderer_, window->texture, &locked, &visible);
}

const std::vector<RowMiddle>& FrameRenderer::MiddlesOf(Picture& picture, const PicturePixels& pixels) {
  if (!picture.middlesFound) {
    FindRowMiddles(pixels.pixels, pixels.width, pixels.height, picture.middles);
    picture.middlesFound = true;
  }
  return picture.middles;
}

bool FrameRenderer::CopyFadedOverFlat(Picture* picture, SDL_Texture* texture, const SDL_Rect& source,
                                      SDL_Texture* drawn, const SDL_Rect& drawnPart, const SDL_Rect& box,
                                      SDL_Color colour) {
  if (!softwareTarget_ || record_ != nullptr || colour.a == 255 || colour.a == 0) return false;
  const SDL_Rect screen{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
  if (!RectContains(screen, box)) return false;
  // The rows' middles of what is copied: the kept copy's own, or the picture's.
  const std::vector<RowMiddle>* middles = nullptr;
  ScaledMiddleBands* inBox = nullptr;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  int sourceWidth = box.w;
  if (drawn != texture) {
    middles = &scaled_[lastScaled_].middles;
    inBox = &scaled_[lastScaled_].scaledMiddles;
  } else {
    const PicturePixels* pixels = picture != nullptr ? pictures_.PixelsOf(*picture) : nullptr;
    if (pixels == nullptr || source.x != 0 || source.y != 0 || source.w != pixels->width ||
        source.h != pixels->height)
      return false;
    middles = &MiddlesOf(*picture, *pixels);
    inBox = &picture->scaledMiddles;
    format = pixels->format;
    sourceWidth = pixels->width;
  }
  // In the box's rows: found again only when the box's size changes.
  if (inBox->width != box.w || inBox->height != box.h) {
    const int slack = std::max(2, box.w / 32);
    inBox->found = ScaledMiddles(*middles, sourceWidth, box.w, box.h, slack, kMostBands, inBox->bands);
    inBox->width = box.w;
    inBox->height = box.h;
    inBox->stamp = ++bandsStamps_;
  }
  if (!inBox->found) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  if (SDL_GetTextureBlendMode(drawn, &blend) != 0) return false;
  flat_.Focus(box);
  // The plan: an earlier frame's, where the same copy of the same bands lands on the same areas of the frame (a
  // still list's faded cards), else made now and kept.
  const std::vector<FlatAreas::Area>& under = flat_.Focused();
  FadedPlan* kept = nullptr;
  if (under.size() <= kMostPlannedUnder) {
    if (fadedPlans_.empty()) fadedPlans_.resize(kFadedPlanSlots);
    kept = &fadedPlans_[FadedPlanSlot(inBox->stamp, box, colour)];
  }
  const auto same = [&](const FadedPlan& p) {
    return p.used && p.bandsStamp == inBox->stamp && p.picture == picture && p.drawn == drawn &&
           SameRect(p.source, source) && SameRect(p.drawnPart, drawnPart) && SameRect(p.box, box) &&
           SameColour(p.colour, colour) && p.blend == blend && p.format == format && FlatAreas::Same(p.under, under);
  };
  const bool planned = kept != nullptr && same(*kept);
  if (!planned) {
    const bool worth = PlanFadedCopy(inBox->bands, box, format, blend, colour);
    if (kept != nullptr) {
      FadedPlan& plan = *kept;
      plan.used = true;
      plan.bandsStamp = inBox->stamp;
      plan.picture = picture;
      plan.drawn = drawn;
      plan.source = source;
      plan.drawnPart = drawnPart;
      plan.box = box;
      plan.colour = colour;
      plan.blend = blend;
      plan.format = format;
      plan.worth = worth;
      plan.under.assign(under.begin(), under.end());
      plan.bands.assign(splitBands_.begin(), splitBands_.end());
      plan.fills.assign(bandFills_.begin(), bandFills_.end());
      plan.pieces.assign(blendedPieces_.begin(), blendedPieces_.end());
    }
    if (!worth) return false;
  } else if (!kept->worth) {
    return false;
  }
  const std::vector<MiddleBand>& bands = kept != nullptr ? kept->bands : splitBands_;
  const std::vector<std::optional<SDL_Color>>& fills = kept != nullptr ? kept->fills : bandFills_;
  const std::vector<SDL_Rect>& pieces = kept != nullptr ? kept->pieces : blendedPieces_;
  const bool scaled = drawnPart.w != box.w || drawnPart.h != box.h;
  SDL_SetTextureColorMod(drawn, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(drawn, colour.a);
  for (const SDL_Rect& piece : pieces) {
    const SDL_Rect to{box.x + piece.x, box.y + piece.y, piece.w, piece.h};
    if (scaled) {
      list_.WindowCopy(picture, source, box, colour, to);
    } else {
      Copy(drawn, {drawnPart.x + piece.x, drawnPart.y + piece.y, piece.w, piece.h}, to, SDL_FLIP_NONE);
    }
  }
  SDL_SetTextureColorMod(drawn, 255, 255, 255);
  SDL_SetTextureAlphaMod(drawn, 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (!fills[i]) continue;
    const MiddleBand& band = bands[i];
    const SDL_Color fill = *fills[i];
    SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, 255);
    list_.FillRect({box.x + band.left, box.y + band.y, band.right - band.left, band.height});
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  flat_.Touched(box);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (!fills[i]) continue;
    const MiddleBand& band = bands[i];
    flat_.Flat({box.x + band.left, box.y + band.y, band.right - band.left, band.height}, *fills[i]);
  }
  return true;
}

std::size_t FrameRenderer::FadedPlanSlot(std::uint64_t stamp, const SDL_Rect& box, SDL_Color colour) {
  const std::uint64_t place = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(box.x)) << 32) ^
                              static_cast<std::uint32_t>(box.y);
  const std::uint64_t tint = (std::uint64_t{colour.r} << 24) | (std::uint64_t{colour.g} << 16) |
                             (std::uint64_t{colour.b} << 8) | colour.a;
  // Mixed as splitmix64 mixes, so that every bit of the three reaches the slot's.
  std::uint64_t h = stamp ^ (place * 0x9E3779B97F4A7C15ull) ^ (tint * 0xC2B2AE3D27D4EB4Full);
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<std::size_t>(h % kFadedPlanSlots);
}

bool FrameRenderer::PlanFadedCopy(const std::vector<MiddleBand>& boxBands, const SDL_Rect& box, Uint32 format,
                                  SDL_BlendMode blend, SDL_Color colour) {
  // Each band's middle: the colour the copy gives there, where the frame is one known colour under it (a band
  // over several colours, as a card's darkening inside, is cut where the colour under it changes).
  splitBands_.clear();
  bandUnders_.clear();
  for (const MiddleBand& band : boxBands) {
    const int bottom = band.y + band.height;
    for (int y = band.y; y < bottom;) {
      MiddleBand part = band;
      part.y = y;
      part.height = bottom - y;
      std::optional<SDL_Color> under;
      if (band.right - band.left >= 2 && splitBands_.size() + 1 < kMostSplitBands) {
        int rows = 0;
        under = flat_.ColourUnderTop({box.x + band.left, box.y + y, band.right - band.left, part.height}, rows);
        part.height = under ? rows : 1;  // unknown: this row blended, the next may lie over one colour
      }
      splitBands_.push_back(part);
      bandUnders_.push_back(under);
      y += part.height;
    }
  }
  CopiedColours(format, blend, colour);
  // The rest, blended as the whole copy blends it there: the ink left and right of each filled middle (all of a
  // band's ink where it has none; clear pixels blend to what is under them). Pieces of neighbouring bands are
  // joined into their bounding box while that blends few pixels more (the fills, drawn after, cover the middles
  // again), the left and right ones never overlapping.
  blendedPieces_.clear();
  std::size_t blended = 0;
  SDL_Rect open[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
  std::size_t openUseful[2] = {0, 0};
  const auto areaOf = [](const SDL_Rect& r) { return static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h); };
  for (std::size_t i = 0; i < splitBands_.size(); ++i) {
    const MiddleBand& band = splitBands_[i];
    if (band.inkRight <= band.inkLeft) continue;
    const bool filled = bandFills_[i].has_value();
    const SDL_Rect pieces[2] = {
        {band.inkLeft, band.y, (filled ? band.left : band.inkRight) - band.inkLeft, band.height},
        {band.right, band.y, filled ? band.inkRight - band.right : 0, band.height}};
    // Both sides joined, or both begun again (so a joined box meets only the other side's open one).
    SDL_Rect joined[2];
    bool joins = true;
    for (int side = 0; side < 2; ++side) {
      blended += pieces[side].w > 0 ? areaOf(pieces[side]) : 0;
      joined[side] = open[side];
      if (pieces[side].w <= 0) continue;
      if (open[side].w <= 0) {
        joined[side] = pieces[side];
        continue;
      }
      SDL_UnionRect(&open[side], &pieces[side], &joined[side]);
      joins = joins && open[side].y + open[side].h == pieces[side].y &&
              areaOf(joined[side]) * 4 <= (openUseful[side] + areaOf(pieces[side])) * 5 + 256;
    }
    if (joins && joined[0].w > 0 && joined[1].w > 0 && SDL_HasIntersection(&joined[0], &joined[1])) joins = false;
    if (!joins) {
      for (int side = 0; side < 2; ++side) {
        if (open[side].w > 0) blendedPieces_.push_back(open[side]);
        open[side] = pieces[side].w > 0 ? pieces[side] : SDL_Rect{0, 0, 0, 0};
        openUseful[side] = pieces[side].w > 0 ? areaOf(pieces[side]) : 0;
      }
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      if (pieces[side].w <= 0) continue;
      open[side] = joined[side];
      openUseful[side] += areaOf(pieces[side]);
    }
  }
  for (const SDL_Rect& last : open) {
    if (last.w > 0) blendedPieces_.push_back(last);
  }
  // Worth it where much of the copy is filled or clear.
  return blended * 10 <= static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 7;
}

void FrameRenderer::CopiedColours(Uint32 format, SDL_BlendMode blend, SDL_Color mod) {
  const auto packed = [](SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
  };
  if (copied_.empty()) copied_.assign(kCopiedSlots, Copied{});
  const auto slotOf = [&](std::uint32_t pixel, SDL_Color under) {
    std::uint64_t h = (std::uint64_t{pixel} * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t{packed(under)} * 0xC2B2AE3D27D4EB4Full) ^
                      (std::uint64_t{packed(mod)} * 0x165667B19E3779F9ull) ^ (std::uint64_t{format} << 7) ^
                      static_cast<std::uint64_t>(blend);
    h ^= h >> 29;
    return static_cast<std::size_t>(h % kCopiedSlots);
  };
  bandFills_.assign(splitBands_.size(), std::nullopt);
  missed_.clear();
  for (std::size_t i = 0; i < splitBands_.size(); ++i) {
    if (!bandUnders_[i]) continue;
    const Copied& known = copied_[slotOf(splitBands_[i].colour, *bandUnders_[i])];
    if (known.used && known.format == format && known.pixel == splitBands_[i].colour && known.blend == blend &&
        SameColour(known.mod, mod) && SameColour(known.under, *bandUnders_[i])) {
      bandFills_[i] = known.result;
    } else {
      missed_.push_back(i);
    }
  }
  if (missed_.empty() || !softwareTarget_) return;
  if (rowSurface_ == nullptr) {
    rowSurface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kMostSplitBands), 1, 32, SDL_PIXELFORMAT_ARGB8888);
    rowRenderer_ = rowSurface_ != nullptr ? SDL_CreateSoftwareRenderer(rowSurface_) : nullptr;
  }
  if (rowRenderer_ == nullptr) return;
  SDL_Texture* row = nullptr;
  for (const RowTexture& known : rowTextures_) {
    if (known.format == format) row = known.texture;
  }
  if (row == nullptr) {
    row = SDL_CreateTexture(rowRenderer_, format, SDL_TEXTUREACCESS_STATIC, static_cast<int>(kMostSplitBands), 1);
    if (row == nullptr) return;
    rowTextures_.push_back({format, row});
  }
  // The colours side by side over the colours under them, in one copy as the frame makes it (a faded or tinted
  // copy blends each pixel on its own, wherever it stands).
  const int count = static_cast<int>(missed_.size());
  rowPixels_.resize(missed_.size());
  auto* under = static_cast<std::uint32_t*>(rowSurface_->pixels);
  for (int k = 0; k < count; ++k) {
    const std::size_t i = missed_[static_cast<std::size_t>(k)];
    rowPixels_[static_cast<std::size_t>(k)] = splitBands_[i].colour;
    const SDL_Color u = *bandUnders_[i];
    under[k] = SDL_MapRGBA(rowSurface_->format, u.r, u.g, u.b, 255);
  }
  const SDL_Rect part{0, 0, count, 1};
  if (SDL_UpdateTexture(row, &part, rowPixels_.data(), count * 4) != 0) return;
  SDL_SetTextureBlendMode(row, blend);
  SDL_SetTextureColorMod(row, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(row, mod.a);
  if (SDL_RenderCopy(rowRenderer_, row, &part, &part) != 0) return;
  SDL_RenderFlush(rowRenderer_);
  for (int k = 0; k < count; ++k) {
    const std::size_t i = missed_[static_cast<std::size_t>(k)];
    SDL_Color result{};
    SDL_GetRGBA(under[k], rowSurface_->format, &result.r, &result.g, &result.b, &result.a);
    if (result.a != 255) continue;
    bandFills_[i] = result;
    copied_[slotOf(splitBands_[i].colour, *bandUnders_[i])] =
        Copied{true, format, splitBands_[i].colour, blend, mod, *bandUnders_[i], result};
  }
}

void FrameRenderer::ForgetUnusedScaledPictures() {
  constexpr std::uint64_t kKeptFrames = 120;  // about two seconds at 60 frames a second
  for (std::size_t i = 0; i < scaled_.size();) {
    const bool kept = scaled_[i].texture != nullptr;
    if (frameNumber_ - scaled_[i].lastDrawn <= (kept ? kKeptFrames : 1)) {
      ++i;
      continue;
    }
    if (kept || scaled_[i].tinted != nullptr) list_.ForgetTextures();  // the last frame may have drawn from them
    if (kept) {
      SDL_DestroyTexture(scaled_[i].texture);
      scaledPixels_ -= static_cast<std::size_t>(scaled_[i].width) * static_cast<std::size_t>(scaled_[i].height);
    }
    if (scaled_[i].tinted != nullptr) {
      SDL_DestroyTexture(scaled_[i].tinted);
      scaledPixels_ -= static_cast<std::size_t>(scaled_[i].width) * static_cast<std::size_t>(scaled_[i].height);
    }
    scaled_[i] = std::move(scaled_.back());
    scaled_.pop_back();
  }
}

SDL_Texture* FrameRenderer::TextureFor(const std::string& image) {
  const Picture* picture = pictures_.Find(image);
  return picture != nullptr ? picture->texture : nullptr;
}

}  // namespace backend
