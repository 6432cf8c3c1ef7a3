// The phone, code and password entry of the start screen: keypad limits, input checks, the states the
// stand-in's answers lead to, and the three flows (registration, sign-in, forgotten password).
#include <gtest/gtest.h>

#include <string>

#include "account/start/digit_entry.h"
#include "account/start/start_texts.h"
#include "tests/account/start_fixture.h"

namespace {

using starttest::StartScreenFixture;
using Main::Data::GetUiData;
using UserState = GetUiData::UserState;
using UiState = GetUiData::UiState;
namespace texts = account::start_texts;

using EntryTest = StartScreenFixture;

// The screen at the phone entry without any request: nothing here talks to the server.
class OfflineEntryTest : public StartScreenFixture {
 protected:
  // Replaces the fixture's own SetUp without calling it. MakeScreen has to come first, as the next
  // line already uses the screen.
  void SetUp() override {
    MakeScreen();
    screen->GotoRootUi();
  }
  // Shows some message so that a test can see whether a key hides the strip.
  void ShowSomeMessage() { screen->toastClass.SHowToast("پیام", true, false); }
};

// ---- keypad limits -------------------------------------------------------------------------------------------

TEST_F(OfflineEntryTest, APhoneNumberNeverStartsWithZeroAndStopsAtTheCountrysLength) {
  ShowSomeMessage();
  screen->GetNumber(0);
  EXPECT_EQ(screen->phoneNumber, "");
  EXPECT_TRUE(ToastShown()) << "the ignored 0 keeps the strip";
  screen->GetNumber(9);
  screen->GetNumber(0);
  EXPECT_EQ(screen->phoneNumber, "90") << "a later 0 is appended";
  EXPECT_FALSE(ToastShown());
  Type("12345678");
  ASSERT_EQ(screen->phoneNumber, "9012345678");
  // The strip was hidden by the 9 above, so it is shown again; otherwise the check after the
  // eleventh digit would pass without proving anything.
  ShowSomeMessage();
  screen->GetNumber(5);  // the eleventh digit for Iran
  EXPECT_EQ(screen->phoneNumber, "9012345678");
  EXPECT_EQ(screen->phonBox_phoneNumber->text(), "9012345678");
  EXPECT_FALSE(ToastShown()) << "the ignored eleventh digit still hides the strip";
  screen->GetNumber(10);
  screen->GetNumber(-1);
  EXPECT_EQ(screen->phoneNumber, "9012345678") << "no key outside 0..9";
}

TEST_F(OfflineEntryTest, TheCodeTakesFiveDigitsIntoItsCellsAndDeleteGivesThemBack) {
  // From here the keypad fills the code instead of the phone number, so the same Type helper
  // serves both entries.
  screen->SetOtpBox();
  Type("123456");
  EXPECT_EQ(screen->otp, "12345") << "the sixth digit is ignored";
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(screen->otpBox_otpText[static_cast<std::size_t>(i)]->text(), std::string(1, static_cast<char>('1' + i)));
    EXPECT_FALSE(screen->otpBox_PlaceHolder[static_cast<std::size_t>(i)]->gameObject().activeSelf());
  }
  // Deleting works from the end: the fifth cell loses its digit and its placeholder comes back,
  // while the four before it stay.
  screen->DeleteKey();
  EXPECT_EQ(screen->otp, "1234");
  EXPECT_EQ(screen->otpBox_otpText[4]->text(), "");
  EXPECT_TRUE(screen->otpBox_PlaceHolder[4]->gameObject().activeSelf());
  // Four digits are left, so the last two of these six calls meet an empty entry and must do no
  // harm.
  for (int i = 0; i < 6; ++i) screen->DeleteKey();
  EXPECT_EQ(screen->otp, "") << "deleting in an empty entry changes nothing";
  EXPECT_TRUE(screen->otpBox_PlaceHolder[0]->gameObject().activeSelf());
}

TEST_F(OfflineEntryTest, ThePasswordTakesFourDigitsAndColoursTheStarsOfItsBox) {
  struct Case {
    const char* name;
    UserState state;
    // Which of the two star arrays follows the typing: passwordBox_registerStars for a
    // registration, passwordBox_Stars for a sign-in. The other array has to keep its empty colour.
    bool registerStars;
  };
  for (const Case& c : {Case{"Registration", UserState::Register, true}, Case{"SignIn", UserState::Login, false}}) {
    SCOPED_TRACE(c.name);
    screen->userState = c.state;
    screen->SetPaswordBox();
    Type("97531");
    EXPECT_EQ(screen->password, "9753") << "the fifth digit is ignored";
    auto& typed = c.registerStars ? screen->passwordBox_registerStars : screen->passwordBox_Stars;
    auto& other = c.registerStars ? screen->passwordBox_Stars : screen->passwordBox_registerStars;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(typed[static_cast<std::size_t>(i)]->color(), GetUiData::kTypedStarColor);
      EXPECT_EQ(other[static_cast<std::size_t>(i)]->color(), GetUiData::kEmptyStarColor);
    }
    // Four digits become three, so just the last star, index 3, goes back to the empty colour.
    screen->DeleteKey();
    EXPECT_EQ(typed[3]->color(), GetUiData::kEmptyStarColor);
    EXPECT_EQ(typed[2]->color(), GetUiData::kTypedStarColor);
    // Entering the password box again clears the stars of both arrays.
    screen->SetPaswordBox();
    EXPECT_EQ(screen->password, "");
    for (auto* stars : {&typed, &other}) {
      for (const auto& star : *stars) EXPECT_EQ(star->color(), GetUiData::kEmptyStarColor);
    }
  }
}

