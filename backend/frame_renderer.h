#pragma once
// FrameRenderer: draws the current world's frame with an SDL renderer (the software one on an off-screen
// surface, or a window's). It only reads the engine's data; draw order and what is drawn: docs/window.md.
//
// Order: the frame is cleared with the background colour of the first camera by depth (opaque); then every
// active-and-enabled camera by depth (ties: creation order) draws its renderers and the canvases it shows
// (ScreenSpaceCamera with it as worldCamera, WorldSpace whose event camera it is) in one order: sorting layer
// (backend/sorting_layers.h), sortingOrder, distance from the camera (far first), renderers before canvases,
// then creation order (renderers) or hierarchy order (canvases); then its particle systems and text meshes;
// last, the overlay canvases by sorting layer, sortingOrder and hierarchy order. A canvas draws its graphics in
// hierarchy order (depth first), children over parents; a nested canvas with overrideSorting is left out of its
// parent's tree and sorted as a canvas of its own.
//
// Sprites and UI images draw their sprite's picture when the sprite names an image that loads (relative to
// `imageRoot`), else a flat quad in the sprite's placeholder colour (backend/placeholder_colour.h) with an
// outline; an Image without a sprite is a plain rectangle of its colour. Text is drawn as letter shapes
// (backend/glyph_atlas.h), each glyph's quad being its ink box. Pictures are loaded once per file and
// kept (backend/picture_store.h; a file that fails is logged once and drawn as a placeholder from then on).
//
// Axis-aligned quads reach SDL as rectangle fills and copies, and translucent rectangles over a part of one
// known colour as opaque fills of the blended colour (backend/flat_areas.h): on the software renderer these
// cost a fraction of its triangles, with the same pixels (docs/window.md, "Drawing fast").
//
// Each camera also draws its particle systems after its renderers (they are not renderers in the engine), and
// the main camera the video players' areas before anything else (backend/video_area.h). Lines, particles and
// video areas are drawn in backend/frame_effects.cpp.
//
// Given a DrawRecord, the same traversal draws which draw covers each pixel instead of colours (the driver's
// screen checks, backend/drawn_frame.h): every vertex is painted in its draw's number, opaque where its colour is
// at least half opaque, and pictures as white silhouettes (alpha 255 where theirs is at least half, else 0;
// letter shapes 255 wherever they have ink; sampled nearest), so each pixel ends up holding exactly the number of the last draw that covered it. A video
// area is one draw of its player's object, the whole area.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "backend/draw_list.h"
#include "backend/flat_areas.h"
#include "backend/flat_interior.h"
#include "backend/draw_record.h"
#include "backend/glyph_atlas.h"
#include "backend/line_mesh.h"
#include "backend/opaque_bands.h"
#include "backend/picture_store.h"
#include "backend/scaled_interior.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
struct SlicedGrid;
class LineRenderer;
class Object;
class ParticleSystem;
class RectMask2D;
class RectTransform;
class Renderer;
class SpriteRenderer;
class Text;
class TextGeometry;
class TextMesh;
class Transform;
class VideoPlayer;
}  // namespace engine

namespace backend {

// An engine colour as an SDL one (clamped to [0, 1], rounded).
SDL_Color ToSdlColour(engine::Color colour);

class FrameRenderer : private DrawList::WindowCopier {
 public:
  // `renderer` stays owned by the caller and must outlive this object, as `record` (when given: the draw-number
  // frame above).
  FrameRenderer(SDL_Renderer* renderer, std::string imageRoot, DrawRecord* record = nullptr);
  ~FrameRenderer() override;
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws the current world's frame at `width` x `height` pixels (the engine's screen size). On a software
  // renderer only what changed since the last frame is drawn again (backend/draw_list.h): its target must keep
  // the last frame's pixels, as a surface does.
  void Draw(int width, int height);
  // The pixels the last frame drew again (the whole frame, or the parts that changed).
  std::size_t drawnPixels() const { return list_.drawnPixels(); }
  // The last frame's layers (a scrolled list's rows): copied, and drawn again (backend/draw_list.h).
  DrawList::LayerCounts layerCounts() const { return list_.layerCounts(); }
  // The next frame is drawn whole (benchmarks: the cost of a frame in which everything changed).
  void DrawWholeNextFrame() { list_.Forget(); }
  // The letter shapes drawn so far (how many were rasterised).
  const GlyphAtlas& glyphAtlas() const { return glyphs_; }

