// TEXT HOOK (see engine/driver/probe_hooks.h): the logical text of a UI Text on the object, else of a TextMesh.
#include "engine/driver/probe_hooks.h"
#include "engine/game_object.h"
#include "engine/rendering/text_mesh.h"
#include "engine/ui/text.h"

namespace engine::driver::hooks {

std::optional<std::string> DisplayedText(const GameObject& object) {
  if (const auto* text = object.GetComponent<Text>()) return text->text();
  if (const auto* mesh = object.GetComponent<TextMesh>()) return mesh->text();
  return std::nullopt;
}

}  // namespace engine::driver::hooks
