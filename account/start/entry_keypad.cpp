// GetUiData: the on-screen keypad, the delete key, the confirm and back buttons and the rules tick.
#include "account/start/get_ui_data.h"

#include "account/country_phone.h"
#include "account/start/digit_entry.h"

namespace Main::Data {

// Routes a digit key to the entry of the current step. Each branch changes the stored text first
// and then repaints only the part that changed. Keys do nothing while the country list is open.
void GetUiData::GetNumber(int number) {
  if (isCountrySelectorOpen) return;
  if (number < 0 || number > 9) return;
  switch (uiState) {
    case UiState::ImportPhoneNumber: {
      const account::PhoneDigitResult result = account::TypePhoneDigit(country, phoneNumber, number);
      // A refused digit leaves the label alone, yet a key pressed on a full number still hides the
      // message.
      if (result == account::PhoneDigitResult::Appended) SetLabel(phonBox_phoneNumber, phoneNumber);
      if (account::HidesMessageStrip(result)) toastClass.HideToast();
      break;
    }
    case UiState::ImportOtp: {
      if (!account::TypeEntryDigit(otp, number, account::kOtpDigits)) return;
      // The digit just typed is the last one: the third digit gives size 3 and cell 2, and
      // substr(2) is that one digit.
      const std::size_t cell = otp.size() - 1;
      if (cell < otpBox_otpText.size()) SetLabel(otpBox_otpText[cell], otp.substr(cell));
      if (cell < otpBox_PlaceHolder.size()) {
        if (engine::Text* placeholder = otpBox_PlaceHolder[cell].Get()) placeholder->gameObject().SetActive(false);
      }
      toastClass.HideToast();
      break;
    }
    case UiState::ImportPassword: {
      if (!account::TypeEntryDigit(password, number, account::kPasswordDigits)) return;
      PaintStar(static_cast<int>(password.size()) - 1, kTypedStarColor);
      toastClass.HideToast();
      break;
    }
    case UiState::None:
      break;
  }
}

void GetUiData::DeleteKey() {
  if (isCountrySelectorOpen) return;
  switch (uiState) {
    case UiState::ImportPhoneNumber:
      if (account::DeleteEntryDigit(phoneNumber)) SetLabel(phonBox_phoneNumber, phoneNumber);
      break;
    case UiState::ImportOtp: {
      if (!account::DeleteEntryDigit(otp)) return;
      // After the removal the size is the index of the emptied cell: deleting from three digits
      // leaves 2, so cell 2 is blanked and its placeholder comes back.
      const std::size_t cell = otp.size();
      if (cell < otpBox_otpText.size()) SetLabel(otpBox_otpText[cell], "");
      if (cell < otpBox_PlaceHolder.size()) {
        if (engine::Text* placeholder = otpBox_PlaceHolder[cell].Get()) placeholder->gameObject().SetActive(true);
      }
      break;
    }
    case UiState::ImportPassword:
      if (account::DeleteEntryDigit(password)) PaintStar(static_cast<int>(password.size()), kEmptyStarColor);
      break;
    case UiState::None:
      break;
  }
}

void GetUiData::OnclickEnterBtn() {
  if (isCountrySelectorOpen) return;
  switch (uiState) {
    case UiState::ImportPhoneNumber:
      SendPhoneNumber();
      break;
    case UiState::ImportOtp:
      SendOtp();
      break;
    case UiState::ImportPassword:
      SendPassword();
      break;
    case UiState::None:
      break;
  }
}

void GetUiData::OnclickBack() {
  // SetPhonedBox changes only the layout and the states, so the password and code are emptied
  // here. The phone number is kept.
  SetPhonedBox();
  password.clear();
  otp.clear();
}

void GetUiData::OnclicAcceptRules() {
  engine::GameObject* tick = ruleTikeObj.Get();
  // When the tick object exists its active flag decides, not isAcceptRules, so the two agree after
  // each press. Without the object the stored flag alone is flipped.
  const bool ticked = tick != nullptr ? tick->activeSelf() : isAcceptRules;
  if (tick != nullptr) tick->SetActive(!ticked);
  isAcceptRules = !ticked;
}

}  // namespace Main::Data
