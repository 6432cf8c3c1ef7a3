#pragma once
// Main::Data::GetUiData: the start screen. It takes the app from the splash picture to the scene "Games": the
// start button, the configuration answer, the server-down, invalid-configuration and forced-update panels, the
// user check, the link buttons and the hidden server switch; and the parent's sign-in entry: the phone box with
// its country chooser, the five-cell code box with the rules tick, the password and registration boxes, the
// keypad, the confirm and back buttons, the message strip and the resend countdown. The requests themselves go
// out through the base Main::Data::Connection (net/connection.h); every answer handler below overrides the base's
// and runs the base first where it stores state (configuration, user record, token, phone and prefix).
//
// Life cycle (main thread only; handlers of answers run in the routines phase of the frame their answer arrives):
// - Awake (creation): phoneNumber, password and otp emptied; toastClass made on toastObj; country made (row 0,
//   Iran, chosen); countryName and prefix read from the designer text of phonBox_prefix ("+ 98"); the three phone
//   messages put into phonBox_toasttext.
// - Start: the version label (store abbreviation, a blank, the app version; "Dev " before it on the development
//   server); the hidden server panel shown when the stored prefix and phone number match the trigger settings
//   (account/start/start_settings.h), the server markers set whenever a phone number is stored; the start
//   caption; Setparams() (the REST clients and the device id).
// - OnclickStartBtn: loading shown, splash hidden; an AppStore build starts the push service; then the content
//   catalogue is initialised (LevelDownloadManager::Init) and OnAddressableInit asks for the configuration.
//   Without a download manager the configuration is asked for at once (logged as a warning).
// - Configuration answer: stored and reported; a non-zero errorCode shows the server's message on the
//   server-down panel (retry quits); a forced update shows the update panel, whose button opens the download link
//   only when it is an absolute http or https address (otherwise the panel stays and nothing opens); no stored
//   token opens the phone entry; otherwise the user check runs.
// - User check answer: a record with a user (or a user stored earlier in this run) is reported, signs the parent
//   in to the push service and loads sceenName. A record without a user while none is stored goes back to the
//   phone entry and reports nothing. A 401 goes back to the phone entry; any other failure opens the server-down
//   panel.
// - Every failed request opens the server-down panel with its ErrorMode; OnclickRetry repeats that request with
//   the parameters still held in the base's fields.
//
// Sign-in entry: see the handlers' comments. Every send disables the confirm button (enterBtn) until its answer
// (or failure) arrives, the password-step sign-in included. A refused answer shows the server's message and keeps
// the step and the typed entry.
//
// Designer links may be missing: a step that touches a missing object, label, button or array entry skips that
// part. Nothing here logs a phone number, code, password or token.

#include <string>
#include <string_view>
#include <vector>

#include "account/birthday/calendar_handler.h"
#include "account/country.h"
#include "account/start/timer.h"
#include "account/start/toast_class.h"
#include "engine/assets/sprite.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levels/list/data_source_mgr.h"
#include "net/connection.h"

namespace Main::Data {

class GetUiData : public Connection {
  ENGINE_COMPONENT_NAMED(GetUiData, Connection, "Main.Data.GetUiData")

 public:
  enum class UserState { None = 0, Login = 1, Register = 2, Forget = 3 };
  enum class UiState { None = 0, ImportPhoneNumber = 1, ImportOtp = 2, ImportPassword = 3 };
  // Which failed request the retry button repeats. 6 and 12 have no member; PasswordReq is never set.
  enum class ErrorMode {
    None = 0,
    Register = 1,
    Login = 2,
    UserCheck = 3,
    Config = 4,
    Forget = 5,
    ReqOtp = 7,
    CheckConfirm = 8,
    PasswordReq = 9,
    PasswordCheckConfirm = 10,
    PasswordUpdate = 11,
    InvalidConfig = 13,
  };
  ENGINE_ENUM_NAMES_IN_CLASS(UserState, {UserState::None, "None"}, {UserState::Login, "Login"},
                             {UserState::Register, "Register"}, {UserState::Forget, "Forget"})
  ENGINE_ENUM_NAMES_IN_CLASS(UiState, {UiState::None, "None"}, {UiState::ImportPhoneNumber, "ImportPhoneNumber"},
                             {UiState::ImportOtp, "ImportOtp"}, {UiState::ImportPassword, "ImportPassword"})
  ENGINE_ENUM_NAMES_IN_CLASS(ErrorMode, {ErrorMode::None, "None"}, {ErrorMode::Register, "Register"},
                             {ErrorMode::Login, "Login"}, {ErrorMode::UserCheck, "UserCheck"},
                             {ErrorMode::Config, "Config"}, {ErrorMode::Forget, "Forget"},
                             {ErrorMode::ReqOtp, "ReqOtp"}, {ErrorMode::CheckConfirm, "CheckConfirm"},
                             {ErrorMode::PasswordReq, "PasswordReq"},
                             {ErrorMode::PasswordCheckConfirm, "PasswordCheckConfirm"},
                             {ErrorMode::PasswordUpdate, "PasswordUpdate"},
                             {ErrorMode::InvalidConfig, "InvalidConfig"})

