/*
 * Holds a text edited at its end, letting each code point in only if it passes the content type's
 * check and the character limit. SetText and TypeText both filter through AppendValid, which asks
 * IsValidCharacter about the text built so far. A change to the text refreshes the label before
 * onValueChanged runs, so handlers find the label up to date. Submit, deselecting and disabling
 * all end in DeactivateInputField, where the focused_ flag decides whether onEndEdit runs.
 */
#include "engine/ui/input_field.h"

#include <cstring>

#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }
// Letters for names: ASCII letters and any non-ASCII code point that is not a space, control or mark-only symbol
// (Persian and other scripts count).
bool IsNameLetter(char32_t c) {
  if (IsAsciiLetter(c)) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xA0 && !(c >= 0x2000 && c <= 0x206F) && c != 0x3000 &&
         c != 0xFFFD;
}

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so "é" (two bytes) is read
// whole. Returns 0 for an empty string.
char32_t LastCodePoint(const std::string& s) {
  if (s.empty()) return 0;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return utf8::Next(s, i);
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
  t.Method("SetText", &InputField::SetText);
  t.Method("ActivateInputField", &InputField::ActivateInputField);
  t.Method("DeactivateInputField", &InputField::DeactivateInputField);
  // The text last: the content type and limit apply to it.
  t.Field("contentType", &InputField::contentType_);
  t.Field("lineType", &InputField::lineType_);
  t.Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit);
  t.Field("readOnly", &InputField::readOnly_);
  // Both references come before the text, so the UpdateLabel that a new text triggers can find
  // them.
  t.Field("textComponent", &InputField::textComponent_);
  t.Field("placeholder", &InputField::placeholder_);
  t.Field("onValueChanged", &InputField::onValueChanged_);
  t.Field("onEndEdit", &InputField::onEndEdit_);
  t.Field("onSubmit", &InputField::onSubmit_);
  t.Property("text", &InputField::text, &InputField::SetTextWithoutNotify);
}

