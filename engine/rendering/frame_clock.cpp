/*
 * Advances the joined clients once per end-of-frame hook, in ascending owner id. The list is kept
 * sorted by id, so joining and leaving find their place by binary search. During a pass its layout
 * is frozen: joins wait in joining_ and leaves only null the client. Tick settles both after its
 * loop.
 */
#include "engine/rendering/frame_clock.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

FrameClock::FrameClock(World& world) : world_(world) {
  // The hook captures this, so the clock must stay at one address.
  world_.AddHook(FramePhase::EndOfFrame, [this] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// The hook is not removed: services end after the world's frames, so it never runs again.
FrameClock::~FrameClock() = default;

FrameClock& FrameClock::Of(const Component& owner) { return owner.world().GetService<FrameClock>(); }

void FrameClock::Insert(const Entry& entry) {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), entry.order,
                             [](const Entry& e, int order) { return e.order < order; });
  // Keeps ids unique. With ids 3 and 9 present, 5 goes in between, while 9 overwrites its own
  // entry.
  if (at != entries_.end() && at->order == entry.order) {
    at->owner = entry.owner;
    at->client = entry.client;
    return;
  }
  entries_.insert(at, entry);
}

void FrameClock::Join(Component& owner, FrameClockClient& client) {
  const Entry entry{owner.GetInstanceID(), &owner, &client};
  // Inserting now would shift the entries Tick is indexing, so a client could run twice.
  if (ticking_) {
    for (Entry& e : joining_) {
      if (e.order == entry.order) {
        e.client = &client;
        return;
      }
    }
    joining_.push_back(entry);
    return;
  }
  Insert(entry);
}

void FrameClock::Leave(const Component& owner) {
  const int order = owner.GetInstanceID();
  // An owner that left and rejoined within one pass is in both lists, so both are searched.
  for (Entry& e : joining_) {
    if (e.order == order) e.client = nullptr;
  }
  auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                             [](const Entry& e, int o) { return e.order < o; });
  if (at == entries_.end() || at->order != order || at->client == nullptr) return;
  at->client = nullptr;
  holes_ = true;
  if (!ticking_) Compact();
}

int FrameClock::clientCount() const {
  int n = 0;
  for (const Entry& e : entries_) n += e.client != nullptr ? 1 : 0;
  for (const Entry& e : joining_) n += e.client != nullptr ? 1 : 0;
  return n;
}

void FrameClock::Compact() {
  if (holes_) {
    std::erase_if(entries_, [](const Entry& e) { return e.client == nullptr; });
    holes_ = false;
  }
}

void FrameClock::Tick(float deltaTime, float unscaledDeltaTime) {
  // A client calling Tick from its own advance is ignored.
  if (ticking_) return;
  ticking_ = true;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read at its turn, because an earlier client may have made this one leave.
    FrameClockClient* client = entries_[i].client;
    if (client == nullptr) continue;
    try {
      client->AdvanceFrame(deltaTime, unscaledDeltaTime);
    } catch (const std::exception& e) {
      Component* owner = entries_[i].owner;
      Debug::LogException(owner->gameObject().Path() + " (" + owner->TypeName() + ".AdvanceFrame)", e.what());
    } catch (...) {
      Component* owner = entries_[i].owner;
      Debug::LogException(owner->gameObject().Path() + " (" + owner->TypeName() + ".AdvanceFrame)",
                          "unknown exception");
    }
  }
  ticking_ = false;
  Compact();
  if (!joining_.empty()) {
    for (const Entry& e : joining_) {
      // A null client here joined and left again during the same pass.
      if (e.client != nullptr) Insert(e);
    }
    joining_.clear();
  }
}

}  // namespace engine
