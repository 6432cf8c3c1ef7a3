// Invoke by name: Behaviour's scheduling calls and the due-invokes phase.
#include <algorithm>

#include "engine/behaviour.h"
#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-5;  // float seconds (0.1f) against double clocks

// Checks the request and queues a record; nothing is called from here, not even with a delay of 0.
// A rate of zero or less means a single call, which is why Invoke passes -1.
void Schedule(Behaviour& b, std::string_view method, float delay, float rate) {
  if (b.IsDestroyed() || detail::WorldState::IsDying(&b)) return;
  const MethodInfo* m = b.GetTypeInfo().FindMethod(method);
  if (m == nullptr) {
    Debug::LogError(b.gameObject().Path() + ": Invoke: " + b.TypeName() + " has no entry point '" +
                    std::string(method) + "' (declare it in Describe)");
    return;
  }
  // Methods taking an Object are let through as well; they receive the default-constructed
  // InvokeArg that RunDueInvokes passes.
  if (m->argument != ArgKind::None && m->argument != ArgKind::Object) {
    Debug::LogError(b.gameObject().Path() + ": Invoke: " + b.TypeName() + "." + m->name + " needs a " +
                    ArgKindName(m->argument) + " argument; Invoke passes none");
    return;
  }
  detail::WorldState& s = b.world().state();
  detail::InvokeRecord r;
  // Keeps the id instead of a pointer, so a target that is gone by the due time can be noticed
  // when the id is resolved.
  r.target = b.objectId();
  r.method = m;
  r.name = std::string(method);
  r.due = s.clock.time + std::max(0.0f, delay);
  r.rate = rate;
  r.sequence = ++s.invokeSequence;
  // RunDueInvokes skips records made in the current frame, so a method that invokes itself with no
  // delay runs once a frame instead of looping.
  r.madeInFrame = s.clock.frameCount;
  s.invokes.push_back(std::move(r));
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) { Schedule(*this, method, delay, -1.0f); }
void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  Schedule(*this, method, delay, rate);
}
void Behaviour::CancelInvoke() { world().state().CancelInvokes(this, {}, true); }
void Behaviour::CancelInvoke(std::string_view method) { world().state().CancelInvokes(this, method, false); }

bool Behaviour::IsInvoking() const {
  for (const detail::InvokeRecord& r : world().state().invokes) {
    if (!r.cancelled && r.target == objectId()) return true;
  }
  return false;
}

bool Behaviour::IsInvoking(std::string_view method) const {
  for (const detail::InvokeRecord& r : world().state().invokes) {
    if (!r.cancelled && r.target == objectId() && r.name == method) return true;
  }
  return false;
}

namespace detail {

// Only marks the records. Erasing here would shift the indices that RunDueInvokes holds when a
// running method cancels something.
void WorldState::CancelInvokes(const Behaviour* owner, std::string_view name, bool all) {
  for (InvokeRecord& r : invokes) {
    if (r.target == owner->objectId() && (all || r.name == name)) {
      r.cancelled = true;
      invokesDirty = true;
    }
  }
}

// Picks the due records first, then calls them in order, and erases finished ones last. Working
// from indices lets the called methods append to the list, even if it reallocates.
void WorldState::RunDueInvokes() {
  if (invokes.empty()) return;
  dueScratch.clear();
  // 0.1f widened to double is slightly more than 0.1, so without the slack a call due at 0.1 would
  // miss a frame whose clock reads exactly 0.1.
  const double now = clock.time + kTimeEpsilon;
  for (std::size_t i = 0; i < invokes.size(); ++i) {
    const InvokeRecord& r = invokes[i];
    if (!r.cancelled && r.madeInFrame < clock.frameCount && r.due <= now) dueScratch.push_back(i);
  }
  std::sort(dueScratch.begin(), dueScratch.end(), [this](std::size_t a, std::size_t b) {
    // Earliest due time first; equal times run in the order they were scheduled.
    if (invokes[a].due != invokes[b].due) return invokes[a].due < invokes[b].due;
    return invokes[a].sequence < invokes[b].sequence;
  });
  for (std::size_t index : dueScratch) {
    InvokeRecord& r = invokes[index];  // not used after the call: the call may add invokes
    // An earlier call in this same pass may have cancelled this record.
    if (r.cancelled) continue;
    Object* target = Resolve(r.target);
    if (target == nullptr) {
      r.cancelled = true;
      invokesDirty = true;
      continue;
    }
    const MethodInfo* m = r.method;
    if (r.rate > 0) {
      // Steps from the due time, not from the clock, so late frames cause no drift. Each record
      // runs at most once a pass: with a rate of 0.1 and a frame of 0.5, the missed calls follow
      // one per frame. This has to happen before the call, while r is still valid.
      r.due += r.rate;
    } else {
      r.cancelled = true;
      invokesDirty = true;
    }
    Guarded(target, m->name.c_str(), [&] { m->call(*target, InvokeArg{}); });
  }
  if (invokesDirty) {
    // Erasing waits until the loop is over because dueScratch holds positions in this vector.
    std::erase_if(invokes, [](const InvokeRecord& r) { return r.cancelled; });
    invokesDirty = false;
  }
}

}  // namespace detail
}  // namespace engine
