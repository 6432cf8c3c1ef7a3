#pragma once
// WarnOnce: the hint hands' guard against repeating a data warning every frame or every cycle. Each kind of
// problem (a bit the owner chooses, 0..31) is logged as a warning the first time it is met and never again for
// that owner. The line names the component type and its object's path: "HelpingHand /Level/Hand: <problem>".

#include <cstdint>
#include <string_view>

namespace engine {
class Component;
}

namespace hints {

class WarnOnce {
 public:
  // Logs `problem` unless this kind was logged before. `kind` outside 0..31 is always logged.
  void Warn(unsigned kind, const engine::Component& owner, std::string_view problem);
  bool Warned(unsigned kind) const { return kind < 32 && (warned_ & (1u << kind)) != 0; }

 private:
  std::uint32_t warned_ = 0;
};

}  // namespace hints