 private:
  // A renderer or a canvas in a camera's draw order (the overlay canvases' too), bottom first: sorting layer,
  // sortingOrder, distance (far first), renderers before canvases, then creation order (renderers) or
  // hierarchy order (canvases).
  struct SortedItem {
    int layerRank;
    int order;
    float distance;
    bool isCanvas;
    std::uint32_t sequence;
    engine::Renderer* renderer;
    engine::Canvas* canvas;
    bool operator<(const SortedItem& other) const;
  };
  // How world points reach the frame: through a camera, or as screen pixels (overlay canvases).
  struct Projection {
    const engine::Camera* camera = nullptr;
    float height = 0.0f;
    SDL_FPoint Apply(engine::Vector3 world) const;
  };

  void DrawCamera(const engine::Camera& camera);
  // sorted_ in its order.
  void DrawSorted(const Projection& projection);
  // A canvas's graphics from `transform` down; `canvasRoot`: the canvas itself (else nested canvases that sort
  // on their own are left out).
  void DrawCanvasTree(engine::Transform& transform, const Projection& projection, bool canvasRoot);
  // The children of `transform` (a scrolled list's rows as layers).
  void DrawChildren(engine::Transform& transform, const Projection& projection);
  // A mask's rect as the frame's pixels whose centres lie inside it.
  static SDL_Rect MaskBox(const engine::RectTransform& rect, const engine::RectMask2D& mask,
                          const Projection& projection);
  // Whether a box lies wholly inside mask_.
  bool InsideMask(const SDL_Rect& box) const;
  // Whether `transform` is the content a LoopListView scrolls (its rows are drawn as layers).
  static bool IsListContent(const engine::Transform& transform);
  void DrawSprite(const engine::SpriteRenderer& sprite, const Projection& projection);
  void DrawLine(const engine::LineRenderer& line, const Projection& projection);
  void DrawParticles(const engine::Camera& camera, const Projection& projection);
  void DrawVideoAreas();
  // vertices_ / indices_ as triangles.
  void DrawVertices(SDL_Texture* texture);
  void DrawImage(const engine::Image& image, const Projection& projection);
  // A sliced image: each cell of its grid (engine/ui/image.h) drawn from its part of the picture, the middle only
  // with fillCenter.
  void DrawSliced(const engine::Transform& transform, const engine::SlicedGrid& grid, bool fillCenter,
                  engine::Color colour, Picture& picture, const Projection& projection);
  void DrawRadialFill(const engine::Image& image, const engine::Rect& rect, engine::Color colour,
                      SDL_Texture* texture, const Projection& projection);
  // Each glyph's letter shape (GlyphAtlas) in its quad; a glyph without one as its filled quad.
  void DrawGlyphs(const engine::TextGeometry& geometry, const engine::Transform& transform, float alpha,
                  const Projection& projection);
  // Four corners (bottom-left, top-left, top-right, bottom-right) as two triangles, with a picture (u0..u1,
  // v0..v1, v up) or flat; an outline around them when `outline` is set.
  // `picture`: the loaded picture `texture` is, if it is one.
  void DrawQuad(const SDL_FPoint corners[4], engine::Color colour, SDL_Texture* texture, float u0, float u1,
                float v0, float v1, bool outline, Picture* picture = nullptr);
  // An axis-aligned quad as a filled or copied rectangle; false when it must go through the triangles.
  bool DrawBox(const SDL_Rect& box, SDL_Color colour, SDL_Texture* texture, float u0, float u1, float v0, float v1,
               Picture* picture);
  void DrawOutline(const SDL_FPoint corners[4], engine::Color colour);
  // A flat rectangle, clipped to the frame; translucent over a part known to be one colour (flat_), filled
  // with the blended colour at once.
  bool FillBox(const SDL_Rect& box, SDL_Color colour);
  // `over` blended onto opaque `under` as this frame's renderer blends it (nothing when that is not known).
  std::optional<SDL_Color> BlendedColour(SDL_Color under, SDL_Color over);
  SDL_Texture* TextureFor(const std::string& image);
  // A picture's part as it looks nearest-scaled to `width` x `height` (scaled once by a copy, and kept while it
  // is drawn), so the frame copies it 1:1; null where it cannot be kept (not a software renderer, or the kept
  // pictures' pixels are at their limit).
  SDL_Texture* ScaledPicture(SDL_Texture* texture, const SDL_Rect& part, int width, int height);

