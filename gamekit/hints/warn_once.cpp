/*
 * Logs a warning tagged with its owner, keeping one bit per kind so that repeats return before any
 * text is built.
 */
#include "gamekit/hints/warn_once.h"

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace hints {

void WarnOnce::Warn(unsigned kind, const engine::Component& owner, std::string_view problem) {
  // Shifting a 32-bit value by 32 or more is undefined, so larger kinds bypass the mask.
  if (kind < 32) {
    if ((warned_ & (1u << kind)) != 0) return;
    warned_ |= 1u << kind;
  }
  std::string line = owner.GetTypeInfo().name;
  line += ' ';
  line += owner.gameObject().Path();
  line += ": ";
  line += problem;
  engine::Debug::LogWarning(line);
}

}  // namespace hints