  // Star colours of the password boxes.
  static constexpr engine::Color kTypedStarColor{0.003f, 0.737f, 0.968f, 1.0f};
  static constexpr engine::Color kEmptyStarColor{1.0f, 1.0f, 1.0f, 1.0f};

  // Fields (designer links and values) and the entry points of the buttons and keypad.
  static void Describe(engine::TypeBuilder<GetUiData>& t);

  // ---- start screen and start-up ----------------------------------------------------------------------------
  void Start() override;
  void OnclickStartBtn();
  void OnAddressableInit();
  void OnReciveConfigData(const ::AppConfig& config) override;
  void ErrorConfig(const NetworkConnection::OnError& err) override;
  void OnReciveUserCheck(const ::Data::User::UserData& appData) override;
  void OnUserCheckError(const NetworkConnection::OnError& err) override;
  // The phone entry: rootUi shown, loading hidden, Register / ImportPhoneNumber, the phone box laid out, the
  // confirm button interactable.
  void GotoRootUi() override;
  // loading hidden, errorMode = mode, rootUi hidden, the general notice shown, the retry caption set, the panel
  // shown.
  void ShowServerDown(ErrorMode mode);
  // Shows loading, then repeats the request of errorMode (the table in docs/start-screen.md); InvalidConfig quits
  // the app. errorMode is None afterwards.
  void OnclickRetry();
  void OnclickInstagram();  // opens the social-media page of the settings
  void OnclickRuleBtn();    // opens the privacy-policy page of the settings
  void OnClickServerDevelop();
  void OnClickServerProduct();
  void OnclickSceneLoder();  // loads sceenName
  // A store outside AppStore / SibApp / SibIrani / SibChe becomes AppStore with a new device record; then the
  // version label, and the start caption ("Start" in a signed-out AppStore build, else "شروع").
  void SetVersion();

  // ---- country chooser ----------------------------------------------------------------------------------------
  void ShowCountryBox();           // opens the list; keypad, delete and confirm do nothing while it is open
  void SelectCountry(int i);       // chooses row i (outside the table: nothing but closing the list)
  void SelectCountryRow(engine::GameObject* row);  // the row index from the row's ListItem; none: list closed

  // ---- keypad and steps -------------------------------------------------------------------------------------
  // Digits 0..9 into the step of uiState (phone: up to the country's limit, a leading 0 ignored; code: up to 5;
  // password: up to 4). Nothing while the country list is open or for another number.
  void GetNumber(int number);
  void DeleteKey();        // removes the last digit of the step's entry; the strip is not touched
  void OnclickEnterBtn();  // SendPhoneNumber / SendOtp / SendPassword by uiState
  void OnclickBack();      // the phone box again; the typed number stays, password and code are emptied
  void OnClickForgetPassword();  // loading, report, a reset code for the number of the phone step
  void OnclicAcceptRules();      // toggles the rules tick
  void SendPhoneNumber();
  void SendOtp();
  void SendPassword();
  void SetPhonedBox();
  void SetOtpBox();
  void SetPaswordBox();
  void GoForget();
  void GoOtpState() { SetOtpBox(); }
  void GoLoginState() { SetPaswordBox(); }
  void GoPasswordState() { SetPaswordBox(); }

  // ---- sign-in answers --------------------------------------------------------------------------------------
  void OnReciveRequestOtp(const NetworkConnection::RequestOtpData& data) override;
  void OnErrorRequestOtp(const NetworkConnection::OnError& err) override;
  void OnReciveCheckConfirmCode(const NetworkConnection::CheckConfirmData& data) override;
  void OnErrorCheckConfirmCode(const NetworkConnection::OnError& err) override;
  void OnReciveRegister(const NetworkConnection::RegisterData& data) override;
  void OnErrorRegister(const NetworkConnection::OnError& err) override;
  void OnReciveLogin(const NetworkConnection::LoginData& data) override;
  void OnErrorLogin(const NetworkConnection::OnError& err) override;
  void OnRecivePasswordResetRequest(const NetworkConnection::PasswordResetRequestData& data) override;
  void OnErrorPasswordResetRequest(const NetworkConnection::OnError& err) override;
  void OnReciveCheckConfirmCodeForget(const NetworkConnection::CheckConfirmForgeData& data) override;
  void OnErrorCheckConfirmCodeForget(const NetworkConnection::OnError& err) override;
  void OnRecivePasswordUpdate(const NetworkConnection::PasswordUpdateData& data) override;
  void OnErrorPasswordUpdate(const NetworkConnection::OnError& err) override;

