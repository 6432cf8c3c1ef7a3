/*
 * Looks for a Canvas on an object and then on those above it, and when there is none reports the
 * object's UI graphics through the caller's callback.
 */
#include "tools/content_check/canvas_rule.h"

#include <algorithm>

namespace content_check {
namespace {

bool HasCanvas(const nlohmann::json& object) {
  const nlohmann::json& components = Components(object);
  return std::any_of(components.begin(), components.end(),
                     [](const nlohmann::json& component) { return ComponentIsA(component, "Canvas"); });
}

}  // namespace

void CheckGraphicsHaveCanvas(const TreeObject& object,
                             const std::function<void(const std::string& path, const std::string& what)>& fault) {
  // Objects in templates are passed over, and a Canvas on the object itself spares the search
  // upwards.
  if (object.inTemplate || HasCanvas(object.object)) return;
  if (std::any_of(object.above.begin(), object.above.end(), [](const nlohmann::json* up) { return HasCanvas(*up); })) {
    return;
  }
  const nlohmann::json& components = Components(object.object);
  for (std::size_t i = 0; i < components.size(); ++i) {
    // Every graphic gets its own report, with its index in the path: the second component ends in
    // .components[1].
    if (!ComponentIsA(components[i], "Graphic")) continue;
    fault(object.path + ".components[" + std::to_string(i) + "]",
          "a UI " + components[i]["type"].get<std::string>() +
              " with no Canvas on its object or above it: it is drawn nowhere");
  }
}

}  // namespace content_check
