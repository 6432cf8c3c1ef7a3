#include "games/letters/find_letters/find_letters_view.h"

#include <algorithm>

#include "engine/rendering/text_mesh.h"
#include "engine/transform.h"
#include "platform/rtl_text.h"

namespace find_letters {

namespace {

constexpr const char* kSentence = "Sentence";
constexpr int kFontSize = 12;          // letters about 1.2 units high on the 9-unit view
constexpr int kApartFontSize = 9;      // the letters apart take more room: smaller, so neighbours stay apart
constexpr float kUsedWidth = 0.85f;    // of the view's width, the rest a margin either side
constexpr float kFallbackWidth = 16.0f;  // the 16:9 view when there is no camera

}  // namespace

engine::GameObject& ShowWords(engine::GameObject& part, const std::vector<std::string>& words, float viewWidth) {
  engine::GameObject* sentence = engine::GameObject::Create(kSentence);
  sentence->transform().SetParent(&part.transform(), false);
  const float width = (viewWidth > 0.0f ? viewWidth : kFallbackWidth) * kUsedWidth;
  const float slot = words.empty() ? 0.0f : width / static_cast<float>(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    engine::GameObject* word = engine::GameObject::Create("Word " + std::to_string(i));
    word->transform().SetParent(&sentence->transform(), false);
    // Right to left: the first word in the rightmost slot.
    word->transform().SetLocalPosition({width / 2.0f - (static_cast<float>(i) + 0.5f) * slot, 0.0f, 0.0f});
    auto* text = word->AddComponent<engine::TextMesh>();
    text->SetText(platform::ShapeAndReorder(words[i]));
    text->SetFontSize(kFontSize);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetAlignment(engine::TextAlignment::Center);
  }
  return *sentence;
}

void ShowLetters(engine::GameObject& sentence, const std::vector<WordsLetter>& letters) {
  const int count = std::min(sentence.transform().childCount(), static_cast<int>(letters.size()));
  for (int i = 0; i < count; ++i) {
    auto* text = sentence.transform().GetChild(i)->gameObject().GetComponent<engine::TextMesh>();
    if (text == nullptr) continue;
    std::string apart;
    for (const std::string& letter : letters[static_cast<std::size_t>(i)].letters) {
      if (!apart.empty()) apart += ' ';
      apart += letter;
    }
    text->SetText(platform::ShapeAndReorder(apart));
    text->SetFontSize(kApartFontSize);
  }
}

}  // namespace find_letters
