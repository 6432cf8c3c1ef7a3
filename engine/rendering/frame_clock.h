#pragma once
// The frame clock of the rendering-data components: one world service that moves particle systems, legacy
// animations and animators once per frame. It runs as a hook of FramePhase::EndOfFrame (after the
// WaitForEndOfFrame routines, before the deferred destroys; see docs/rendering.md), so everything a frame's
// Update, routines, invokes and LateUpdate set (parameters, triggers, Play calls) is seen by the same frame's
// advance, and the poses it writes are what the frame ends with.
//
// Components join while they are active-and-enabled (they call Join in OnEnable and Leave in OnDisable) and are
// advanced in creation order (instance id). One joining during the pass is advanced from the next frame on; one
// leaving during the pass is not advanced again. An exception from one client is logged with the object path and
// ends only that client's advance. The pass allocates nothing (the list grows only when components join).

#include <vector>

#include "engine/world.h"

namespace engine {

class Component;

class FrameClockClient {
 public:
  virtual ~FrameClockClient() = default;
  // Called once per frame while joined. deltaTime is the frame's game time (Time::deltaTime), unscaledDeltaTime
  // the frame time (Time::unscaledDeltaTime).
  virtual void AdvanceFrame(float deltaTime, float unscaledDeltaTime) = 0;
};

class FrameClock : public WorldService {
 public:
  explicit FrameClock(World& world);
  ~FrameClock() override;
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;

  // The clock of owner's world (made on first use).
  static FrameClock& Of(const Component& owner);

  // Adds / removes a client; owner is the component that implements it (used for order and for fault logs).
  // Joining twice or leaving when not joined does nothing.
  void Join(Component& owner, FrameClockClient& client);
  void Leave(const Component& owner);
  int clientCount() const;

  // Runs one pass (the hook calls it; tests may too).
  void Tick(float deltaTime, float unscaledDeltaTime);

 private:
  struct Entry {
    int order = 0;  // the owner's instance id
    Component* owner = nullptr;
    FrameClockClient* client = nullptr;  // null once left
  };
  void Insert(const Entry& entry);
  void Compact();

  World& world_;
  std::vector<Entry> entries_;  // sorted by order
  std::vector<Entry> joining_;  // joined during a pass
  bool ticking_ = false;
  bool holes_ = false;
};

}  // namespace engine
