// Control state rules: filled-image amounts, input-field limits and content types, toggle groups, scroll-bar
// steps, right-to-left text display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// Each control is made on an object of its own with no canvas, and the tests read its state
// straight after each call without stepping a frame. The log capture is declared before the world,
// so it is built first and destroyed last.
class UiControlsTest : public ::testing::Test {
 protected:
  template <class T>
  T* Make(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
  }
  LogCapture log_;
  World world_;
};

TEST_F(UiControlsTest, FillAmountIsClampedAndDrivesTheFilledRect) {
  auto* bar = Make<Image>("Bar");
  bar->rectTransform().SetSizeDelta({200, 20});
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  // NaN has to be caught apart from the range, since an ordinary clamp passes it through; it reads
  // as 0. Infinity is simply too large and reads as 1.
  const struct {
    float set, read;
  } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    bar->SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.read);
    // The rect is 200 wide, so an amount of 0.25 fills 50. It is checked against the clamped
    // amount, so a raw -0.5 or 1.5 must never reach the geometry.
    EXPECT_FLOAT_EQ(bar->filledRect().width, 200 * c.read);
  }
  bar->SetFillOrigin(7);  // Horizontal has origins 0 and 1
  EXPECT_EQ(bar->fillOrigin(), 1);
  bar->SetFillAmount(0.25f);
  // The rect runs from -100 to 100 about its centre. A quarter filled from the right covers 50 to
  // 100, so its left edge is at 50.
  EXPECT_FLOAT_EQ(bar->filledRect().xMin(), 50);  // filled from the right
}

TEST_F(UiControlsTest, PreserveAspectFitsThePictureInTheRectByThePivot) {
  auto* board = Make<Image>("Board");
  board->rectTransform().SetSizeDelta({200, 200});
  // A pivot at the left and top serves both halves of the test: the wide picture leaves spare
  // height and must sit at the top, the tall one leaves spare width and must sit at the left.
  board->rectTransform().SetPivot({0.0f, 1.0f});
  auto wide = std::make_shared<Sprite>();
  wide->width = 200;
  wide->height = 120;
  board->SetSprite(wide);
  EXPECT_FLOAT_EQ(board->shownRect().height, 200) << "without preserveAspect the picture fills the rect";
  board->SetPreserveAspect(true);
  const Rect shown = board->shownRect();
  EXPECT_FLOAT_EQ(shown.width, 200);
  EXPECT_FLOAT_EQ(shown.height, 120);
  EXPECT_FLOAT_EQ(shown.yMax(), board->rectTransform().rect().yMax()) << "a top pivot keeps the picture at the top";
  // The sprite is shared with the image, and the change shows without setting it again, so
  // shownRect works from the sprite's current size. At 60 x 120 the height limits the fit: 200 /
  // 120 x 60 = 100.
  wide->width = 60;  // now tall: fitted to the height, from the left
  EXPECT_FLOAT_EQ(board->shownRect().width, 100);
  EXPECT_FLOAT_EQ(board->shownRect().xMin(), board->rectTransform().rect().xMin());
  board->SetType(Image::Type::Filled);
  EXPECT_FLOAT_EQ(board->shownRect().width, 200) << "a filled image keeps its whole rect";
}

struct TypingCase {
  const char* name;
  InputField::ContentType type;
  // The most characters the field takes; the rows with 0 have no limit.
  int limit;
  const char* typed;
  const char* expected;
};

class InputFieldTyping : public UiControlsTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(InputFieldTyping, RefusesWhatTheContentTypeOrLimitForbids) {
  const TypingCase& c = GetParam();
  auto* field = Make<InputField>("Field");
  field->SetContentType(c.type);
  field->SetCharacterLimit(c.limit);
  std::vector<std::string> changes;
  // The listener is added before typing so that it sees the changes. Only this field has one; the
  // second field, set from code, adds nothing to the list.
  field->onValueChanged().AddListener([&changes](std::string text) { changes.push_back(std::move(text)); });
  field->TypeText(c.typed);
  EXPECT_EQ(field->text(), c.expected);
  // Setting the text from code passes the same checks.
  auto* other = Make<InputField>("Other");
  other->SetContentType(c.type);
  other->SetCharacterLimit(c.limit);
  other->SetText(c.typed);
  EXPECT_EQ(other->text(), c.expected);
  // Each row expects some text to be accepted, so at least one change must have been reported. How
  // many there are is left open.
  EXPECT_EQ(changes.empty(), std::string(c.expected).empty());
}

