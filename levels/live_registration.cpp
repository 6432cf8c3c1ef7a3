/*
 * Reports a refused live registration by logging the object's path, its component type and the
 * interface that component does not implement; it changes no registration itself.
 */
#include "levels/live_registration.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/fields.h"
#include "engine/type_info.h"

namespace live_registration_detail {

void LogNotImplementing(const engine::Component& component, const std::type_info& interfaceType) {
  engine::Debug::LogError(component.gameObject().Path() + " (" + component.GetTypeInfo().name +
                          ") does not implement " + engine::detail::ReadableTypeName(interfaceType) +
                          "; nothing registered");
}

}  // namespace live_registration_detail
