#pragma once
// NamedRoutines: the routines started through their entry-point name (Behaviour::StartCoroutine(name), or a call
// by name of a routine entry point), so that Behaviour::StopCoroutine(name) finds them. One per world (a
// WorldService). It keeps (owner, name, handle) for each such routine and forgets the ones that have ended once the
// list has doubled since it last did, so a start costs the same however many entries there are; it never touches
// the scheduler itself.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace engine {

class Behaviour;

class NamedRoutines final : public WorldService {
 public:
  explicit NamedRoutines(World&) {}

  void Add(const Behaviour& owner, const std::string& name, Coroutine routine);
  // Stops every routine that `owner` started under `name` and that still runs.
  void Stop(Behaviour& owner, std::string_view name);

 private:
  struct Entry {
    ObjectId owner;
    std::string name;
    Coroutine routine;
  };
  std::vector<Entry> entries_;
  std::size_t sweepAt_ = kFirstSweep;  // entries_ size at which the ended ones are dropped
  static constexpr std::size_t kFirstSweep = 16;
  std::vector<Coroutine> stopping_;  // scratch of Stop (a stop may end routines that start others)
};

}  // namespace engine
