#pragma once
// ToastClass: the start screen's two-line message strip. A plain object the screen makes when it is created, on
// the strip's engine object. The strip's first child carries the main line's Text, its second child the
// registration line's Text (the line under the registration box).
//
// Missing parts are safe: without a strip object nothing is shown; a child without a Text (or a missing child)
// leaves that line out. Main thread only.

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

class ToastClass {
 public:
  // The colour of a warning line (every message the screen shows is one).
  static constexpr engine::Color kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};

  ToastClass() = default;
  // Keeps the strip and takes the Text components of its first and second child.
  explicit ToastClass(engine::GameObject* toastObj);

  // The main line's colour becomes red with isWarning, else white; the registration line's colour becomes red;
  // `text` goes to the registration line when isregister (the main line is cleared), else to the main line (the
  // registration line is cleared); the strip is shown.
  void SHowToast(std::string_view text, bool isWarning, bool isregister);
  // Clears both lines and hides the strip.
  void HideToast();

  engine::Ref<engine::GameObject> toastObj;
  engine::Ref<engine::Text> toastText;          // the main line
  engine::Ref<engine::Text> registerToastText;  // the registration line
};
