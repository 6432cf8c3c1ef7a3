/*
 * Reports an object whose name is one of five exact spellings when none of its own components is a
 * PlayPicture or derives from one. It keeps no state and judges one object per call, so the
 * caller's walk decides which objects are tested.
 */
#include "tools/content_check/celebration_rule.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace content_check {
namespace {

// Compared whole and by case, hence both RainBow and Rainbow; a name such as "Praise2" is passed
// over.
constexpr std::array<std::string_view, 5> kCelebrations = {"Praise", "Tashvigh", "WinStars", "RainBow", "Rainbow"};

}  // namespace

void CheckCelebrationsArePictures(const TreeObject& object,
                                  const std::function<void(const std::string& path, const std::string& what)>& fault) {
  const auto name = object.object.find("name");
  if (name == object.object.end() || !name->is_string()) return;
  const std::string& text = name->get_ref<const std::string&>();
  if (std::find(kCelebrations.begin(), kCelebrations.end(), text) == kCelebrations.end()) return;
  const nlohmann::json& components = Components(object.object);
  if (std::any_of(components.begin(), components.end(),
                  [](const nlohmann::json& component) { return ComponentIsA(component, "PlayPicture"); })) {
    return;
  }
  fault(object.path, "the celebration '" + text +
                         "' has no PlayPicture: the screen checks would not hold it whole on the screen");
}

}  // namespace content_check
