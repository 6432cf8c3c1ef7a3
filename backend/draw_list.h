#pragma once
// DrawList: the SDL calls of one frame. Made at once (any renderer, the draw-number frame), or, on a software
// renderer whose target keeps its pixels between frames, recorded and drawn at the frame's end only where they
// differ from the last frame's: the rest of the target already holds those pixels (docs/rendering.md, "The frame
// kept").
//
// Each call takes the state it is drawn with when it is made (the renderer's draw colour and blend mode, a
// texture's blend mode and modulation), so a recorded call draws as it would have drawn then.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace backend {

class DrawList {
 public:
  // Draws a recorded window copy (FrameRenderer's scaled window of a picture) when it is replayed.
  class WindowCopier {
   public:
    virtual ~WindowCopier() = default;
    virtual void CopyWindow(void* picture, const SDL_Rect& part, const SDL_Rect& box, SDL_Color colour) = 0;
  };

  DrawList(SDL_Renderer* renderer, WindowCopier* copier) : renderer_(renderer), copier_(copier) {}
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Starts a frame of `width` x `height`; `keep`: record, and draw only what changed at End.
  void Begin(int width, int height, bool keep);
  // The next frame is drawn whole: the target no longer holds the last frame (its size changed, or a benchmark
  // asks). Layers stay.
  void Forget() { previousValid_ = false; }
  // The next frame is drawn whole and every layer drawn again: a texture a call named was let go (its address
  // may come back as another texture's).
  void ForgetTextures();

  // Layers: the calls of one part of the frame (a row of a scrolled list) kept drawn in a texture of their own
  // over the one colour under them, and copied 1:1 while they stay the same up to a move by whole pixels.
  // LayerStart() before the part's calls; LayerBox(start) after them: the pixels they may change, empty when
  // they cannot be a layer (not recording, a clear or a window copy among them, or a call reaching past the
  // frame's edge); EndLayer with that box and the opaque colour every pixel of it had before the part.
  struct LayerMark {
    std::size_t calls, vertices, indices, points;
  };
  LayerMark LayerStart() const;
  SDL_Rect LayerBox(const LayerMark& start) const;
  void EndLayer(const void* key, const LayerMark& start, const SDL_Rect& box, SDL_Color under);
  // The renderer's calls, with its current state.
  void Clear();
  void FillRect(const SDL_Rect& rect);
  void FillRectF(const SDL_FRect& rect);
  void Copy(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, SDL_RendererFlip flip);
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
  void Lines(const SDL_FPoint* points, int count);
  void WindowCopy(void* picture, const SDL_Rect& part, const SDL_Rect& box, SDL_Color colour);
  // Draws the recorded frame: whole, or where it differs from the last one.
  void End();

  // The pixels the last End drew (the whole frame, or the changed parts), for tests and benchmarks.
  std::size_t drawnPixels() const { return drawnPixels_; }
  // The last frame's layers: copied from their textures, and of those drawn into them again that frame.
  struct LayerCounts {
    std::size_t copied = 0;
    std::size_t drawn = 0;
  };
  LayerCounts layerCounts() const { return layerCounts_; }

 private:
  enum class Kind : std::uint8_t { Clear, Fill, FillF, Copy, Geometry, Lines, Window };
  struct Call {
    Kind kind;
    SDL_Texture* texture;
    void* picture;
    SDL_Rect part, to;
    SDL_FRect rect;
    SDL_Color colour;  // draw colour, or the texture's modulation
    SDL_BlendMode blend;
    int flip;
    int first, count, firstIndex, indexCount;  // into the vertex / index / point pools
    std::uint32_t stamp;                        // a layer's copy: the layer's drawing
    SDL_Rect bounds;                            // the pixels it may change
    bool clipped;                               // it reaches past the frame's edge
  };
  struct Frame {
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_FPoint> points;
    void Clear();
  };
  struct Layer {
    const void* key;
    Frame calls;  // in the layer's pixels (the box's top-left at 0, 0)
    SDL_Color under;
    int width, height;
    bool seen;   // `calls` are the last frame's
    bool drawn;  // the texture holds them
    SDL_Texture* texture;
    std::uint32_t stamp;
    std::uint64_t lastUsed;  // frame number
  };
  static bool Same(const Call& a, const Frame& fa, const Call& b, const Frame& fb);
  // The calls from `start` on moved by (dx, dy) pixels.
  void Move(const LayerMark& start, int dx, int dy);
  bool SameAsLayer(const LayerMark& start, const Layer& layer) const;
  bool DrawLayer(Layer& layer);
  void DestroyLayerTexture(Layer& layer);
  void LetGoOfUnusedLayers();
  // Whether drawing it inside a clip rectangle changes no pixel inside that rectangle.
  static bool ClipExact(const Call& call);
  // A call of `kind` with the renderer's draw colour and blend mode.
  Call WithDrawState(Kind kind) const;
  void Add(Call call);
  void Run(const Call& call, const SDL_Rect* clip, const Frame& pools);
  void AddDamage(const SDL_Rect& rect);
  SDL_Rect Screen() const { return {0, 0, width_, height_}; }

  SDL_Renderer* renderer_;
  WindowCopier* copier_;
  int width_ = 0;
  int height_ = 0;
  bool keep_ = false;
  bool previousValid_ = false;
  Frame current_;
  Frame previous_;
  std::vector<SDL_Rect> damage_;
  std::size_t drawnPixels_ = 0;
  std::vector<Layer> layers_;
  LayerCounts layerCounts_;
  LayerCounts counting_;
  std::size_t layerPixels_ = 0;
  std::uint64_t frameNumber_ = 0;
};

}  // namespace backend
