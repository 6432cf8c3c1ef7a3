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

  // Starts a frame of `width` x `height`; `keep`: record, and draw only what changed at End.
  void Begin(int width, int height, bool keep);
  // The next frame is drawn whole (a texture it may have drawn from was let go or changed).
  void Forget() { previousValid_ = false; }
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
    SDL_Rect bounds;                            // the pixels it may change
  };
  struct Frame {
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_FPoint> points;
    void Clear();
  };
  static bool Same(const Call& a, const Frame& fa, const Call& b, const Frame& fb);
  // Whether drawing it inside a clip rectangle changes no pixel inside that rectangle.
  static bool ClipExact(const Call& call);
  // A call of `kind` with the renderer's draw colour and blend mode.
  Call WithDrawState(Kind kind) const;
  void Add(Call call);
  void Run(const Call& call, const SDL_Rect* clip);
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
};

}  // namespace backend