TEST_F(OfflineEntryTest, WhileTheCountryListIsOpenTheKeypadDeleteAndConfirmDoNothing) {
  Type("912");
  screen->ShowCountryBox();
  screen->GetNumber(3);
  screen->DeleteKey();
  // With the list closed, "912" would be too short for Iran and bring up a message. That no strip
  // appears shows that the confirm was ignored altogether.
  screen->OnclickEnterBtn();
  EXPECT_EQ(screen->phoneNumber, "912");
  EXPECT_FALSE(ToastShown());
  // Choosing a row also closes the list, which makes the keypad work again. The new limit of 6
  // leaves room for three more digits after "912", so of "4567" the 7 is dropped.
  screen->SelectCountry(16);  // Andorra, six digits
  EXPECT_FALSE(screen->isCountrySelectorOpen);
  EXPECT_EQ(screen->prefix, "376");
  EXPECT_EQ(screen->phonBox_prefix->text(), "+ 376");
  Type("4567");
  EXPECT_EQ(screen->phoneNumber, "912456");
}

// ---- input checks before anything is sent ------------------------------------------------------------------

TEST_F(EntryTest, ThePhoneChecksShowTheirMessageAndSendNothing) {
  ToPhoneEntry();
  struct Case {
    const char* name;
    int countryRow;
    const char* digits;
    std::string_view message;
  };
  for (const Case& c : {Case{"Empty", 0, "", texts::kPhoneEmpty},
                        Case{"IranNotStartingWithNine", 0, "8121234567", texts::kPhoneNotValid},
                        Case{"IranNineDigits", 0, "912123456", texts::kPhoneTooShort},
                        Case{"GermanyTenOfEleven", 6, "1512345678", texts::kPhoneTooShort}}) {
    SCOPED_TRACE(c.name);
    screen->SelectCountry(c.countryRow);
    // The digits of the previous case are still in the entry, since a failed check does not clear
    // them. Without this line they would use up the limit and the new digits would be ignored.
    screen->phoneNumber.clear();
    Type(c.digits);
    screen->OnclickEnterBtn();
    EXPECT_EQ(MainLine(), c.message);
    EXPECT_TRUE(ToastShown());
    EXPECT_TRUE(EnterInteractable());
    EXPECT_FALSE(Waiting());
  }
  // Gives a wrongly started request a few frames to reach the server before the count is taken;
  // checking at once could miss it.
  StepFrames(3);
  EXPECT_EQ(RequestsTo("/api/v1/users/register"), 0);
}

TEST_F(OfflineEntryTest, TheCodeMustHaveFiveDigitsAndTheRulesMustBeTicked) {
  screen->SetOtpBox();
  Type("1234");
  // The rules are not ticked either, yet the message is about the code, so the length is checked
  // first. The next digit completes the kept "1234" to "12345", and only then does the missing
  // tick come up.
  screen->OnclickEnterBtn();
  EXPECT_EQ(MainLine(), texts::kCodeNotValid);
  Type("5");
  screen->OnclickEnterBtn();
  EXPECT_EQ(MainLine(), texts::kAcceptRules);
  EXPECT_TRUE(EnterInteractable());
  EXPECT_FALSE(Waiting());
}

