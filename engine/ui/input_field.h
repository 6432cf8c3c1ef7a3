#pragma once
// InputField: a text the child types (phone numbers, codes, names). Headless: there is no keyboard; tests and
// the driver type with TypeText, which acts as the on-screen keyboard typing at the end of the text.
//
// Every code point that enters the text (typed or set with SetText) passes the content type's check and the
// character limit (characterLimit code points; 0 is no limit); refused characters are dropped, the rest go on.
// Checks by content type (typed at the end of the current text):
// - Standard, Autocorrected, Password, Custom: any character but control characters; a line break only with a
//   multi-line lineType.
// - IntegerNumber: digits 0-9, and '-' as the first character.  Pin: digits 0-9 only.
// - DecimalNumber: digits, '-' as the first character, one '.'.
// - Alphanumeric: ASCII letters and digits.
// - Name: letters (ASCII or any non-ASCII letter), a single space or apostrophe between letters; an ASCII
//   letter that starts a word is upper-cased.
// - EmailAddress: ASCII letters and digits, !#$%&'*+-/=?^_`{|}~ and '.', one '@', no two dots in a row.
// Password and Pin show '*' per character in displayText(); the text keeps the characters.
//
// Focus: a click on the interactable field, ActivateInputField, or TypeText focuses it (isFocused). It ends with
// DeactivateInputField, Submit, or when the field is deselected (EventSystem), each running onEndEdit(text) once.
// onValueChanged(text) runs after each change of the text (SetTextWithoutNotify: none). A field that is not
// interactable, is readOnly, disabled or inactive takes no typing (TypeText returns 0). With textComponent set,
// it shows displayText(); with placeholder set, that graphic is enabled exactly while the text is empty.

#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(InputField, engine::Selectable)

 public:
  enum class ContentType {
    Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Name = 5,
    EmailAddress = 6, Password = 7, Pin = 8, Custom = 9,
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  ENGINE_ENUM_NAMES_IN_CLASS(ContentType, {ContentType::Standard, "Standard"},
                             {ContentType::Autocorrected, "Autocorrected"},
                             {ContentType::IntegerNumber, "IntegerNumber"},
                             {ContentType::DecimalNumber, "DecimalNumber"},
                             {ContentType::Alphanumeric, "Alphanumeric"}, {ContentType::Name, "Name"},
                             {ContentType::EmailAddress, "EmailAddress"}, {ContentType::Password, "Password"},
                             {ContentType::Pin, "Pin"}, {ContentType::Custom, "Custom"})
  ENGINE_ENUM_NAMES_IN_CLASS(LineType, {LineType::SingleLine, "SingleLine"},
                             {LineType::MultiLineSubmit, "MultiLineSubmit"},
                             {LineType::MultiLineNewline, "MultiLineNewline"})

  InputField() = default;
  static void Describe(TypeBuilder<InputField>& t);

  const std::string& text() const { return text_; }
  void SetText(std::string_view value) { Assign(value, true); }
  void SetTextWithoutNotify(std::string_view value) { Assign(value, false); }
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int value);  // < 0 counts as 0; a shorter limit cuts the text
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType value) { contentType_ = value; UpdateLabel(); }
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType value) { lineType_ = value; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* value) { textComponent_ = value; UpdateLabel(); }
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* value) { placeholder_ = value; UpdateLabel(); }

  Event<std::string>& onValueChanged() { return onValueChanged_; }
  Event<std::string>& onEndEdit() { return onEndEdit_; }
  Event<std::string>& onSubmit() { return onSubmit_; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Types at the end of the text (focusing the field); returns the number of code points accepted. A line break
  // in a single-line field (or MultiLineSubmit) submits instead.
  int TypeText(std::string_view typed);
  // Removes the last character (when the field takes typing).
  void Backspace();
  // onSubmit(text), then the end of the edit.
  void Submit();

  std::string displayText() const;
  // Whether `c` may be typed at the end of `current` under the field's content type and line type.
  bool IsValidCharacter(const std::string& current, char32_t c) const;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDeselect(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  bool TakesTyping() const;
  // Appends the valid characters of `typed` to `text` (under the limit); returns how many were taken.
  int AppendValid(std::string& text, std::string_view typed) const;
  void Assign(std::string_view value, bool notify);
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool readOnly_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Event<std::string> onValueChanged_;
  Event<std::string> onEndEdit_;
  Event<std::string> onSubmit_;
  bool focused_ = false;
};

}  // namespace engine
