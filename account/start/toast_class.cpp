/*
 * Shows one message at a time on a strip with two text lines. The constructor looks the lines up
 * once, SHowToast fills one and clears the other, and HideToast clears both. Each step tests its
 * own reference, so a missing part does not stop the rest.
 */
#include "account/start/toast_class.h"

#include "engine/transform.h"

namespace {

engine::Ref<engine::Text> ChildText(engine::GameObject* parent, int index) {
  // Tested before GetChild: on a strip with one child, index 1 gives an empty reference.
  if (parent == nullptr || index >= parent->transform().childCount()) return {};
  engine::Transform* child = parent->transform().GetChild(index);
  if (child == nullptr) return {};
  return engine::Ref<engine::Text>(child->gameObject().GetComponent<engine::Text>());
}

void SetLine(const engine::Ref<engine::Text>& line, std::string_view text) {
  if (engine::Text* t = line.Get()) t->SetText(std::string(text));
}

}  // namespace

ToastClass::ToastClass(engine::GameObject* strip)
    : toastObj(strip), toastText(ChildText(strip, 0)), registerToastText(ChildText(strip, 1)) {}

void ToastClass::SHowToast(std::string_view text, bool isWarning, bool isregister) {
  if (engine::Text* main = toastText.Get()) main->SetColor(isWarning ? kWarningColor : engine::Color::white);
  // The registration line ignores isWarning and is red in either case.
  if (engine::Text* reg = registerToastText.Get()) reg->SetColor(kWarningColor);
  if (isregister) {
    SetLine(registerToastText, text);
    SetLine(toastText, "");
  } else {
    SetLine(toastText, text);
    SetLine(registerToastText, "");
  }
  // Activated last, so the strip appears with its new text already set.
  if (engine::GameObject* strip = toastObj.Get()) strip->SetActive(true);
}

void ToastClass::HideToast() {
  SetLine(toastText, "");
  SetLine(registerToastText, "");
  if (engine::GameObject* strip = toastObj.Get()) strip->SetActive(false);
}
