// FrameRenderer's line renderers, particle systems and video areas (the rest of the frame: frame_renderer.cpp).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backend/camera_culling.h"
#include "backend/frame_renderer.h"
#include "backend/line_mesh.h"
#include "backend/particle_spots.h"
#include "backend/video_area.h"
#include "engine/assets/material.h"
#include "engine/audio/video_player.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/particle_system.h"
#include "engine/transform.h"

namespace backend {

namespace {

// The colour goes onto the renderer before the call, since FillRectF is handed only the rectangle.
// FlatAreas is not told of the fill here; the caller has to do that.
void FillRect(SDL_Renderer* renderer, DrawList& list, const SDL_FRect& rect, engine::Color colour) {
  // Written as negations so that a NaN size is refused too.
  if (!(rect.w > 0.0f) || !(rect.h > 0.0f)) return;
  const SDL_Color c = ToSdlColour(colour);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  list.FillRectF(rect);
}

}  // namespace

// Draws what the caller has put in vertices_ and indices_, which are shared by the draw methods
// and so must be refilled before each call. Submit cuts the triangles to the mask or frame and
// marks their bounds as touched.
void FrameRenderer::DrawVertices(SDL_Texture* texture) {
  if (indices_.empty()) return;
  Submit(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
         static_cast<int>(indices_.size()));
}

// The texture is looked up before the mesh is built, because BuildLineMesh is told whether there
// is one. A line without a material or a loaded picture is still submitted, untextured.
void FrameRenderer::DrawLine(const engine::LineRenderer& line, const Projection& projection) {
  const engine::Material* material = line.sharedMaterial().get();
  SDL_Texture* texture = material != nullptr ? TextureFor(material->texture) : nullptr;
  BuildLineMesh(line, material, texture != nullptr, lineMesh_);
  BeginDraw(line.gameObject());
  vertices_.clear();
  for (const LineVertex& v : lineMesh_.vertices) {
    vertices_.push_back({projection.Apply(v.position), Paint(v.colour), {v.uv.x, v.uv.y}});
  }
  indices_.assign(lineMesh_.indices.begin(), lineMesh_.indices.end());
  DrawVertices(texture);
}

void FrameRenderer::DrawParticles(const engine::Camera& camera, const Projection& projection) {
  for (const engine::ParticleSystem* system : particleSystems_) {
    if (!CameraSees(camera, system->gameObject())) continue;
    const int count = system->particleCount();
    const float size = system->main().startSize;
    // The size test is a negation so that NaN is skipped as well.
    if (count <= 0 || !(size > 0.0f)) continue;
    const engine::ParticleSystem::MainModule& main = system->main();
    // Each particle's square carries the material's texture whole (v grows downwards in the picture).
    const engine::Material* material = system->sharedMaterial().get();
    SDL_Texture* texture = material != nullptr && !material->texture.empty() ? TextureFor(material->texture) : nullptr;
    BeginDraw(system->gameObject(), /*sparks=*/true);
    const engine::Color tint = material != nullptr ? main.startColor * material->color : main.startColor;
    const SDL_Color colour = Paint(tint);
    const engine::Transform& transform = system->transform();
    const float half = size * 0.5f;
    const float time = system->totalTime();
    // Time since the start, capped at one lifetime: with a lifetime of 5, a time of 2 gives 2 and
    // a time of 8 gives 5.
    const float span = std::min(time, main.startLifetime);
    const float rate = system->emission().rateOverTime;
    // Rate times time, rounded: 10 a second after 2.5 seconds gives 25. The product is taken in
    // double because a float cannot hold every whole number above 16777216.
    const long long newest = rate > 0.0f && time > 0.0f ? std::llround(static_cast<double>(rate) * time) : 0;
    struct Corner {
      engine::Vector2 offset;
      SDL_FPoint uv;
    };
    const Corner corners[4] = {{{-half, -half}, {0.0f, 1.0f}},
                               {{-half, half}, {0.0f, 0.0f}},
                               {{half, half}, {1.0f, 0.0f}},
                               {{half, -half}, {1.0f, 1.0f}}};
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i < count; ++i) {
      const engine::Vector2 spot = ParticleSpot(i, count, main.startSpeed, span, newest);
      const int first = static_cast<int>(vertices_.size());
      for (const Corner& corner : corners) {
        // The corner is offset before the transform is applied, so the system's rotation and scale
        // turn and size the squares as well as their spots.
        const engine::Vector3 local{spot.x + corner.offset.x, spot.y + corner.offset.y, 0.0f};
        vertices_.push_back({projection.Apply(transform.TransformPoint(local)), colour, corner.uv});
      }
      // Two triangles sharing the diagonal from corner 0 to corner 2. The second particle has
      // first = 4 and so adds 4, 5, 6, 4, 6, 7.
      for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + index);
    }
    // One submission for the whole system, possible because its particles share a texture and a
    // colour.
    DrawVertices(texture);
  }
}

// DrawCamera calls this for the main camera before its sorted renderers, so that camera's sprites,
// lines and canvases land on top of the video.
void FrameRenderer::DrawVideoAreas() {
  // The fills below go to list_ without telling flat_, so the whole frame is given up as known
  // beforehand. Otherwise a later translucent fill could be blended with a colour the video has
  // covered.
  if (!videoPlayers_.empty()) flat_.Touched(SDL_Rect{0, 0, static_cast<int>(width_), static_cast<int>(height_)});
  for (const engine::VideoPlayer* player : videoPlayers_) {
    const VideoAreaShape shape =
        VideoAreaFor(width_, height_, player->time(), player->length(), player->isPlaying() && !player->isPaused());
    BeginDraw(player->gameObject());
    if (record_ != nullptr) {  // the draw-number frame: the whole area is the player's one draw
      const SDL_FRect& a = shape.area;
      const SDL_Color number = Paint(kVideoAreaColour);
      SDL_SetRenderDrawColor(renderer_, number.r, number.g, number.b, number.a);
      list_.FillRectF(a);
      const SDL_FPoint corners[4] = {{a.x, a.y}, {a.x + a.w, a.y}, {a.x + a.w, a.y + a.h}, {a.x, a.y + a.h}};
      // The fill bypasses Submit, which would have extended the record itself, so the corners are
      // reported here.
      record_->Extend(corners, 4, number);
      continue;
    }
    // Back to front: the track covers the area and the progress covers the track. A progress bar
    // of no width is dropped by FillRect.
    FillRect(renderer_, list_, shape.area, kVideoAreaColour);
    FillRect(renderer_, list_, shape.track, kVideoTrackColour);
    FillRect(renderer_, list_, shape.progress, kVideoProgressColour);
    if (!shape.showPlaySign) continue;
    const SDL_Color c = ToSdlColour(kVideoProgressColour);
    vertices_.clear();
    indices_.clear();
    for (const SDL_FPoint& p : shape.playSign) vertices_.push_back({p, c, {0.0f, 0.0f}});
    for (int index : {0, 1, 2}) indices_.push_back(index);
    DrawVertices(nullptr);
  }
}

}  // namespace backend
