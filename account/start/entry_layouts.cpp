// GetUiData: the layouts of the phone, code and password boxes.
#include "account/start/get_ui_data.h"

namespace Main::Data {

// Returns to the phone step. Because userState goes back to Register, the next confirm asks for a
// code again, even after a login or a forgotten password was under way.
void GetUiData::SetPhonedBox() {
  Show(registerBox, false);
  toastClass.HideToast();
  Show(paswordBox_birthdayObj, false);
  Show(paswordBox_genderobj, false);
  Show(backBtn, false);
  userState = UserState::Register;
  uiState = UiState::ImportPhoneNumber;
  if (engine::Text* hint = phonBox_msgText.Get()) hint->gameObject().SetActive(true);
  SetCountryChooserLocked(false);
  Show(phoneBox, true);
  Show(paswordBox, false);
  Show(otpBox, false);
  if (engine::Button* button = enterBtn.Get()) button->gameObject().SetActive(true);
  SetEnterInteractable(true);
}

// Opens the code step with an empty code and a restarted countdown. Set userState before the call:
// it decides whether the rules box is shown.
void GetUiData::SetOtpBox() {
  if (Timer* countdown = timer.Get()) countdown->StartTimer();
  Show(paswordBox_birthdayObj, false);
  Show(paswordBox_genderobj, false);
  uiState = UiState::ImportOtp;
  SetCountryChooserLocked(true);
  Show(backBtn, true);
  Show(otpBox, true);
  Show(registerBox, false);
  if (engine::Text* hint = phonBox_msgText.Get()) hint->gameObject().SetActive(false);
  otp.clear();
  ClearCodeCells();
  Show(ruleboxObj, userState == UserState::Register);
  if (engine::Button* button = enterBtn.Get()) button->gameObject().SetActive(true);
}

void GetUiData::ClearCodeCells() {
  for (const engine::Ref<engine::Text>& cell : otpBox_otpText) SetLabel(cell, "");
  for (const engine::Ref<engine::Text>& placeholder : otpBox_PlaceHolder) {
    if (engine::Text* p = placeholder.Get()) p->gameObject().SetActive(true);
  }
}

// Lays out the password step from userState, which must be set first. Login and Forget use
// paswordBox; Register uses registerBox with the birthday and gender parts and hides the shared
// confirm button. The forget object is shown for Login only.
void GetUiData::SetPaswordBox() {
  toastClass.HideToast();
  uiState = UiState::ImportPassword;
  Show(paswordBox_forgetObj, false);
  Show(paswordBox_birthdayObj, false);
  Show(paswordBox_genderobj, false);
  password.clear();
  // Both star sets are reset along with the password, whichever box is shown below.
  for (auto* stars : {&passwordBox_Stars, &passwordBox_registerStars}) {
    for (const engine::Ref<engine::Image>& star : *stars) {
      if (engine::Image* image = star.Get()) image->SetColor(kEmptyStarColor);
    }
  }
  // Null when there is no button, so the branches below test it before use.
  engine::GameObject* enterObject = enterBtn ? &enterBtn->gameObject() : nullptr;
  if (userState == UserState::Login) {
    Show(paswordBox_forgetObj, true);
    if (enterObject != nullptr) enterObject->SetActive(true);
  }
  if (userState == UserState::Register) {
    Show(phoneBox, false);
    Show(registerBox, true);
    Show(paswordBox_birthdayObj, true);
    Show(paswordBox_genderobj, true);
    if (enterObject != nullptr) enterObject->SetActive(false);
    Show(paswordBox, false);
  }
  if (userState == UserState::Login || userState == UserState::Forget) Show(paswordBox, true);
  SetCountryChooserLocked(true);
  Show(backBtn, true);
  if (engine::Text* hint = phonBox_msgText.Get()) hint->gameObject().SetActive(false);
  SetEnterInteractable(true);
  Show(otpBox, false);
}

void GetUiData::GoForget() {
  // Set before SetOtpBox, which then hides the rules box. SetOtpBox does not touch the password
  // box, so that is hidden afterwards.
  userState = UserState::Forget;
  SetOtpBox();
  Show(paswordBox, false);
}

}  // namespace Main::Data