bool InputField::IsValidCharacter(const std::string& current, char32_t c) const {
  const bool empty = current.empty();
  switch (contentType_) {
    case ContentType::IntegerNumber:
      return IsDigit(c) || (c == '-' && empty);
    case ContentType::Pin:
      return IsDigit(c);
    case ContentType::DecimalNumber:
      return IsDigit(c) || (c == '-' && empty) || (c == '.' && current.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Name: {
      const char32_t last = LastCodePoint(current);
      // A separator needs a letter before it: "Ann" takes a space, but "Ann " takes neither a
      // second space nor an apostrophe.
      if (c == ' ' || c == '\'') return !empty && last != ' ' && last != '\'';
      return IsNameLetter(c);
    }
    case ContentType::EmailAddress: {
      if (IsDigit(c) || IsAsciiLetter(c)) return true;
      if (c == '@') return current.find('@') == std::string::npos;
      if (c == '.') return !empty && LastCodePoint(current) != '.';
      // The zero test is needed because strchr also matches the string's terminator; the bound
      // keeps non-ASCII code points away from it.
      return c < 0x80 && c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", static_cast<int>(c)) != nullptr;
    }
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
    case ContentType::Custom:
      // Tested before IsControl, which would refuse the line break in every line type.
      if (c == '\n') return lineType_ == LineType::MultiLineNewline;
      return !IsControl(c) || c == '\t';
  }
  return false;
}

// Each character is checked against the text including those just accepted: for DecimalNumber,
// "1.2.3" becomes "1.23" and counts 4. A refused character is skipped, but reaching the limit ends
// the loop. Length is counted in code points, not bytes.
int InputField::AppendValid(std::string& text, std::string_view typed) const {
  int taken = 0;
  std::size_t length = utf8::Length(text);
  for (std::size_t i = 0; i < typed.size();) {
    char32_t c = utf8::Next(typed, i);
    if (characterLimit_ > 0 && length >= static_cast<std::size_t>(characterLimit_)) break;
    if (!IsValidCharacter(text, c)) continue;
    if (contentType_ == ContentType::Name && c >= 'a' && c <= 'z') {
      const char32_t last = LastCodePoint(text);
      // Only the start of the text or a preceding space begins a word, so "o'neil" becomes
      // "O'neil".
      if (text.empty() || last == ' ') c = c - 'a' + 'A';
    }
    utf8::Append(text, c);
    ++length;
    ++taken;
  }
  return taken;
}

void InputField::Assign(std::string_view value, bool notify) {
  std::string accepted;
  AppendValid(accepted, value);
  // Compares the filtered text: with "12" in an integer field, setting "12a" changes nothing and
  // raises no event.
  if (accepted == text_) return;
  text_ = std::move(accepted);
  UpdateLabel();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int value) {
  characterLimit_ = value < 0 ? 0 : value;
  if (characterLimit_ > 0 && utf8::Length(text_) > static_cast<std::size_t>(characterLimit_)) {
    std::string cut;
    std::size_t i = 0;
    // Copies whole code points, so a multi-byte character is never split: "héllo" cut to 2 is
    // "hé", three bytes.
    for (int n = 0; n < characterLimit_ && i < text_.size(); ++n) utf8::Append(cut, utf8::Next(text_, i));
    text_ = std::move(cut);
    UpdateLabel();
    onValueChanged_.Invoke(text_);
  }
}

bool InputField::TakesTyping() const { return IsActive() && IsInteractable() && !readOnly_; }

void InputField::ActivateInputField() {
  // readOnly_ is not tested here, so a read-only field can still be focused though it takes no
  // typing.
  if (!IsActive() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that ends the edit again returns at the check above and
  // onEndEdit isn't repeated.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

// Builds the result in a copy, so several typed lines raise a single onValueChanged. Unless the
// line type is MultiLineNewline, the first line break submits and the rest is dropped: "12\n34" in
// an empty single-line integer field leaves "12" and returns 2.
int InputField::TypeText(std::string_view typed) {
  if (!TakesTyping()) return 0;
  ActivateInputField();
  int taken = 0;
  std::string next = text_;
  std::size_t start = 0;
  while (start <= typed.size()) {
    const std::size_t lineBreak = typed.find('\n', start);
    const std::string_view part =
        typed.substr(start, lineBreak == std::string_view::npos ? std::string_view::npos : lineBreak - start);
    taken += AppendValid(next, part);
    if (lineBreak == std::string_view::npos) break;
    if (lineType_ == LineType::MultiLineNewline) {
      // The content type may still refuse the break: in an integer field "1\n2" joins up as "12".
      taken += AppendValid(next, "\n");
    } else {
      // The text is stored before Submit, so that onSubmit and onEndEdit receive what was just
      // typed.
      if (next != text_) {
        text_ = next;
        UpdateLabel();
        onValueChanged_.Invoke(text_);
      }
      Submit();
      return taken;
    }
    start = lineBreak + 1;
  }
  if (next != text_) {
    text_ = std::move(next);
    UpdateLabel();
    onValueChanged_.Invoke(text_);
  }
  return taken;
}

void InputField::Backspace() {
  if (!TakesTyping() || text_.empty()) return;
  ActivateInputField();
  utf8::PopBack(text_);
  UpdateLabel();
  onValueChanged_.Invoke(text_);
}

void InputField::Submit() {
  if (!focused_) return;
  // Runs while the field is still focused and before onEndEdit. If a handler ends the edit itself,
  // the call below does nothing.
  onSubmit_.Invoke(text_);
  DeactivateInputField();
}

std::string InputField::displayText() const {
  if (contentType_ != ContentType::Password && contentType_ != ContentType::Pin) return text_;
  // One star per code point, not per byte, so the mask doesn't grow for non-ASCII characters.
  return std::string(utf8::Length(text_), '*');
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.Get()) label->SetText(displayText());
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& eventData) {
  Selectable::OnDeselect(eventData);
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace engine