TEST_F(OfflineEntryTest, TheGenderIsCheckedBeforeTheRulesOfTheRegistration) {
  struct Case {
    const char* name;
    int gender;
    bool rulesTicked;
    std::string_view message;
  };
  // The second case has the tick and still asks for the child's details, and the third has a
  // gender and asks for the tick. Together with the short password tried first, this fixes the
  // order: length, gender, rules.
  for (const Case& c : {Case{"NoGenderNoTick", 0, false, texts::kChildInfo},
                        Case{"NoGenderTicked", 0, true, texts::kChildInfo},
                        Case{"GirlNoTick", 2, false, texts::kAcceptRules}}) {
    SCOPED_TRACE(c.name);
    screen->genderr.clear();
    // One screen and picker serve all cases, so whatever an earlier round left behind is reset
    // before the next gender is chosen.
    picker->gender = 0;
    picker->SelectGender(c.gender);
    screen->isAcceptRules = c.rulesTicked;
    screen->password.clear();
    screen->userState = UserState::Register;
    screen->SetPaswordBox();
    Type("123");
    screen->SendPassword();
    EXPECT_EQ(RegisterLine(), texts::kPasswordLength) << "a short password first";
    // Added to the "123" that the refused attempt left in place, which makes the four digits
    // needed to get to the next check.
    Type("4");
    screen->SendPassword();
    EXPECT_EQ(RegisterLine(), c.message);
    // Messages of the registration box go to its own line, so the main strip's line must stay
    // empty.
    EXPECT_EQ(MainLine(), "");
    EXPECT_TRUE(EnterInteractable());
    EXPECT_FALSE(Waiting());
  }
}

// ---- the code request's answers -------------------------------------------------------------------------------

struct CodeAnswerCase {
  // Becomes part of the test's name through the lambda at the instantiation, so it may hold only
  // letters, digits and underscores.
  const char* name;
  enum class Number { New, Registered, TooShortForTheServer } number;
  const char* errorCode;  // what the stand-in answers
  UserState state;
  UiState step;
  // Whether the strip is visible after the answer. A number that is already registered moves on to
  // the password without a message.
  bool message;
};

class CodeAnswerTest : public StartScreenFixture, public ::testing::WithParamInterface<CodeAnswerCase> {};

TEST_P(CodeAnswerTest, TheAnswerDecidesTheNextStep) {
  const CodeAnswerCase& c = GetParam();
  // The user has to exist on the server before the code is requested, because that request is what
  // tells a known number from a new one.
  if (c.number == CodeAnswerCase::Number::Registered) server->AddSampleUser();
  ToPhoneEntry();
  switch (c.number) {
    case CodeAnswerCase::Number::New:
      Type(kNewNumber);
      break;
    case CodeAnswerCase::Number::Registered:
      Type(standin::kSamplePhoneNumber);
      break;
    case CodeAnswerCase::Number::TooShortForTheServer:
      screen->SelectCountry(2);  // Tajikistan: no fixed length, so three digits pass the screen's checks
      Type("123");
      break;
  }
  screen->OnclickEnterBtn();
  // Read before any frame is stepped: the waiting state and the locked button must come from the
  // click itself, so that a second tap finds them in place.
  EXPECT_TRUE(Waiting());
  EXPECT_FALSE(EnterInteractable()) << "disabled while the request runs";
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  EXPECT_EQ(screen->userState, c.state);
  EXPECT_EQ(screen->uiState, c.step);
  EXPECT_EQ(ToastShown(), c.message);
  if (c.message) {
    EXPECT_FALSE(MainLine().empty()) << "the server's message";
  }
  EXPECT_TRUE(EnterInteractable());
  // This holds for the refused number as well, where the screen stays at the phone entry.
  EXPECT_TRUE(screen->timer->isTimerStart) << "every code answer restarts the countdown";
  EXPECT_EQ(AnalyticsEvents("RequestOtp"), 1);
  // Exactly the box of the reached step is visible. The forgotten-password link goes with the
  // password step, which of these answers only the registered number leads to.
  EXPECT_EQ(Shown(screen->otpBox), c.step == UiState::ImportOtp);
  EXPECT_EQ(Shown(screen->paswordBox), c.step == UiState::ImportPassword);
  EXPECT_EQ(Shown(screen->paswordBox_forgetObj), c.step == UiState::ImportPassword);
}

