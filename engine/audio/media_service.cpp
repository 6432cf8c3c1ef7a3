/*
 * Advances the registered audio sources and video players once per frame from a PlatformPump hook,
 * and passes a listener pause on to the sources. The two lists hold plain pointers that components
 * add and remove themselves. During the pass a removal only empties its slot, and the empty slots
 * are erased once the walk is over.
 */
#include "engine/audio/media_service.h"

#include <algorithm>
#include <cstddef>

#include "engine/audio/audio_source.h"
#include "engine/audio/video_player.h"
#include "engine/detail/world_state.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Erasing during the pass would shift later items under the running index: dropping slot 0 at i =
// 0 moves item 1 into slot 0, and i = 1 then skips it.
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item, bool walking, bool& needsCompact) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  if (walking) {
    *it = nullptr;
    needsCompact = true;
  } else {
    list.erase(it);
  }
}

template <class T>
int CountLive(const std::vector<T*>& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const T* item) { return item != nullptr; }));
}

}  // namespace

MediaService::MediaService(World& world) : world_(world) {
  sources_.reserve(8);
  players_.reserve(2);
  hook_ = world_.AddHook(FramePhase::PlatformPump, [this] { RunFrame(); });
}

// The hook captures this, so it must not outlive the service.
MediaService::~MediaService() { world_.RemoveHook(hook_); }

void MediaService::Add(AudioSource* source) { AddOnce(sources_, source); }
void MediaService::Remove(AudioSource* source) { RemoveFrom(sources_, source, walking_, needsCompact_); }
void MediaService::Add(VideoPlayer* player) { AddOnce(players_, player); }
void MediaService::Remove(VideoPlayer* player) { RemoveFrom(players_, player, walking_, needsCompact_); }
int MediaService::sourceCount() const { return CountLive(sources_); }
int MediaService::playerCount() const { return CountLive(players_); }

double MediaService::gameTime() const { return world_.state().clock.time; }
std::int64_t MediaService::frame() const { return world_.state().clock.frameCount; }

void MediaService::SetListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  for (AudioSource* s : sources_) {
    if (s != nullptr) s->SetHeld(paused);
  }
}

void MediaService::RunFrame() {
  const detail::TimeState& clock = world_.state().clock;
  walking_ = true;
  for (AudioSource* s : sources_) {  // sources raise nothing, so the list cannot change here
    if (s != nullptr) s->Settle(clock.time);
  }
  // Players raise events whose listeners may add, remove or destroy players: walk by index over the players
  // that were there when the pass began, and skip a slot that was emptied.
  const std::size_t count = players_.size();
  for (std::size_t i = 0; i < count; ++i) {
    VideoPlayer* p = players_[i];
    if (p == nullptr) continue;
    p->Advance(clock.deltaTime, clock.unscaledDeltaTime);
    // A listener run by Advance may have removed or destroyed the player, so p is only compared
    // here, never followed. The slot is read again by index because an Add may have moved the
    // vector's storage. A player that left and rejoined sits beyond count and waits for the next
    // frame.
    if (players_[i] != p) continue;
    p->CompletePreparation(clock.frameCount);
  }
  walking_ = false;
  if (needsCompact_) {
    std::erase(sources_, nullptr);
    std::erase(players_, nullptr);
    needsCompact_ = false;
  }
}

}  // namespace engine
