/*
 * Records a frame's drawing calls, compares them with the last frame's and redraws just the
 * rectangles where they differ. Between Begin() and End() the drawing methods append to current_,
 * with their points copied into shared pools; End() swaps it with previous_, collects the damage
 * and runs the calls. Without keep_, each call is drawn at once and nothing is compared. Since
 * undamaged pixels are not drawn again, the render target must still hold the last frame when
 * keep_ is set. A run of calls between LayerStart() and EndLayer() can be replaced by one copy of
 * a texture once it repeats unchanged.
 */
#include "backend/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "backend/pixel_bounds.h"
#include "backend/sdl_compare.h"

namespace backend {

namespace {

constexpr std::size_t kMostDamage = 16;  // rectangles; more are merged into one
// Damage still growing after this many passes makes End() draw the whole frame.
constexpr int kGrowPasses = 8;
constexpr std::uint64_t kLayerFrames = 120;                        // a layer no frame drew for this long is let go
constexpr std::size_t kLayerFramesWorth = 2;  // the layers' textures at most: two frames' pixels (of 1920x1080 at least)

// Rectangles that merely touch do not overlap: columns 0 to 9 and 10 to 19 fail at 10 < 10. A call
// with the empty bounds that Add() gives meets no damage, as damage lies within the screen.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// A texture's state as a call draws it, and back.
struct TextureState {
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Color mod{255, 255, 255, 255};
};

TextureState StateOf(SDL_Texture* texture) {
  TextureState state;
  if (texture == nullptr) return state;
  SDL_GetTextureBlendMode(texture, &state.blend);
  SDL_GetTextureColorMod(texture, &state.mod.r, &state.mod.g, &state.mod.b);
  SDL_GetTextureAlphaMod(texture, &state.mod.a);
  return state;
}

void SetState(SDL_Texture* texture, const TextureState& state) {
  SDL_SetTextureBlendMode(texture, state.blend);
  SDL_SetTextureColorMod(texture, state.mod.r, state.mod.g, state.mod.b);
  SDL_SetTextureAlphaMod(texture, state.mod.a);
}

}  // namespace

void DrawList::Frame::Clear() {
  calls.clear();
  vertices.clear();
  indices.clear();
  points.clear();
}

DrawList::~DrawList() {
  for (const Layer& layer : layers_) {
    if (layer.texture != nullptr) SDL_DestroyTexture(layer.texture);
  }
}

// Calls name textures by address, so after a texture has gone or changed an equal address no
// longer proves equal pixels. The next frame is drawn whole, and each layer must record its calls
// again before it is used; its texture is kept for that.
void DrawList::ForgetTextures() {
  previousValid_ = false;
  for (Layer& layer : layers_) layer.seen = layer.drawn = false;
}

void DrawList::Begin(int width, int height, bool keep) {
  ++frameNumber_;
  counting_ = {};
  // Compared before the new size is stored. A frame that is not kept also leaves nothing valid for
  // the one after it to compare with.
  if (width != width_ || height != height_ || !keep) previousValid_ = false;
  // Done before any call is recorded, so no call of the new frame can name a texture destroyed
  // here.
  LetGoOfUnusedLayers();
  width_ = width;
  height_ = height;
  keep_ = keep;
  current_.Clear();
}

// The renderer's colour and blend mode are read when the call is recorded, because it runs later,
// in End(), when they may have changed.
DrawList::Call DrawList::WithDrawState(Kind kind) const {
  Call call{};
  call.kind = kind;
  SDL_GetRenderDrawColor(renderer_, &call.colour.r, &call.colour.g, &call.colour.b, &call.colour.a);
  SDL_GetRenderDrawBlendMode(renderer_, &call.blend);
  return call;
}

void DrawList::Add(Call call) {
  const SDL_Rect screen = Screen();
  // Has to be worked out before the next line cuts the bounds to the screen, after which the
  // overhang can no longer be seen. LayerBox() relies on it.
  call.clipped = !RectContains(screen, call.bounds);
  // A call wholly off the screen is still recorded, with empty bounds, so the calls of two frames
  // keep lining up.
  if (!SDL_IntersectRect(&call.bounds, &screen, &call.bounds)) call.bounds = {0, 0, 0, 0};
  current_.calls.push_back(call);
}

void DrawList::Clear() {
  if (!keep_) {
    SDL_RenderClear(renderer_);
    return;
  }
  Call call = WithDrawState(Kind::Clear);
  call.bounds = Screen();
  Add(call);
}

void DrawList::FillRect(const SDL_Rect& rect) {
  if (!keep_) {
    SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  Call call = WithDrawState(Kind::Fill);
  call.to = rect;
  call.bounds = rect;
  Add(call);
}

void DrawList::FillRectF(const SDL_FRect& rect) {
  if (!keep_) {
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  Call call = WithDrawState(Kind::FillF);
  call.rect = rect;
  const float corners[4] = {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
  call.bounds = PointBounds(corners, 2, 2, 1);
  Add(call);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, SDL_RendererFlip flip) {
  if (!keep_) {
    if (flip == SDL_FLIP_NONE) {
      SDL_RenderCopy(renderer_, texture, &part, &to);
    } else {
      SDL_RenderCopyEx(renderer_, texture, &part, &to, 0.0, nullptr, flip);
    }
    return;
  }
  Call call{};
  call.kind = Kind::Copy;
  call.texture = texture;
  call.part = part;
  call.to = to;
  call.flip = flip;
  // Blend mode and tint belong to the texture and may be set differently for its next use, so each
  // call keeps the values it was made with.
  const TextureState state = StateOf(texture);
  call.blend = state.blend;
  call.colour = state.mod;
  call.bounds = to;
  Add(call);
}

void DrawList::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                        int indexCount) {
  if (!keep_) {
    SDL_RenderGeometry(renderer_, texture, vertices, count, indices, indexCount);
    return;
  }
  Call call{};
  call.kind = Kind::Geometry;
  call.texture = texture;
  if (texture != nullptr) {
    const TextureState state = StateOf(texture);
    call.blend = state.blend;
    call.colour = state.mod;
  } else {
    SDL_GetRenderDrawBlendMode(renderer_, &call.blend);
  }
  // Offsets into the pools, not pointers, because the vectors may move as they grow. The caller's
  // indices stay as they are: they count from the call's own first vertex.
  call.first = static_cast<int>(current_.vertices.size());
  call.count = count;
  call.firstIndex = static_cast<int>(current_.indices.size());
  // Zero stands for no index list, and Run() turns it back into a null pointer.
  call.indexCount = indices != nullptr ? indexCount : 0;
  current_.vertices.insert(current_.vertices.end(), vertices, vertices + count);
  if (indices != nullptr) current_.indices.insert(current_.indices.end(), indices, indices + indexCount);
  static_assert(sizeof(SDL_Vertex) % sizeof(float) == 0);
  // The step from one position to the next is given in floats, which the assertion above makes
  // exact: 20 bytes a vertex are 5 floats.
  call.bounds = PointBounds(&vertices[0].position.x, sizeof(SDL_Vertex) / sizeof(float), count, 1);
  Add(call);
}

void DrawList::Lines(const SDL_FPoint* points, int count) {
  if (!keep_) {
    SDL_RenderDrawLinesF(renderer_, points, count);
    return;
  }
  Call call = WithDrawState(Kind::Lines);
  call.first = static_cast<int>(current_.points.size());
  call.count = count;
  current_.points.insert(current_.points.end(), points, points + count);
  call.bounds = PointBounds(&points[0].x, 2, count, 2);
  Add(call);
}

void DrawList::WindowCopy(void* picture, const SDL_Rect& part, const SDL_Rect& box, SDL_Color colour,
                          const SDL_Rect& piece) {
  if (!keep_) {
    copier_->CopyWindow(picture, part, box, colour, piece);
    return;
  }
  Call call{};
  call.kind = Kind::Window;
  call.picture = picture;
  call.part = part;
  call.to = box;
  call.colour = colour;
  call.piece = piece;
  // Only the part of the box within the piece can change pixels. If they do not meet, Add() makes
  // the bounds empty.
  SDL_IntersectRect(&box, &piece, &call.bounds);
  Add(call);
}

// Whether two calls draw the same pixels, each with the pools it was recorded in. The pool offsets
// are not compared, since an earlier call with more vertices shifts them without changing this
// one. The stamp tells apart two contents of a layer texture that kept its address.
bool DrawList::Same(const Call& a, const Frame& fa, const Call& b, const Frame& fb) {
  if (a.kind != b.kind || a.texture != b.texture || a.picture != b.picture || !SameRect(a.part, b.part) ||
      !SameRect(a.to, b.to) || !SameRect(a.piece, b.piece) || !SameColour(a.colour, b.colour) || a.blend != b.blend || a.flip != b.flip ||
      a.count != b.count || a.indexCount != b.indexCount || a.stamp != b.stamp)
    return false;
  // Floats are compared byte by byte. At worst 0.0 and -0.0 count as different, which costs a
  // redraw but leaves no stale pixels.
  if (a.kind == Kind::FillF) return std::memcmp(&a.rect, &b.rect, sizeof a.rect) == 0;
  if (a.kind == Kind::Geometry) {
    return std::memcmp(fa.vertices.data() + a.first, fb.vertices.data() + b.first,
                       sizeof(SDL_Vertex) * static_cast<std::size_t>(a.count)) == 0 &&
           std::memcmp(fa.indices.data() + a.firstIndex, fb.indices.data() + b.firstIndex,
                       sizeof(int) * static_cast<std::size_t>(a.indexCount)) == 0;
  }
  if (a.kind == Kind::Lines) {
    return std::memcmp(fa.points.data() + a.first, fb.points.data() + b.first,
                       sizeof(SDL_FPoint) * static_cast<std::size_t>(a.count)) == 0;
  }
  return true;
}

// Whether drawing the call under a clip rectangle gives the same pixels there as drawing it whole.
// A false answer makes End() widen the damage to the call's full bounds, so false is the choice
// that costs time and not correctness.
bool DrawList::ClipExact(const Call& call) {
  switch (call.kind) {
    case Kind::Clear:
    case Kind::Fill:
    case Kind::Window:
      return true;
    case Kind::Copy:
      // A 1:1 copy is clipped pixel for pixel; a scaled one is sampled afresh from the clipped part.
      return call.flip == SDL_FLIP_NONE && call.part.w == call.to.w && call.part.h == call.to.h;
    case Kind::FillF:
    case Kind::Geometry:
    case Kind::Lines:
      return false;
  }
  return false;
}

// Draws one recorded call; `clip` is null for a whole draw. `pools` must be the Frame the call was
// recorded in, as its offsets mean nothing in another.
void DrawList::Run(const Call& call, const SDL_Rect* clip, const Frame& pools) {
  switch (call.kind) {
    case Kind::Clear:
      SDL_SetRenderDrawBlendMode(renderer_, call.blend);
      SDL_SetRenderDrawColor(renderer_, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
      if (clip == nullptr) {
        SDL_RenderClear(renderer_);
      } else {
        // A clear ignores the clip rectangle; an unblended fill of it writes the same pixels there.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, clip);
      }
      return;
    case Kind::Fill:
      SDL_SetRenderDrawBlendMode(renderer_, call.blend);
      SDL_SetRenderDrawColor(renderer_, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
      SDL_RenderFillRect(renderer_, &call.to);
      return;
    case Kind::FillF:
      SDL_SetRenderDrawBlendMode(renderer_, call.blend);
      SDL_SetRenderDrawColor(renderer_, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
      SDL_RenderFillRectF(renderer_, &call.rect);
      return;
    case Kind::Copy: {
      const TextureState before = StateOf(call.texture);
      SetState(call.texture, {call.blend, call.colour});
      if (call.flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer_, call.texture, &call.part, &call.to);
      } else {
        SDL_RenderCopyEx(renderer_, call.texture, &call.part, &call.to, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(call.flip));
      }
      // The texture gets its own state back; otherwise the replay would leak into the calls
      // recorded next, which read that state.
      SetState(call.texture, before);
      return;
    }
    case Kind::Geometry: {
      const int* indices = call.indexCount > 0 ? pools.indices.data() + call.firstIndex : nullptr;
      const SDL_Vertex* vertices = pools.vertices.data() + call.first;
      if (call.texture != nullptr) {
        const TextureState before = StateOf(call.texture);
        SetState(call.texture, {call.blend, call.colour});
        SDL_RenderGeometry(renderer_, call.texture, vertices, call.count, indices, call.indexCount);
        SetState(call.texture, before);
      } else {
        SDL_SetRenderDrawBlendMode(renderer_, call.blend);
        SDL_RenderGeometry(renderer_, nullptr, vertices, call.count, indices, call.indexCount);
      }
      return;
    }
    case Kind::Lines:
      SDL_SetRenderDrawBlendMode(renderer_, call.blend);
      SDL_SetRenderDrawColor(renderer_, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
      SDL_RenderDrawLinesF(renderer_, pools.points.data() + call.first, call.count);
      return;
    case Kind::Window:
      copier_->CopyWindow(call.picture, call.part, call.to, call.colour, call.piece);
      return;
  }
}

// Keeps the damage rectangles apart by merging each new one with those it meets, so no pixel is
// replayed or counted twice. With {0,0,10,10} and {30,0,10,10} present, adding {5,0,30,10} takes
// in both and leaves {0,0,40,10}.
void DrawList::AddDamage(const SDL_Rect& rect) {
  if (rect.w <= 0 || rect.h <= 0) return;
  SDL_Rect grown = rect;
  for (std::size_t i = 0; i < damage_.size();) {
    if (Overlap(grown, damage_[i])) {
      grown = Union(grown, damage_[i]);
      damage_[i] = damage_.back();
      damage_.pop_back();
      // The grown rectangle may now meet one that was already passed, so the search starts over.
      // Each restart removes a rectangle, so it ends.
      i = 0;
      continue;
    }
    ++i;
  }
  damage_.push_back(grown);
  // Each rectangle means another walk over the frame's calls in End(); the seventeenth folds them
  // all into their common box.
  if (damage_.size() > kMostDamage) {
    SDL_Rect all = damage_[0];
    for (const SDL_Rect& d : damage_) all = Union(all, d);
    damage_.assign(1, all);
  }
}

void DrawList::End() {
  layerCounts_ = counting_;
  const std::size_t whole = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (!keep_) {
    drawnPixels_ = whole;
    return;
  }
  // The frame's calls are run from `previous_` (after the swap), so Run reads one set of pools.
  std::swap(current_, previous_);
  // After the swap the new frame is in previous_ and the old one in current_, where it stays until
  // the next Begin() clears it.
  const Frame& now = previous_;
  const Frame& before = current_;
  bool all = !previousValid_;
  damage_.clear();
  if (!all) {
    const std::vector<Call>& a = before.calls;
    const std::vector<Call>& b = now.calls;
    // With equal counts the calls are compared pair by pair, so changes far apart damage their own
    // places and not all that lies between.
    if (a.size() == b.size()) {
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (Same(a[i], before, b[i], now)) continue;
        // Both places are damaged: the old one to uncover what was beneath, the new one to show
        // the call.
        AddDamage(a[i].bounds);
        AddDamage(b[i].bounds);
      }
    } else {
      // With unequal counts the calls common to the start and the end are skipped. From A B C D to
      // A X B C D, head is 1 and tail is 3, so just X is damaged.
      std::size_t head = 0;
      while (head < a.size() && head < b.size() && Same(a[head], before, b[head], now)) ++head;
      std::size_t tail = 0;
      // Taking head off both limits keeps a call from being matched from both ends.
      while (tail < a.size() - head && tail < b.size() - head &&
             Same(a[a.size() - 1 - tail], before, b[b.size() - 1 - tail], now))
        ++tail;
      for (std::size_t i = head; i < a.size() - tail; ++i) AddDamage(a[i].bounds);
      for (std::size_t i = head; i < b.size() - tail; ++i) AddDamage(b[i].bounds);
    }
    // A call that is not clipped pixel for pixel is drawn whole wherever it meets a changed part.
    bool grew = true;
    for (int pass = 0; grew && pass < kGrowPasses; ++pass) {
      grew = false;
      for (const Call& call : b) {
        if (ClipExact(call) || call.bounds.w <= 0) continue;
        for (const SDL_Rect& d : damage_) {
          if (!Overlap(call.bounds, d) || RectContains(d, call.bounds)) continue;
          AddDamage(call.bounds);
          grew = true;
          // AddDamage() has rearranged damage_, so the loop over it cannot go on; the next pass
          // looks at the rest.
          break;
        }
      }
    }
    std::size_t area = 0;
    for (const SDL_Rect& d : damage_) area += static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h);
    // `grew` is still true when the passes ran out before the damage settled. Otherwise the limit
    // is 60 percent: in a frame of 10,000 pixels, 6,000 damaged are drawn in parts and 6,001 draw
    // it whole.
    all = grew || area * 10 > whole * 6;  // most of the frame: drawn whole, unclipped
  }
  if (all) {
    for (const Call& call : now.calls) Run(call, nullptr, now);
    drawnPixels_ = whole;
  } else {
    drawnPixels_ = 0;
    for (const SDL_Rect& d : damage_) {
      SDL_RenderSetClipRect(renderer_, &d);
      // The calls run in recorded order within each rectangle, so what was drawn on top stays on
      // top.
      for (const Call& call : now.calls) {
        if (Overlap(call.bounds, d)) Run(call, &d, now);
      }
      drawnPixels_ += static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // The replayed calls leave their own blend modes behind; this puts the renderer in one known
  // mode for whatever draws next.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  previousValid_ = true;
}

// Marks a place in the list by the pool sizes. An inner layer that ends cuts the list back no
// further than its own start, so an outer mark taken earlier stays valid.
DrawList::LayerMark DrawList::LayerStart() const {
  return {current_.calls.size(), current_.vertices.size(), current_.indices.size(), current_.points.size()};
}

// The box around the calls since `start`, or an empty one when they cannot be a layer; EndLayer()
// does nothing with an empty box.
SDL_Rect DrawList::LayerBox(const LayerMark& start) const {
  SDL_Rect box{0, 0, 0, 0};
  if (!keep_) return box;
  for (std::size_t i = start.calls; i < current_.calls.size(); ++i) {
    const Call& call = current_.calls[i];
    // The bounds of a clipped call cover just its part on the screen, so a texture of that size
    // could not hold the whole call.
    if (call.kind == Kind::Clear || call.kind == Kind::Window || call.clipped) return {0, 0, 0, 0};
    if (call.bounds.w <= 0 || call.bounds.h <= 0) continue;
    box = box.w > 0 ? Union(box, call.bounds) : call.bounds;
  }
  return box;
}

// Shifts the calls since `start` and their points. Clear and Window calls get no new target here,
// which holds because LayerBox() refuses runs that contain them. Indices need no change, and
// `part` stays because it lies in the texture.
void DrawList::Move(const LayerMark& start, int dx, int dy) {
  const float fx = static_cast<float>(dx);
  const float fy = static_cast<float>(dy);
  for (std::size_t i = start.calls; i < current_.calls.size(); ++i) {
    Call& call = current_.calls[i];
    if (call.kind == Kind::Fill || call.kind == Kind::Copy) {
      call.to.x += dx;
      call.to.y += dy;
    } else if (call.kind == Kind::FillF) {
      call.rect.x += fx;
      call.rect.y += fy;
    }
    call.bounds.x += dx;
    call.bounds.y += dy;
  }
  // Whole pixels added to points inside the frame: exact in floats both ways.
  for (std::size_t i = start.vertices; i < current_.vertices.size(); ++i) {
    current_.vertices[i].position.x += fx;
    current_.vertices[i].position.y += fy;
  }
  for (std::size_t i = start.points; i < current_.points.size(); ++i) {
    current_.points[i].x += fx;
    current_.points[i].y += fy;
  }
}

// Expects the calls to have been moved to the layer's own origin, as EndLayer() does first. Their
// place on the screen then plays no part, and a run that has only moved by whole pixels still
// matches.
bool DrawList::SameAsLayer(const LayerMark& start, const Layer& layer) const {
  const std::size_t count = current_.calls.size() - start.calls;
  if (!layer.seen || layer.calls.calls.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!Same(current_.calls[start.calls + i], current_, layer.calls.calls[i], layer.calls)) return false;
  }
  return true;
}

void DrawList::DestroyLayerTexture(Layer& layer) {
  if (layer.texture == nullptr) return;
  int w = 0;
  int h = 0;
  // The size is asked of the texture, because EndLayer() may already have given the layer a new
  // width and height; layerPixels_ must drop by what was added for this texture.
  SDL_QueryTexture(layer.texture, nullptr, nullptr, &w, &h);
  SDL_DestroyTexture(layer.texture);
  layer.texture = nullptr;
  layerPixels_ -= static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  // The last frame may have copied it, and another layer's calls may name it (a list inside a row); its address
  // may come back as another texture's.
  ForgetTextures();
}

// Runs the layer's kept calls into its texture, making one of the right size if needed. False
// leaves the caller to draw the calls as usual.
bool DrawList::DrawLayer(Layer& layer) {
  const std::size_t pixels = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  int w = 0;
  int h = 0;
  if (layer.texture != nullptr &&
      (SDL_QueryTexture(layer.texture, nullptr, nullptr, &w, &h) != 0 || w != layer.width || h != layer.height))
    DestroyLayerTexture(layer);
  if (layer.texture == nullptr) {
    const std::size_t frame = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Frames smaller than 1920x1080 are counted as that size, so a 1280x720 window may also hold 2
    // x 2,073,600 = 4,147,200 layer pixels.
    if (layerPixels_ + pixels > kLayerFramesWorth * std::max(frame, std::size_t{1920} * 1080)) return false;
    layer.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layer.width, layer.height);
    if (layer.texture == nullptr) return false;
    layerPixels_ += pixels;
  }
  // The target in use is put back afterwards, as it need not be the window itself.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, layer.texture) != 0) return false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The finished layer is copied without blending, so it has to contain the opaque ground its
  // calls blend onto.
  SDL_SetRenderDrawColor(renderer_, layer.under.r, layer.under.g, layer.under.b, 255);
  SDL_RenderClear(renderer_);
  for (const Call& call : layer.calls.calls) Run(call, nullptr, layer.calls);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const bool back = SDL_SetRenderTarget(renderer_, target) == 0;
  SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
  // The address is the same after a redraw; the new stamp is what makes Same() see the copy as
  // changed.
  ++layer.stamp;
  return back;
}

// Offers the calls since `start` as a layer under `key`. Their first use records them, a second
// equal one draws them into the texture and copies it, and later equal ones just copy. A run that
// changes every frame is thus never drawn into a texture.
void DrawList::EndLayer(const void* key, const LayerMark& start, const SDL_Rect& box, SDL_Color under) {
  if (!keep_ || box.w <= 0 || box.h <= 0 || start.calls >= current_.calls.size()) return;
  Layer* layer = nullptr;
  for (Layer& l : layers_) {
    if (l.key == key) layer = &l;
  }
  if (layer == nullptr) {
    layers_.push_back({key, {}, {}, 0, 0, false, false, nullptr, 0, 0});
    // Taken after the push, since growing layers_ may move its elements.
    layer = &layers_.back();
  }
  layer->lastUsed = frameNumber_;
  Move(start, -box.x, -box.y);
  // The ground colour counts too: it is part of the texture's pixels though no call holds it.
  const bool same = layer->width == box.w && layer->height == box.h && SameColour(layer->under, under) &&
                    SameAsLayer(start, *layer);
  if (!same) {
    // Kept as the layer's calls; drawn as they are this frame, into the layer once the next frame's are the same.
    Frame& kept = layer->calls;
    kept.Clear();
    kept.calls.assign(current_.calls.begin() + static_cast<std::ptrdiff_t>(start.calls), current_.calls.end());
    for (Call& call : kept.calls) {
      // Offsets now count from the layer's own pools: with 100 vertices before the start, 112
      // becomes 12. Lines index the points and Geometry the vertices; for the other kinds the
      // value is not read.
      call.first -= call.kind == Kind::Lines ? static_cast<int>(start.points) : static_cast<int>(start.vertices);
      call.firstIndex -= static_cast<int>(start.indices);
    }
    kept.vertices.assign(current_.vertices.begin() + static_cast<std::ptrdiff_t>(start.vertices), current_.vertices.end());
    kept.indices.assign(current_.indices.begin() + static_cast<std::ptrdiff_t>(start.indices), current_.indices.end());
    kept.points.assign(current_.points.begin() + static_cast<std::ptrdiff_t>(start.points), current_.points.end());
    layer->under = under;
    layer->width = box.w;
    layer->height = box.h;
    layer->seen = true;
    layer->drawn = false;
    // Back to the place on the screen, as these calls are drawn directly this frame.
    Move(start, box.x, box.y);
    return;
  }
  if (!layer->drawn) {
    layer->drawn = DrawLayer(*layer);
    layer->seen = true;  // letting go of its old texture forgot every layer's calls, its own too
    if (!layer->drawn) {
      // Without a texture the calls stay in the list and are drawn one by one; the next equal use
      // tries again.
      Move(start, box.x, box.y);
      return;
    }
    ++counting_.drawn;
  }
  ++counting_.copied;
  // The part's calls become one unblended copy of the layer.
  current_.calls.resize(start.calls);
  current_.vertices.resize(start.vertices);
  current_.indices.resize(start.indices);
  current_.points.resize(start.points);
  Call call{};
  call.kind = Kind::Copy;
  call.texture = layer->texture;
  call.part = {0, 0, box.w, box.h};
  call.to = box;
  call.colour = {255, 255, 255, 255};
  call.blend = SDL_BLENDMODE_NONE;
  call.stamp = layer->stamp;
  call.bounds = box;
  Add(call);
}

void DrawList::LetGoOfUnusedLayers() {
  for (std::size_t i = 0; i < layers_.size();) {
    Layer& layer = layers_[i];
    // A layer last used in frame 100 is kept through frame 220 and let go in frame 221.
    if (frameNumber_ - layer.lastUsed <= kLayerFrames) {
      ++i;
      continue;
    }
    DestroyLayerTexture(layer);
    // The last layer fills the gap and `i` stays, so that one is checked next. Order is free to
    // change, as layers are found by key.
    layers_[i] = std::move(layers_.back());
    layers_.pop_back();
  }
}

}  // namespace backend
