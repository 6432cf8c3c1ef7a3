// GetUiData: the three send steps of the sign-in entry and the answers of their requests.
#include "account/start/get_ui_data.h"

#include "account/country_phone.h"
#include "account/start/digit_entry.h"
#include "account/start/start_texts.h"
#include "analytics/event_manager.h"

namespace Main::Data {

namespace {

// The result may be null; each use below tests it, so the steps also work without an event
// manager.
EventSender::EventManager* Events() { return EventSender::EventManager::Instance(); }

}  // namespace

// ---- phone step -----------------------------------------------------------------------------------------------

void GetUiData::SendPhoneNumber() {
  // The texts are picked by index: 0 for empty, 1 for not valid, 2 for too short. If the array is
  // shorter, no message is shown, but the step still stops.
  auto message = [this](std::size_t index) {
    if (index < phonBox_toasttext.size()) ShowMessage(phonBox_toasttext[index], false);
  };
  switch (account::CheckPhoneNumber(country, phoneNumber)) {
    case account::PhoneNumberCheck::Empty:
      message(0);
      return;
    case account::PhoneNumberCheck::NotValid:
      message(1);
      return;
    case account::PhoneNumberCheck::TooShort:
      message(2);
      return;
    case account::PhoneNumberCheck::Accepted:
      break;
  }
  if (userState != UserState::Register && userState != UserState::Forget) return;  // sign-in: nothing is sent
  Show(loadingObj, true);
  // Disabled before the request starts, so a second tap cannot send it twice. The handler of the
  // answer enables the button again.
  SetEnterInteractable(false);
  FillPhoneParameters();
  if (userState == UserState::Register) {
    RequestOtp();
  } else {
    PasswordResetRequest();
  }
}

void GetUiData::OnReciveRequestOtp(const NetworkConnection::RequestOtpData& data) {
  Connection::OnReciveRequestOtp(data);
  if (EventSender::EventManager* events = Events()) events->AnalyticsReqOtp();
  Show(loadingObj, false);
  if (Timer* countdown = timer.Get()) countdown->StartTimer();
  SetEnterInteractable(true);
  // The errorCode picks the next step: "0" opens the code box, "106" turns the entry into a login
  // and goes straight to the password, and anything else stays on the phone step with the server's
  // message.
  if (data.errorCode == "0") {
    ShowMessage(data.message, false);
    uiState = UiState::ImportOtp;
    SetOtpBox();
  } else if (data.errorCode == "106") {
    // Must be set before SetPaswordBox, which picks its layout from it; with Register still set,
    // the registration box would open instead.
    userState = UserState::Login;
    uiState = UiState::ImportPassword;
    SetPaswordBox();
  } else {
    ShowMessage(data.message, false);
  }
}

void GetUiData::OnErrorRequestOtp(const NetworkConnection::OnError& err) {
  Connection::OnErrorRequestOtp(err);
  // ErrorMode tells ShowServerDown which request failed; each error handler here passes its own
  // value. The handler itself leaves userState and uiState alone.
  ShowServerDown(ErrorMode::ReqOtp);
}

// ---- code step ------------------------------------------------------------------------------------------------

void GetUiData::SendOtp() {
  // An incomplete code stops here, before the overlay and the button are touched, so there is
  // nothing to undo.
  if (!account::IsCompleteEntry(otp, account::kOtpDigits)) {
    ShowMessage(account::start_texts::kCodeNotValid, false);
    return;
  }
  Show(loadingObj, true);
  SetEnterInteractable(false);
  FillPhoneParameters();
  otpStr = otp;
  if (userState == UserState::Register) {
    // The overlay and button are already in the waiting state, so the path without accepted rules
    // must put both back before it ends.
    if (isAcceptRules) {
      CheckConfirmCode();
      return;
    }
    Show(loadingObj, false);
    ShowMessage(account::start_texts::kAcceptRules, false);
    SetEnterInteractable(true);
  } else if (userState == UserState::Forget) {
    CheckConfirmCodeForget();
  } else {
    // No code request belongs to the sign-in: nothing is sent, so nothing may stay waiting.
    Show(loadingObj, false);
    SetEnterInteractable(true);
  }
}

void GetUiData::OnReciveCheckConfirmCode(const NetworkConnection::CheckConfirmData& data) {
  Show(loadingObj, false);
  SetEnterInteractable(true);
  Connection::OnReciveCheckConfirmCode(data);
  if (EventSender::EventManager* events = Events()) events->AnalyticsCheckConfirm(data.isSuccess);
  if (!data.isSuccess) {
    ShowMessage(data.message, false);
    return;
  }
  // SendOtp makes this check only for Register, and userState is left as it is, so SetPaswordBox
  // opens the registration box.
  uiState = UiState::ImportPassword;
  SetPaswordBox();
}

void GetUiData::OnErrorCheckConfirmCode(const NetworkConnection::OnError& err) {
  Connection::OnErrorCheckConfirmCode(err);
  ShowServerDown(ErrorMode::CheckConfirm);
}

// ---- password step --------------------------------------------------------------------------------------------

void GetUiData::SendPassword() {
  // Passed on as ShowMessage's second argument, which is true for the messages of the registration
  // form and false for those of the phone and code steps.
  const bool registering = userState == UserState::Register;
  if (!account::IsCompleteEntry(password, account::kPasswordDigits)) {
    ShowMessage(account::start_texts::kPasswordLength, registering);
    return;
  }
  passwordStr = password;
  // The entry still holds the code from the code step, because SetPaswordBox clears only the
  // password.
  otpStr = otp;
  // Any value other than 1 or 2, including the 0 used without a calendar handler, leaves genderr
  // as it was, so an earlier choice is kept.
  const int chosen = calendarHandler ? calendarHandler->GetGender() : 0;
  if (chosen == 1) genderr = "1";
  if (chosen == 2) genderr = "2";

  switch (userState) {
    case UserState::Register:
      // Registration needs a gender, so an empty genderr ends the step before a request is made.
      if (genderr.empty()) {
        ShowMessage(account::start_texts::kChildInfo, true);
        Show(loadingObj, false);
        SetEnterInteractable(true);
        return;
      }
      Show(loadingObj, true);
      SetEnterInteractable(false);
      FillPhoneParameters();
      if (isAcceptRules) {
        // The number form of the same choice: "2" gives 2, any other non-empty text gives 1.
        gender = genderr == "2" ? 2 : 1;
        toastClass.HideToast();
        Register();
        return;
      }
      // Nothing is sent: the confirm control must not stay disabled.
      Show(loadingObj, false);
      ShowMessage(account::start_texts::kAcceptRules, true);
      SetEnterInteractable(true);
      return;
    case UserState::Forget:
      // The waiting state set here spans two requests when all goes well: the update, then the
      // login that OnRecivePasswordUpdate starts.
      Show(loadingObj, true);
      SetEnterInteractable(false);
      FillPhoneParameters();
      PasswordUpdate();
      return;
    case UserState::Login:
      // The number and prefix are those of the phone step. Like every other send, the confirm button stays
      // disabled (and the loading overlay shown) until the answer arrives, so a second tap sends nothing.
      Show(loadingObj, true);
      SetEnterInteractable(false);
      Login();
      return;
    case UserState::None:
      return;
  }
}

void GetUiData::OnReciveRegister(const NetworkConnection::RegisterData& data) {
  Connection::OnReciveRegister(data);
  Show(loadingObj, false);
  SetEnterInteractable(true);
  if (!data.isSuccess) {
    ShowMessage(data.message, true);
    return;
  }
  if (EventSender::EventManager* events = Events()) events->AnalyticsRegister();
  // A successful registration is not the end of the entry: the overlay goes up again for the user
  // check that follows.
  Show(loadingObj, true);
  GetUsercheckData();
}

void GetUiData::OnErrorRegister(const NetworkConnection::OnError& err) {
  Connection::OnErrorRegister(err);
  ShowServerDown(ErrorMode::Register);
}

void GetUiData::OnReciveLogin(const NetworkConnection::LoginData& data) {
  Connection::OnReciveLogin(data);
  if (!data.isSuccess) {
    Show(loadingObj, false);
    // Enabled only on failure. After a successful login the button stays disabled while the user
    // check goes on, so the password is not sent again.
    SetEnterInteractable(true);
    ShowMessage(data.message, false);
    return;
  }
  if (EventSender::EventManager* events = Events()) events->AnalyticsLogin();
  Show(loadingObj, true);
  GetUsercheckData();
}

void GetUiData::OnErrorLogin(const NetworkConnection::OnError& err) {
  Connection::OnErrorLogin(err);
  ShowServerDown(ErrorMode::Login);
}

// ---- forgotten password ---------------------------------------------------------------------------------------

void GetUiData::OnClickForgetPassword() {
  // Does not check the phone number again: the login layout that shows the forget object follows a
  // number SendPhoneNumber has accepted. userState stays Login until the answer reports success.
  Show(loadingObj, true);
  SetEnterInteractable(false);
  if (EventSender::EventManager* events = Events()) events->AnalyticsForget();
  PasswordResetRequest();
}

void GetUiData::OnRecivePasswordResetRequest(const NetworkConnection::PasswordResetRequestData& data) {
  Connection::OnRecivePasswordResetRequest(data);
  Show(loadingObj, false);
  if (EventSender::EventManager* events = Events()) events->AnalyticsPasswordReq(data.isSuccess);
  SetEnterInteractable(true);
  // On success GoForget switches userState to Forget and opens the code box. On failure the
  // current box stays, and the message is shown either way.
  if (data.isSuccess) GoForget();
  ShowMessage(data.message, false);
}

void GetUiData::OnErrorPasswordResetRequest(const NetworkConnection::OnError& err) {
  Connection::OnErrorPasswordResetRequest(err);
  ShowServerDown(ErrorMode::Forget);
}

void GetUiData::OnReciveCheckConfirmCodeForget(const NetworkConnection::CheckConfirmForgeData& data) {
  Connection::OnReciveCheckConfirmCodeForget(data);
  Show(loadingObj, false);
  if (EventSender::EventManager* events = Events()) events->AnalyticsPasswordCheckConfirm(data.isSuccess);
  // Unlike the registration check, this answer is judged by errorCode; isSuccess goes only to the
  // analytics call.
  if (data.errorCode == "0") {
    // With Forget set, SetPaswordBox opens the plain password box, and SendPassword then sends an
    // update instead of a login.
    userState = UserState::Forget;
    uiState = UiState::ImportPassword;
    SetPaswordBox();
  } else {
    ShowMessage(data.message, false);
  }
  // Needed for a refused code, since SetPaswordBox has already enabled the button on success.
  SetEnterInteractable(true);
}

void GetUiData::OnErrorCheckConfirmCodeForget(const NetworkConnection::OnError& err) {
  Connection::OnErrorCheckConfirmCodeForget(err);
  ShowServerDown(ErrorMode::PasswordCheckConfirm);
}

void GetUiData::OnRecivePasswordUpdate(const NetworkConnection::PasswordUpdateData& data) {
  // An accepted update goes straight on to Login() without new input, and OnReciveLogin takes over
  // from there. userState stays Forget, so if that login is refused, the next confirm sends the
  // update again.
  Connection::OnRecivePasswordUpdate(data);
  Show(loadingObj, false);
  if (EventSender::EventManager* events = Events()) events->AnalyticsPasswordUpdate(data.isSuccess);
  if (data.isSuccess) {
    // The sign-in with the new password: the confirm button stays disabled until its answer.
    Show(loadingObj, true);
    SetEnterInteractable(false);
    Login();
    return;
  }
  // After a refused update the password box stays open, and the button is enabled for another try.
  ShowMessage(data.message, false);
  SetEnterInteractable(true);
}

void GetUiData::OnErrorPasswordUpdate(const NetworkConnection::OnError& err) {
  Connection::OnErrorPasswordUpdate(err);
  ShowServerDown(ErrorMode::PasswordUpdate);
}

}  // namespace Main::Data