INSTANTIATE_TEST_SUITE_P(
    ErrorCodes, CodeAnswerTest,
    ::testing::Values(
        CodeAnswerCase{"CodeSent", CodeAnswerCase::Number::New, "0", UserState::Register, UiState::ImportOtp, true},
        CodeAnswerCase{"AlreadyRegistered", CodeAnswerCase::Number::Registered, "106", UserState::Login,
                       UiState::ImportPassword, false},
        CodeAnswerCase{"Refused", CodeAnswerCase::Number::TooShortForTheServer, "101", UserState::Register,
                       UiState::ImportPhoneNumber, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- the flows -------------------------------------------------------------------------------------------------

TEST_F(EntryTest, ARegistrationEndsInTheUserCheckAndTheGames) {
  ToRegisterPasswordStep();
  EXPECT_TRUE(Shown(screen->registerBox));
  EXPECT_FALSE(Shown(screen->phoneBox));
  EXPECT_EQ(AnalyticsEvents("CheckConfirmCode"), 1);
  // Needed before SendPassword: with no gender chosen the screen would show its message and send
  // nothing. The same 2 is looked up in the stored player record below.
  picker->SelectGender(2);
  Type("1357");
  screen->SendPassword();
  EXPECT_FALSE(EnterInteractable());
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
  const auto user = server->UserIdOf("98", kNewNumber);
  ASSERT_TRUE(user.has_value());
  EXPECT_TRUE(server->PasswordIs("98", kNewNumber, "1357"));
  const auto record = server->UserRecord(*user);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ((*record)["players"][0]["gender"], 2);
  EXPECT_EQ(AnalyticsEvents("sign_up"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("phoneNumberKey"), kNewNumber);
  // Neither the password nor the code may show up in the log, so a log line that prints a whole
  // request would break this test.
  EXPECT_FALSE(log.Contains("1357"));
  EXPECT_FALSE(log.Contains(kCode));
}

TEST_F(EntryTest, AWrongCodeKeepsTheCodeStepWithTheServersMessage) {
  ToRegisterCodeStep();
  // Without the tick the screen's own check would stop the code, and the server's answer to a
  // wrong code would not be tested. "11111" has five digits for the same reason.
  screen->OnclicAcceptRules();
  Type("11111");
  screen->OnclickEnterBtn();
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  EXPECT_EQ(screen->uiState, UiState::ImportOtp);
  EXPECT_FALSE(MainLine().empty());
  EXPECT_EQ(screen->otp, "11111") << "the typed entry stays";
  EXPECT_TRUE(EnterInteractable());
}

TEST_F(EntryTest, TheSignInKeepsTheConfirmButtonDisabledUntilItsAnswer) {
  ToLoginPasswordStep();
  Type("9999");
  screen->OnclickEnterBtn();
  EXPECT_FALSE(EnterInteractable());
  EXPECT_TRUE(Waiting());
  // Goes through the button and not through OnclickEnterBtn, because it is the button's disabled
  // state that has to hold back the second tap. The count of one login request below depends on
  // it.
  screen->enterBtn->Press();  // a second tap while the sign-in runs sends nothing
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  EXPECT_EQ(RequestsTo("/api/v1/users/login"), 1);
  EXPECT_EQ(screen->uiState, UiState::ImportPassword) << "a wrong password keeps the step";
  EXPECT_FALSE(MainLine().empty());
  EXPECT_TRUE(EnterInteractable());
  // A refused sign-in must not leave a token behind; the key appears only after the right password
  // further down.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("JwtKey"));

  // Entering the box again empties the password. The four wrong digits would otherwise fill the
  // entry and the right ones would be ignored as surplus.
  screen->SetPaswordBox();
  Type(standin::kSamplePassword);
  screen->OnclickEnterBtn();
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
  EXPECT_EQ(AnalyticsEvents("login"), 1);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("JwtKey"));
}

TEST_F(EntryTest, AForgottenPasswordIsReplacedAndSignsInWithTheNewOne) {
  ToForgetPasswordStep();
  EXPECT_TRUE(Shown(screen->paswordBox));
  EXPECT_FALSE(Shown(screen->ruleboxObj)) << "no rules tick when resetting";
  Type("2468");
  // Here the normal confirm button sends the password, as in the sign-in, whereas the registration
  // box uses SendPassword.
  screen->OnclickEnterBtn();
  ASSERT_TRUE(StepUntil([&] { return GamesLoaded(); })) << log.Joined();
  // Asks the server for the new password under the same prefix and number, so the existing account
  // was changed rather than a second one made.
  EXPECT_TRUE(server->PasswordIs(standin::kSamplePrefix, standin::kSamplePhoneNumber, "2468"));
  EXPECT_EQ(AnalyticsEvents("ClickForget"), 1);
  EXPECT_EQ(AnalyticsEvents("PasswordPasswordUpdate"), 1);
}

TEST_F(EntryTest, TheBackButtonKeepsTheNumberAndTheNextCodeRequestResendsIt) {
  ToRegisterCodeStep();
  Type("12");
  // Going back throws away the half-typed code "12" but keeps the number, and it unlocks the
  // country choice again.
  screen->OnclickBack();
  EXPECT_EQ(screen->uiState, UiState::ImportPhoneNumber);
  EXPECT_EQ(screen->userState, UserState::Register);
  EXPECT_EQ(screen->phoneNumber, kNewNumber);
  EXPECT_EQ(screen->otp, "");
  EXPECT_TRUE(Shown(screen->countryImagebtn));
  EXPECT_TRUE(screen->countryBtn->interactable());
  // Nothing is typed before this confirm, so the kept number is what gets sent. The two requests
  // counted below are this one and the one that led to the code step.
  screen->OnclickEnterBtn();
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  EXPECT_EQ(RequestsTo("/api/v1/users/register"), 2);
  EXPECT_EQ(screen->uiState, UiState::ImportOtp);
}

}  // namespace