  // A nearest-scaled copy of `part` into `box` that crosses the frame's edge: only its visible window scaled
  // (backend/nearest_scale.h), then copied 1:1 as the software renderer copies its scaled picture; false where
  // that cannot be done (the renderer then copies it).
  bool CopyScaledWindow(Picture& picture, const SDL_Rect& part, const SDL_Rect& box, SDL_Color colour);
  // The window copy itself, when the frame's calls are made (DrawList::WindowCopier).
  void CopyWindow(void* picture, const SDL_Rect& part, const SDL_Rect& box, SDL_Color colour,
                  const SDL_Rect& piece) override;
  // A faded copy of a picture with a one-colour middle (its kept scaled copy's, or the whole picture's scaled to
  // `box`): where that middle lies over one known colour it is an opaque fill of the colour blending gives, and
  // only the rest is blended, from the kept copy 1:1 or sampled as the renderer would (the visible window's way);
  // false where that cannot be done (drawn as one copy then). `drawn` / `drawnPart`: what would be copied. Its
  // plan (PlanFadedCopy) is kept and used again while the same copy lands on the same areas (fadedPlans_).
  bool CopyFadedOverFlat(Picture* picture, SDL_Texture* texture, const SDL_Rect& source, SDL_Texture* drawn,
                         const SDL_Rect& drawnPart, const SDL_Rect& box, SDL_Color colour);
  // The faded copy's plan over the frame's colours in `box` (of `boxBands`, the copy's bands there): splitBands_
  // cut where the colour under them changes, bandFills_ their colours, blendedPieces_ the rest to blend; false
  // where too little of it is filled or clear to be worth it.
  bool PlanFadedCopy(const std::vector<MiddleBand>& boxBands, const SDL_Rect& box, Uint32 format,
                     SDL_BlendMode blend, SDL_Color colour);
  static std::size_t FadedPlanSlot(std::uint64_t stamp, const SDL_Rect& box, SDL_Color colour);
  // A picture's rows' one-colour middles, found once.
  const std::vector<RowMiddle>& MiddlesOf(Picture& picture, const PicturePixels& pixels);
  // bandFills_ for splitBands_ over bandUnders_: each band's colour (of `format`) copied 1:1 with `blend` and
  // modulation `mod` onto the opaque colour under it, as this frame's renderer copies it (nothing where that is
  // not known or not opaque). Answers are kept; the rest are found in one copy of a row of pixels.
  void CopiedColours(Uint32 format, SDL_BlendMode blend, SDL_Color mod);
  // A copy with the texture's current blending and tint, through the frame's calls; 0.
  int Copy(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, SDL_RendererFlip flip);
  struct Scaled;
  // A kept picture's copy in `tint` (opaque): its opaque runs unblended (tinted once and kept, TintedCopy), the
  // rest of each band blended.
  int CopyOpaqueSplit(Scaled& scaled, SDL_Color tint, const SDL_Rect& box);
  // `scaled` as an unblended copy in `tint` draws it (only its opaque runs are used), made once the same tint is
  // drawn two frames running; null when untinted or not (yet) kept.
  SDL_Texture* TintedCopy(Scaled& scaled, SDL_Color tint);
  // Lets go of the scaled pictures no frame has drawn for a while.
  void ForgetUnusedScaledPictures();
  // The draw-number frame's hooks (no-ops for colours): the next draw is the object's; the colour a vertex is
  // given; triangles handed to SDL (and counted into the draw's box).
  void BeginDraw(const engine::GameObject& object, bool sparks = false) {
    if (record_ != nullptr) record_->Begin(object, sparks);
  }
  SDL_Color Paint(engine::Color colour) const { return record_ != nullptr ? record_->Paint(colour) : ToSdlColour(colour); }
  void Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