  // ---- fields, in order -------------------------------------------------------------------------------------
  std::vector<std::string> phonBox_toasttext;  // the three phone messages (made at creation)
  std::string sceenName = "Games";
  std::string phoneNumber, password, otp;  // the digits typed so far
  std::string countryName;                 // English name of the chosen country
  std::string prefix;                      // its dialling code, without "+"
  std::string genderr;                     // "1" or "2" once a gender was taken from the picker
  UserState userState = UserState::Register;
  UiState uiState = UiState::None;
  engine::Ref<engine::GameObject> loadingObj, toastObj, serverDownObj, serverdownNoticeObj, fourceUpdateObj;
  engine::Ref<engine::Text> serverdownTryText, configErr, fourceUpdateText;
  engine::Ref<engine::GameObject> rootUi;
  engine::Ref<engine::Image> loginRegisreBg;
  ErrorMode errorMode = ErrorMode::None;
  engine::Ref<engine::Button> fourceUpdatebtn;
  engine::Ref<engine::GameObject> backBtn, phoneBox, phonBox_arrow;
  engine::Ref<engine::Image> phonBox_selectedflag;
  engine::Ref<engine::Text> phonBox_prefix, phonBox_phoneNumber, phonBox_msgText;
  engine::Ref<engine::GameObject> splashObj;
  engine::Ref<engine::Text> startBtnText, versionTxt;
  engine::Ref<engine::GameObject> otpBox, ruleboxObj, ruleTikeObj;
  std::vector<engine::Ref<engine::Text>> otpBox_otpText, otpBox_PlaceHolder;  // five code cells each
  engine::SpriteRef tikeSprite;
  bool isAcceptRules = false;
  engine::Ref<Timer> timer;
  engine::Ref<engine::GameObject> paswordBox, paswordBox_forgetObj, paswordBox_birthdayObj, paswordBox_genderobj;
  std::vector<engine::Ref<engine::Image>> passwordBox_Stars, passwordBox_registerStars;  // four stars each
  engine::Ref<engine::Image> pinnedFlag;
  engine::Ref<engine::GameObject> listView;
  engine::Ref<engine::GameObject> countryImagebtn;
  engine::Ref<engine::Button> countryBtn;
  std::vector<engine::SpriteRef> countriesFlag;  // one flag per country row
  engine::Ref<DataSourceMgr> countryList;        // the country list's rows: given the table at Start
  bool isCountrySelectorOpen = false;
  Country country;
  // The birthday and gender picker; its gender (1 boy, 2 girl) is read before a registration. No picker, or
  // another value, counts as none chosen.
  engine::Ref<CalendarHandler> calendarHandler;
  engine::Ref<engine::GameObject> registerBox;
  engine::Ref<engine::GameObject> developimg, productimg, panelSelectServer;
  engine::Ref<engine::Button> enterBtn;
  ToastClass toastClass;

 protected:
  void Awake() override;

 private:
  // Small helpers over the designer links (missing links skipped).
  static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
  static void SetLabel(const engine::Ref<engine::Text>& label, std::string_view text);
  void SetEnterInteractable(bool interactable);
  void ShowMessage(std::string_view text, bool onRegisterLine);
  void SetCountryChooserLocked(bool locked);
  // Gives the country list (countryList) the flags and Persian names of the country table.
  void HandCountryTableToList();
  // The version label for the current store and server.
  void ShowVersionLabel();
  // The star array the password step colours: registration stars while registering, else the sign-in stars.
  std::vector<engine::Ref<engine::Image>>& ActiveStars();
  void PaintStar(int index, engine::Color colour);
  void ClearCodeCells();
  // Fills phoneNumberStr and prefiStr from the typed number and the chosen prefix.
  void FillPhoneParameters();
  // The forced-update button's action: opens the download link only when it is an absolute http(s) address.
  void OpenDownloadLink();

  std::string downloadLink_;
  bool updateListenerAdded_ = false;
};

}  // namespace Main::Data
