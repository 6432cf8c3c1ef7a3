// GetUiData: the start-up sequence: start button, configuration, user check, server-down panel and its retry,
// the forced update.
#include "account/start/get_ui_data.h"

#include "account/start/start_texts.h"
#include "analytics/event_manager.h"
#include "app/shared_preferences_keys.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "levels/download/level_download_manager.h"
#include "levels/game_manager.h"

namespace Main::Data {

namespace {

constexpr int kHttpUnauthorized = 401;

}  // namespace

// Starts the chain that ends in GetConfig. The configuration is not asked for here but in
// OnAddressableInit, once the download manager calls back. Without a manager that step is called
// directly, since no callback would come and the loading panel would stay up.
void GetUiData::OnclickStartBtn() {
  Show(loadingObj, true);
  Show(splashObj, false);
  const GameManager* manager = GameManager::Instance();
  if (manager != nullptr && manager->storeId == StoreId::AppStore) {
    if (EventSender::EventManager* events = EventSender::EventManager::Instance()) events->StartChabok();
  }
  LevelDownloadManager* downloads = LevelDownloadManager::Instance();
  if (downloads == nullptr) {
    engine::Debug::LogWarning("start screen: no level download manager; asking for the configuration at once");
    OnAddressableInit();
    return;
  }
  // The manager outlives this screen: the callback does nothing once the screen is gone.
  engine::Ref<GetUiData> self(this);
  downloads->Init([self] {
    if (GetUiData* screen = self.Get()) screen->OnAddressableInit();
  });
}

void GetUiData::OnAddressableInit() { GetConfig(); }

// Tests the answer in a fixed order: error code, forced update, then stored sign-in. The first two
// return early, so no user check runs behind their panels. For example, errorCode 0 with
// isForceUpdate false and no stored JwtKey ends in GotoRootUi; with a stored key it goes on to
// GetUsercheckData.
void GetUiData::OnReciveConfigData(const ::AppConfig& config) {
  Connection::OnReciveConfigData(config);
  if (EventSender::EventManager* events = EventSender::EventManager::Instance()) events->AnalyticsConfig();
  Show(loadingObj, false);
  if (config.errorCode != 0) {
    // With this mode the retry button quits the app instead of asking again; see OnclickRetry.
    errorMode = ErrorMode::InvalidConfig;
    Show(serverDownObj, true);
    SetLabel(configErr, config.message);
    if (engine::Text* label = configErr.Get()) label->gameObject().SetActive(true);
    // The notice can still be active from an earlier ShowServerDown, because a retry hides only
    // serverDownObj. It gives way to the server's own message in configErr.
    Show(serverdownNoticeObj, false);
    return;
  }
  if (config.isForceUpdate) {
    Show(fourceUpdateObj, true);
    SetLabel(fourceUpdateText, config.appForceUpdateText);
    downloadLink_ = config.appDownloadLink;
    // The flag keeps a second forced-update answer from adding the listener again, which would
    // open the link twice for one press. downloadLink_ is set outside this test, so the single
    // listener opens the latest link.
    if (engine::Button* button = fourceUpdatebtn.Get(); button != nullptr && !updateListenerAdded_) {
      engine::Ref<GetUiData> self(this);
      button->onClick().AddListener(engine::Ref<engine::Object>(this), [self] {
        if (GetUiData* screen = self.Get()) screen->OpenDownloadLink();
      });
      updateListenerAdded_ = true;
    }
    return;
  }
  // Only the presence of the key counts here. Whether the server still accepts it shows in the
  // user check, where a 401 leads back to the phone entry.
  if (!engine::PlayerPrefs::HasKey(SharedPreferencesKeys::JwtKey)) {
    GotoRootUi();
    return;
  }
  Show(loadingObj, true);
  GetUsercheckData();
}

void GetUiData::OpenDownloadLink() {
  if (!engine::Application::IsOpenableUrl(downloadLink_)) {
    // The panel stays: there is nothing safe to open.
    engine::Debug::LogWarning("start screen: the download link of the forced update is not an http(s) address");
    return;
  }
  engine::Application::OpenURL(downloadLink_);
}

// Shows the panel whatever the HTTP status was, and leaves ErrorMode::Config behind so that a
// retry calls GetConfig again.
void GetUiData::ErrorConfig(const NetworkConnection::OnError& err) {
  Connection::ErrorConfig(err);
  SetEnterInteractable(true);
  ShowServerDown(ErrorMode::Config);
}

void GetUiData::OnReciveUserCheck(const ::Data::User::UserData& appData) {
  Connection::OnReciveUserCheck(appData);
  Show(loadingObj, false);
  const GameManager* manager = GameManager::Instance();
  // The manager's record decides whenever there is a manager; the answer itself is read only
  // without one.
  const bool hasUser = manager != nullptr ? manager->userdata.isCreateUser : appData.isCreateUser;
  if (!hasUser) {
    // No user in the answer and none stored in this run: nothing to report or sign in with.
    engine::Debug::LogWarning("start screen: the user check named no user; back to the phone entry");
    GotoRootUi();
    return;
  }
  if (EventSender::EventManager* events = EventSender::EventManager::Instance()) {
    events->AnalyticsUserCheck();
    events->ChabokLogin();
  }
  engine::SceneManager::LoadScene(sceenName);
}

// Splits on the status: a 401 means the stored sign-in was refused, so repeating the request would
// not help and the user goes to the phone entry. Another status, such as 500, opens the
// server-down panel, whose retry repeats the check.
void GetUiData::OnUserCheckError(const NetworkConnection::OnError& err) {
  Connection::OnUserCheckError(err);
  if (err.httpStatus == kHttpUnauthorized) {
    Show(loadingObj, false);
    GotoRootUi();
    return;
  }
  ShowServerDown(ErrorMode::UserCheck);
}

void GetUiData::GotoRootUi() {
  Show(rootUi, true);
  Show(loadingObj, false);
  userState = UserState::Register;
  uiState = UiState::ImportPhoneNumber;
  SetPhonedBox();
  SetEnterInteractable(true);
}

// Stores the failed step in errorMode, from which OnclickRetry picks the request to repeat. rootUi
// is hidden under the panel, so a retry of a form step has to show it again.
void GetUiData::ShowServerDown(ErrorMode mode) {
  Show(loadingObj, false);
  errorMode = mode;
  Show(rootUi, false);
  Show(serverdownNoticeObj, true);
  SetLabel(serverdownTryText, account::start_texts::kRetryCaption);
  Show(serverDownObj, true);
}

void GetUiData::OnclickRetry() {
  Show(loadingObj, true);
  // The mode is copied and cleared before the switch. A repeated request that fails sets errorMode
  // anew, and clearing it afterwards could wipe that value. A second press before any new failure
  // finds None and sends nothing.
  const ErrorMode mode = errorMode;
  errorMode = ErrorMode::None;
  switch (mode) {
    case ErrorMode::Register:
      Show(serverDownObj, false);
      Show(rootUi, true);
      Register();
      break;
    case ErrorMode::Login:
      Show(rootUi, true);
      Show(serverDownObj, false);
      Login();
      break;
    // The user check and the configuration come before the form is needed, so rootUi stays hidden
    // in these two cases. Their answers bring it back through GotoRootUi when the user has to sign
    // in.
    case ErrorMode::UserCheck:
      Show(serverDownObj, false);
      GetUsercheckData();
      break;
    case ErrorMode::Config:
      Show(serverDownObj, false);
      GetConfig();
      break;
    case ErrorMode::Forget:
      Show(rootUi, true);
      Show(serverDownObj, false);
      OnClickForgetPassword();
      break;
    case ErrorMode::ReqOtp:
      Show(serverDownObj, false);
      Show(rootUi, true);
      RequestOtp();
      break;
    case ErrorMode::CheckConfirm:
      Show(serverDownObj, false);
      Show(rootUi, true);
      CheckConfirmCode();
      break;
    case ErrorMode::PasswordCheckConfirm:
      Show(serverDownObj, false);
      Show(rootUi, true);
      CheckConfirmCodeForget();
      break;
    case ErrorMode::PasswordUpdate:
      Show(serverDownObj, false);
      Show(rootUi, true);
      PasswordUpdate();
      break;
    case ErrorMode::InvalidConfig:
      engine::Application::Quit();
      break;
    case ErrorMode::None:
    case ErrorMode::PasswordReq:
      break;
  }
}

}  // namespace Main::Data