  SDL_Renderer* renderer_;
  DrawRecord* record_;
  PictureStore pictures_;
  GlyphAtlas glyphs_;
  float width_ = 0.0f;
  float height_ = 0.0f;
  // Kept between frames so a frame allocates nothing once they have grown.
  // Under a RectMask2D (masked_), what a canvas draws is cut to mask_ (the frame's pixels, all masks above laid
  // over one another).
  SDL_Rect mask_{0, 0, 0, 0};
  bool masked_ = false;
  std::vector<engine::Object*> objects_;
  std::vector<engine::Camera*> cameras_;
  std::vector<engine::Canvas*> canvases_;
  std::vector<engine::TextMesh*> textMeshes_;
  std::vector<engine::ParticleSystem*> particleSystems_;
  std::vector<engine::VideoPlayer*> videoPlayers_;
  LineMesh lineMesh_;
  FlatAreas flat_;
  bool softwareTarget_ = false;
  SDL_Surface* blendPixel_ = nullptr;  // one pixel, for BlendedColour
  SDL_Renderer* blendRenderer_ = nullptr;
  struct Scaled {
    SDL_Texture* source;
    SDL_Rect part;
    int width;
    int height;
    SDL_Texture* texture;
    std::uint64_t lastDrawn;  // frame number
    std::vector<OpaqueBand> bands;  // its opaque runs (copied without blending), maybe none
    SDL_Texture* tinted;      // it as drawn in `tint` (unblended), or null
    SDL_Color tint;           // the last tint it was drawn in
    std::uint64_t tintSeen;   // the last frame that drew it in `tint`
    FlatInterior interior;    // its one-colour middle, maybe none
    std::uint32_t tintedInterior;  // that middle's colour in `tinted` (ARGB8888)
    std::vector<RowMiddle> middles;  // its rows' one-colour middles
    ScaledMiddleBands scaledMiddles;  // those in its own rows, once asked for
  };
  // The kept pictures' pixels at most: six frames' worth (frames of 1920x1080 at least); past that, pictures are
  // drawn as they are.
  std::size_t MostScaledPixels() const;
  static constexpr std::size_t kMostBands = 64;  // a picture with more is drawn blended
  std::vector<std::uint32_t> readBack_;          // a kept picture's pixels, read to find its bands
  std::vector<OpaqueBand> bandsFound_;
  FlatInterior interiorFound_;
  std::vector<RowMiddle> middlesFound_;
  std::vector<Scaled> scaled_;
  std::vector<MiddleBand> splitBands_;  // those cut where the colour under them changes, at most kMostSplitBands
  static constexpr std::size_t kMostSplitBands = 128;
  std::vector<std::optional<SDL_Color>> bandFills_;
  std::vector<SDL_Rect> blendedPieces_;
  std::vector<std::optional<SDL_Color>> bandUnders_;
  struct Copied {
    bool used;
    Uint32 format;
    Uint32 pixel;
    SDL_BlendMode blend;
    SDL_Color mod, under, result;
  };
  static constexpr std::size_t kCopiedSlots = 4096;  // CopiedColours' answers, by a hash of the question
  std::vector<Copied> copied_;
  std::vector<std::size_t> missed_;  // bands whose colour is found by copying
  SDL_Surface* rowSurface_ = nullptr;  // kMostSplitBands x 1: the colours under them
  SDL_Renderer* rowRenderer_ = nullptr;
  struct RowTexture {  // kMostSplitBands x 1 pixels of a format: their colours
    Uint32 format;
    SDL_Texture* texture;
  };
  std::vector<RowTexture> rowTextures_;
  std::vector<std::uint32_t> rowPixels_;
  struct Window {  // streaming, the frame's size: CopyScaledWindow's visible window, one per pixel format
    Uint32 format;
    SDL_Texture* texture;
    int width;
    int height;
  };
  std::vector<Window> windows_;
  std::size_t scaledPixels_ = 0;
  std::size_t lastScaled_ = 0;  // the one ScaledPicture last gave
  std::uint64_t frameNumber_ = 0;
  std::vector<SortedItem> sorted_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // What Submit hands SDL: the triangles cut to the frame (clip_triangles.h).
  std::vector<SDL_Vertex> clippedVertices_;
  std::vector<int> clippedIndices_;
  std::vector<int> sequence_;  // 0, 1, 2, ...: indices for vertices given without
  std::vector<engine::Vector2> fan_;
  DrawList list_;
  int outputWidth_ = 0;  // the target's size at the last frame
  int outputHeight_ = 0;
  // A faded copy's plan (PlanFadedCopy), kept by a hash of the copy while the same copy of the same bands lands
  // on the same areas of the frame, so a frame in which it does not move (a still list's faded cards) draws it
  // without working its bands and their colours out again.
  struct FadedPlan {
    bool used = false;
    std::uint64_t bandsStamp = 0;  // the bands' answer (ScaledMiddleBands::stamp)
    const Picture* picture = nullptr;
    SDL_Texture* drawn = nullptr;
    SDL_Rect source{0, 0, 0, 0}, drawnPart{0, 0, 0, 0}, box{0, 0, 0, 0};
    SDL_Color colour{0, 0, 0, 0};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint32 format = 0;
    bool worth = false;
    std::vector<FlatAreas::Area> under;  // the frame's areas there (FlatAreas::Focused)
    std::vector<MiddleBand> bands;
    std::vector<std::optional<SDL_Color>> fills;
    std::vector<SDL_Rect> pieces;
  };
  static constexpr std::size_t kFadedPlanSlots = 1024;
  static constexpr std::size_t kMostPlannedUnder = 64;  // past this many areas under a copy, it is planned anew
  std::vector<FadedPlan> fadedPlans_;
  std::uint64_t bandsStamps_ = 0;  // the last ScaledMiddleBands::stamp given
};

}  // namespace backend
