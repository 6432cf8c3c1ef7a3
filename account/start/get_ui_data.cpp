// GetUiData: fields and entry points, creation and start, the shared helpers, the country chooser, the links and
// the hidden server switch.
#include "account/start/get_ui_data.h"

#include <utility>

#include "account/country_phone.h"
#include "account/start/start_settings.h"
#include "account/start/start_texts.h"
#include "account/start/version_label.h"
#include "app/shared_preferences_keys.h"
#include "engine/application.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "levels/game_manager.h"
#include "levels/list/list_item.h"
#include "net/url.h"

namespace Main::Data {

// Registers fields and entry points by string name, so a renamed C++ member must keep its string
// for whatever looks it up by that name. State that lives only while the screen runs, such as
// phoneNumber, password, otp, userState, uiState, errorMode and isCountrySelectorOpen, is left out
// on purpose of this table and is set by code alone.
void GetUiData::Describe(engine::TypeBuilder<GetUiData>& t) {
  t.Field("sceenName", &GetUiData::sceenName)
      .Field("loadingObj", &GetUiData::loadingObj)
      .Field("toastObj", &GetUiData::toastObj)
      .Field("serverDownObj", &GetUiData::serverDownObj)
      .Field("serverdownNoticeObj", &GetUiData::serverdownNoticeObj)
      .Field("fourceUpdateObj", &GetUiData::fourceUpdateObj)
      .Field("serverdownTryText", &GetUiData::serverdownTryText)
      .Field("configErr", &GetUiData::configErr)
      .Field("fourceUpdateText", &GetUiData::fourceUpdateText)
      .Field("rootUi", &GetUiData::rootUi)
      .Field("loginRegisreBg", &GetUiData::loginRegisreBg)
      .Field("fourceUpdatebtn", &GetUiData::fourceUpdatebtn)
      .Field("backBtn", &GetUiData::backBtn)
      .Field("phoneBox", &GetUiData::phoneBox)
      .Field("phonBox_arrow", &GetUiData::phonBox_arrow)
      .Field("phonBox_selectedflag", &GetUiData::phonBox_selectedflag)
      .Field("phonBox_prefix", &GetUiData::phonBox_prefix)
      .Field("phonBox_phoneNumber", &GetUiData::phonBox_phoneNumber)
      .Field("phonBox_msgText", &GetUiData::phonBox_msgText)
      .Field("splashObj", &GetUiData::splashObj)
      .Field("startBtnText", &GetUiData::startBtnText)
      .Field("versionTxt", &GetUiData::versionTxt)
      .Field("otpBox", &GetUiData::otpBox)
      .Field("ruleboxObj", &GetUiData::ruleboxObj)
      .Field("ruleTikeObj", &GetUiData::ruleTikeObj)
      .Field("otpBox_otpText", &GetUiData::otpBox_otpText)
      .Field("otpBox_PlaceHolder", &GetUiData::otpBox_PlaceHolder)
      .Field("tikeSprite", &GetUiData::tikeSprite)
      .Field("isAcceptRules", &GetUiData::isAcceptRules)
      .Field("timer", &GetUiData::timer)
      .Field("paswordBox", &GetUiData::paswordBox)
      .Field("paswordBox_forgetObj", &GetUiData::paswordBox_forgetObj)
      .Field("paswordBox_birthdayObj", &GetUiData::paswordBox_birthdayObj)
      .Field("paswordBox_genderobj", &GetUiData::paswordBox_genderobj)
      .Field("passwordBox_Stars", &GetUiData::passwordBox_Stars)
      .Field("passwordBox_registerStars", &GetUiData::passwordBox_registerStars)
      .Field("pinnedFlag", &GetUiData::pinnedFlag)
      .Field("listView", &GetUiData::listView)
      .Field("countryImagebtn", &GetUiData::countryImagebtn)
      .Field("countryBtn", &GetUiData::countryBtn)
      .Field("countriesFlag", &GetUiData::countriesFlag)
      .Field("countryList", &GetUiData::countryList)
      .Field("calendarHandler", &GetUiData::calendarHandler)
      .Field("registerBox", &GetUiData::registerBox)
      .Field("developimg", &GetUiData::developimg)
      .Field("productimg", &GetUiData::productimg)
      .Field("panelSelectServer", &GetUiData::panelSelectServer)
      .Field("enterBtn", &GetUiData::enterBtn);
  // Two names cross over here: "SelectCountry" leads to SelectCountryRow, which takes the row
  // object, while "SelectCountryIndex" leads to the SelectCountry that takes an int. Swapping them
  // to match the C++ names would hand a row object to a method that wants an index.
  t.Method("OnclickStartBtn", &GetUiData::OnclickStartBtn)
      .Method("OnAddressableInit", &GetUiData::OnAddressableInit)
      .Method("GotoRootUi", &GetUiData::GotoRootUi)
      .Method("OnclickRetry", &GetUiData::OnclickRetry)
      .Method("OnclickInstagram", &GetUiData::OnclickInstagram)
      .Method("OnclickRuleBtn", &GetUiData::OnclickRuleBtn)
      .Method("OnClickServerDevelop", &GetUiData::OnClickServerDevelop)
      .Method("OnClickServerProduct", &GetUiData::OnClickServerProduct)
      .Method("OnclickSceneLoder", &GetUiData::OnclickSceneLoder)
      .Method("SetVersion", &GetUiData::SetVersion)
      .Method("ShowCountryBox", &GetUiData::ShowCountryBox)
      .Method("SelectCountry", &GetUiData::SelectCountryRow)
      .Method("SelectCountryIndex", &GetUiData::SelectCountry)
      .Method("GetNumber", &GetUiData::GetNumber)
      .Method("DeleteKey", &GetUiData::DeleteKey)
      .Method("OnclickEnterBtn", &GetUiData::OnclickEnterBtn)
      .Method("OnclickBack", &GetUiData::OnclickBack)
      .Method("OnClickForgetPassword", &GetUiData::OnClickForgetPassword)
      .Method("OnclicAcceptRules", &GetUiData::OnclicAcceptRules)
      .Method("SendPhoneNumber", &GetUiData::SendPhoneNumber)
      .Method("SendOtp", &GetUiData::SendOtp)
      .Method("SendPassword", &GetUiData::SendPassword)
      .Method("SetPhonedBox", &GetUiData::SetPhonedBox)
      .Method("SetOtpBox", &GetUiData::SetOtpBox)
      .Method("SetPaswordBox", &GetUiData::SetPaswordBox)
      .Method("GoForget", &GetUiData::GoForget)
      .Method("GoOtpState", &GetUiData::GoOtpState)
      .Method("GoLoginState", &GetUiData::GoLoginState)
      .Method("GoPasswordState", &GetUiData::GoPasswordState);
}

// ---- creation and start ---------------------------------------------------------------------------------------

void GetUiData::Awake() {
  phoneNumber.clear();
  password.clear();
  otp.clear();
  // Get() yields null when the link is missing, and the strip is built on whatever it returns, so
  // this has to run before the first ShowMessage().
  toastClass = ToastClass(toastObj.Get());
  country = Country();
  // The starting country is taken from the label's text and not from the freshly made Country, so
  // the label has to agree with that object's default row. A missing label gives an empty text,
  // and a text with no matching country leaves countryName empty.
  const std::string label = phonBox_prefix ? phonBox_prefix->text() : std::string();
  const auto name = Country::GetCountryName(label);
  countryName = name ? std::string(*name) : std::string();
  prefix = Country::GetTrimePrefix(label);
  phonBox_toasttext = {std::string(account::start_texts::kPhoneEmpty),
                       std::string(account::start_texts::kPhoneNotValid),
                       std::string(account::start_texts::kPhoneTooShort)};
}

void GetUiData::Start() {
  ShowVersionLabel();
  // Without a stored phone number this whole block is skipped, so the panel and both server
  // markers keep the state the scene gave them.
  if (engine::PlayerPrefs::HasKey(SharedPreferencesKeys::phoneNumberKey)) {
    const std::string storedPrefix = engine::PlayerPrefs::GetString(SharedPreferencesKeys::prefixKey);
    const std::string storedPhone = engine::PlayerPrefs::GetString(SharedPreferencesKeys::phoneNumberKey);
    if (account::StartScreenSettings::Current().OpensServerPanel(storedPrefix, storedPhone)) {
      // The panel is only ever switched on here; when the stored values don't match, nothing hides
      // it.
      Show(panelSelectServer, true);
    }
    const GameManager* manager = GameManager::Instance();
    // A missing manager counts as the development server, the same rule ShowVersionLabel() uses,
    // so markers and label agree.
    const bool develop = manager == nullptr || manager->serverSelector == ServerSelector::Develop;
    Show(developimg, develop);
    Show(productimg, !develop);
  }
  SetLabel(startBtnText, account::start_texts::kStartCaption);
  HandCountryTableToList();
  Setparams();
}

void GetUiData::HandCountryTableToList() {
  DataSourceMgr* list = countryList.Get();
  // Returning early is harmless to the rest of the screen: SelectCountry() works from country and
  // countriesFlag, not from the list.
  if (list == nullptr) return;
  CountryListTable table;
  // The flags are copied, not moved, because SelectCountry() still needs countriesFlag to paint
  // the chosen flag. The table itself is a local and can be moved away below.
  table.flagCountries = countriesFlag;
  for (std::string_view name : country.countriesPersianName) table.countriesPersianName.emplace_back(name);
  list->SetCountryTable(std::move(table));
  // The count follows the table, so the list already holds its flags and names when it learns how
  // many rows there are.
  list->SetDataTotalCount(Country::kRowCount);
}

void GetUiData::SetVersion() {
  GameManager* manager = GameManager::Instance();
  if (manager != nullptr) {
    // Four stores are accepted as they are; any other value falls back to AppStore. Without a
    // manager there is nothing to correct, and the label and caption below are still set.
    const StoreId store = manager->storeId;
    if (store != StoreId::AppStore && store != StoreId::SibApp && store != StoreId::SibIrani &&
        store != StoreId::SibChe) {
      // The store and its device record change together, since ShowVersionLabel() reads the
      // abbreviation from deviceConfig and not from storeId. Changing only one would show the old
      // store's abbreviation.
      manager->storeId = StoreId::AppStore;
      manager->deviceConfig = DeviceConfig(StoreId::AppStore);
    }
  }
  // Has to come after the fallback above, or the label would be built from the replaced device
  // record.
  ShowVersionLabel();
  const bool appStore = manager != nullptr && manager->storeId == StoreId::AppStore;
  // The Latin caption needs both an AppStore build and no stored token. A stored JwtKey, another
  // store or a missing manager each lead to the same caption that Start() sets.
  if (appStore && !engine::PlayerPrefs::HasKey(SharedPreferencesKeys::JwtKey)) {
    SetLabel(startBtnText, account::start_texts::kStartCaptionLatin);
  } else {
    SetLabel(startBtnText, account::start_texts::kStartCaption);
  }
}

// Reads the manager afresh on each call, so it must be called again after the store or server
// changes. With no manager the abbreviation is empty and the label takes its development form.
void GetUiData::ShowVersionLabel() {
  const GameManager* manager = GameManager::Instance();
  const std::string abbreviation = manager != nullptr ? manager->deviceConfig.abbreviation : std::string();
  const bool develop = manager == nullptr || manager->serverSelector == ServerSelector::Develop;
  SetLabel(versionTxt, account::VersionLabelText(abbreviation, engine::Application::version(), develop));
}

// ---- links, scene and the hidden server switch ----------------------------------------------------------------

void GetUiData::OnclickInstagram() { engine::Application::OpenURL(account::StartScreenSettings::Current().socialUrl); }

void GetUiData::OnclickRuleBtn() { engine::Application::OpenURL(account::StartScreenSettings::Current().privacyUrl); }

void GetUiData::OnclickSceneLoder() { engine::SceneManager::LoadScene(sceenName); }

void GetUiData::OnClickServerDevelop() {
  GameManager* manager = GameManager::Instance();
  const std::string abbreviation = manager != nullptr ? manager->deviceConfig.abbreviation : std::string();
  // The server flag is passed as a literal because serverSelector is still the old one at this
  // point, and because the label must also change when there is no manager.
  SetLabel(versionTxt, account::VersionLabelText(abbreviation, engine::Application::version(), true));
  if (manager != nullptr) manager->serverSelector = ServerSelector::Develop;
  Show(developimg, true);
  Show(productimg, false);
  // SetServer() is given no argument, so keep the selector write above ahead of it.
  URL::SetServer();
}

// Mirror of OnClickServerDevelop(): the label flag, the selector and both markers change together,
// and exactly one marker is switched on. A change to one handler usually belongs in the other too.
void GetUiData::OnClickServerProduct() {
  GameManager* manager = GameManager::Instance();
  const std::string abbreviation = manager != nullptr ? manager->deviceConfig.abbreviation : std::string();
  SetLabel(versionTxt, account::VersionLabelText(abbreviation, engine::Application::version(), false));
  if (manager != nullptr) manager->serverSelector = ServerSelector::Production;
  Show(productimg, true);
  Show(developimg, false);
  URL::SetServer();
}

// ---- country chooser ------------------------------------------------------------------------------------------

void GetUiData::ShowCountryBox() {
  isCountrySelectorOpen = true;
  Show(listView, true);
}

// The row number indexes countriesName, phoneCountry and countriesFlag alike, so the three must
// stay in the same order. A refused row changes no country, prefix or number.
void GetUiData::SelectCountry(int i) {
  if (country.SelectCountry(i)) {
    countryName = std::string(country.countriesName[static_cast<std::size_t>(i)]);
    if (engine::Image* flag = phonBox_selectedflag.Get()) {
      // The flag array is filled in the designer and may be shorter than the country table: with
      // 10 flags, row 12 keeps the previous picture while name and prefix still change.
      if (i < static_cast<int>(countriesFlag.size())) flag->SetSprite(countriesFlag[static_cast<std::size_t>(i)]);
    }
    // prefix keeps the bare dialling code that FillPhoneParameters() later copies for requests;
    // only the label gets the formatted text.
    prefix = std::string(country.phoneCountry[static_cast<std::size_t>(i)]);
    SetLabel(phonBox_prefix, account::PrefixLabelText(prefix));
    // A number typed under the previous country may be too long for the new one, for instance ten
    // digits where eight are allowed. It is cut after country has changed, so the new limit
    // applies, and the label is rewritten only when the helper returns true.
    if (account::CutPhoneNumberToLimit(country, phoneNumber)) SetLabel(phonBox_phoneNumber, phoneNumber);
  }
  // Runs for refused rows too. The flag and the list's visibility must change together, because
  // the keypad ignores input while the flag is set.
  isCountrySelectorOpen = false;
  Show(listView, false);
}

void GetUiData::SelectCountryRow(engine::GameObject* row) {
  const ListItem* item = row != nullptr ? row->GetComponent<ListItem>() : nullptr;
  // Covers both a null row and a row without a ListItem; the list closes and the current country
  // stays chosen.
  if (item == nullptr) {
    isCountrySelectorOpen = false;
    Show(listView, false);
    return;
  }
  SelectCountry(item->counter);
}

// ---- helpers --------------------------------------------------------------------------------------------------

void GetUiData::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void GetUiData::SetLabel(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (engine::Text* t = label.Get()) t->SetText(std::string(text));
}

void GetUiData::SetEnterInteractable(bool interactable) {
  if (engine::Button* button = enterBtn.Get()) button->SetInteractable(interactable);
}

void GetUiData::ShowMessage(std::string_view text, bool onRegisterLine) {
  toastClass.SHowToast(text, true, onRegisterLine);
}

// Locking disables the button and also hides countryImagebtn, so both must be restored by a call
// with false.
void GetUiData::SetCountryChooserLocked(bool locked) {
  if (engine::Button* button = countryBtn.Get()) button->SetInteractable(!locked);
  Show(countryImagebtn, !locked);
}

// Login, Forget and None share the sign-in stars. The choice follows userState at the moment of
// the call, so set userState before painting, or the colour lands in the other box.
std::vector<engine::Ref<engine::Image>>& GetUiData::ActiveStars() {
  return userState == UserState::Register ? passwordBox_registerStars : passwordBox_Stars;
}

void GetUiData::PaintStar(int index, engine::Color colour) {
  std::vector<engine::Ref<engine::Image>>& stars = ActiveStars();
  // The size is cast to int so that a negative index is compared as negative and rejected. With
  // four stars, indexes 0 to 3 paint and 4 is ignored.
  if (index < 0 || index >= static_cast<int>(stars.size())) return;
  if (engine::Image* star = stars[static_cast<std::size_t>(index)].Get()) star->SetColor(colour);
}

// Copies the entry into the base's request fields. Digits typed afterwards don't reach those
// fields until this runs again, so a retry repeats the values that were sent.
void GetUiData::FillPhoneParameters() {
  phoneNumberStr = phoneNumber;
  prefiStr = prefix;
}

}  // namespace Main::Data