// A refused character is skipped and the rest still goes in, so "12a3-4 5" gives "12345". The
// limit counts accepted characters: for the pin the minus is dropped first, then 1234 fills it. It
// also counts code points, so a limit of 3 keeps six bytes of two-byte letters. The split literal
// "a\x01" "b" is needed because a hex escape would otherwise take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldTyping,
    ::testing::Values(
        TypingCase{"EleventhDigitRefused", InputField::ContentType::IntegerNumber, 10, "09123456789", "0912345678"},
        TypingCase{"NonDigitsRefused", InputField::ContentType::IntegerNumber, 0, "12a3-4 5", "12345"},
        TypingCase{"MinusOnlyFirst", InputField::ContentType::IntegerNumber, 0, "-12-3", "-123"},
        TypingCase{"PinTakesNoMinus", InputField::ContentType::Pin, 4, "-12345", "1234"},
        TypingCase{"DecimalOneDot", InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
        TypingCase{"AlphanumericAsciiOnly", InputField::ContentType::Alphanumeric, 0, "ab-1 \xd8\xa8", "ab1"},
        TypingCase{"LimitCountsCodePoints", InputField::ContentType::Standard, 3, "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",
                   "\xd8\xb3\xd9\x84\xd8\xa7"},
        TypingCase{"StandardDropsControlCharacters", InputField::ContentType::Standard, 0, "a\x01" "b", "ab"},
        TypingCase{"IllFormedUtf8BecomesReplacement", InputField::ContentType::Standard, 0, "a\xff", "a\xef\xbf\xbd"},
        TypingCase{"NameCapitalisesAndTakesPersian", InputField::ContentType::Name, 0, "ali  \xd8\xb1'", "Ali \xd8\xb1'"},
        TypingCase{"EmailOneAt", InputField::ContentType::EmailAddress, 0, "a..b@c@d", "a.b@cd"}),
    [](const ::testing::TestParamInfo<TypingCase>& param) { return std::string(param.param.name); });

TEST_F(UiControlsTest, InputFieldEditLifecycle) {
  auto* field = Make<InputField>("Phone");
  field->SetContentType(InputField::ContentType::Pin);
  auto* label = Make<Text>("Label");
  field->SetTextComponent(label);
  std::vector<std::string> ends;
  field->onEndEdit().AddListener([&ends](std::string text) { ends.push_back(std::move(text)); });

  // TypeText returns how many characters were accepted, and typing gives the field the focus by
  // itself.
  EXPECT_EQ(field->TypeText("12"), 2);
  EXPECT_TRUE(field->isFocused());
  // Only the label is masked; text() keeps the real digits, as the checks below show.
  EXPECT_EQ(label->text(), "**");  // a pin is shown masked
  field->Backspace();
  EXPECT_EQ(field->text(), "1");
  field->TypeText("9\n");  // a line break submits a single-line field
  EXPECT_FALSE(field->isFocused());
  // The line break is not stored, and the end event comes once, with the whole text. The earlier
  // typing and the backspace must not have raised it.
  EXPECT_EQ(ends, (std::vector<std::string>{"19"}));

  field->SetInteractable(false);
  // A field that is not interactable takes nothing and returns 0, but keeps the text it had.
  EXPECT_EQ(field->TypeText("5"), 0);
  EXPECT_EQ(field->text(), "19");
}

TEST_F(UiControlsTest, ToggleGroupKeepsOneOn) {
  auto* group = Make<ToggleGroup>("Group");
  std::vector<Toggle*> toggles;
  for (const char* name : {"A", "B", "C"}) {
    Toggle* t = Make<Toggle>(name);
    t->SetGroup(group);
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  // The newest choice wins: turning B on turns A off, so the caller need not clear the old one.
  toggles[1]->SetIsOn(true);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  toggles[1]->SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  // From here on the group may be empty, so the same call that was ignored above now turns B off.
  group->SetAllowSwitchOff(true);
  toggles[1]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiControlsTest, ScrollbarValueIsClampedAndStepped) {
  auto* bar = Make<Scrollbar>("Seek");
  std::vector<float> seen;
  bar->onValueChanged().AddListener([&seen](float v) { seen.push_back(v); });
  bar->SetValue(1.7f);
  bar->SetNumberOfSteps(5);  // 0, 0.25, 0.5, 0.75, 1
  // A value snaps to the nearest step: 0.6 x 4 = 2.4 rounds to 2, and 2 / 4 = 0.5. For 0.55 the
  // product is 2.2, which lands on the same step, and events are raised only when the snapped
  // value changes.
  bar->SetValue(0.6f);
  bar->SetValue(0.55f);  // still 0.5: no event
  // Setting without notice still snaps, so 0.1 becomes 0. The list below must therefore hold just
  // the first two changes, although the value has moved on.
  bar->SetValueWithoutNotify(0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.5f}));
}

TEST_F(UiControlsTest, RightToLeftTextKeepsTheLogicalTextAndShowsTheVisual) {
  auto* text = Make<Text>("Word");
  const std::string salam = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";  // "salam", four letters
  text->SetText(salam);
  EXPECT_EQ(text->displayText(), salam);  // left to right: drawn as stored
  text->SetRightToLeft(true);
  EXPECT_EQ(text->text(), salam);
  // Only the display text is shaped and reordered; text() stays in logical order, so code that
  // compares or stores words is not affected by the direction.
  EXPECT_EQ(text->displayText(), platform::ShapeAndReorder(salam));
  EXPECT_NE(text->displayText(), salam);
  // The layout holds one entry per letter, 4 here, although the string has 8 bytes. An ASSERT
  // stops the test at once, since the lookups below make no sense with a wrong layout.
  ASSERT_EQ(text->layout().characters.size(), 4u);
  // The first logical letter is drawn rightmost, and hit tests find it there.
  const int rightmost = static_cast<int>(text->layout().visualCodePoints.size()) - 1;
  // Visual positions count from the left, so the last one is where right-to-left reading starts
  // and must map back to logical letter 0. The index comes from the visual list because shaping
  // can join letters, so its length need not be 4.
  EXPECT_EQ(text->CharacterAtVisual(rightmost), 0);
  EXPECT_EQ(text->WordAtVisual(rightmost), 0);
}

}  // namespace
