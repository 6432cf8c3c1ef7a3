#pragma once
// Main::Data::Connection: the component the start screen derives from. It owns the two REST clients, holds the
// parameters of the next request, offers one parameterless operation per server request, and receives every answer
// through a handler of its own, virtual where the start screen overrides it.
//
// Life cycle. Start() (the engine's pending-Starts phase) calls Setparams(), which makes `network` (and with it
// the stored device id "UUID") and `LoginRegister`. A request operation called before that makes them first. The
// requests run as routines on this component: when it is destroyed, or its object deactivated, they end and no
// handler is called. Main thread only; every handler runs on the main thread, in the routines phase of the frame
// in which its answer arrived.
//
// Parameters. The screen fills passwordStr, phoneNumberStr, prefiStr, otpStr and gender before it calls an
// operation; the operations send them as they are, except Login(), which first trims leading and trailing white
// space (ASCII and Unicode spaces, no-break space included) from the phone number, prefix and password and
// stores the trimmed texts back. `birthday` is handed to the registration, which does not send it.
//
// Stored sign-in state (engine/prefs.h, names in app/shared_preferences_keys.h), written by the default handlers:
// - OnReciveLogin / OnReciveRegister: only for an accepted answer (isSuccess true and a non-empty token): "JwtKey"
//   = the token, "phoneNumberKey" = phoneNumberStr, "prefixKey" = prefiStr, then the store is written out. A
//   refused answer (wrong password, wrong code, an envelope without a token) changes nothing.
// - OnReciveLoginWithOtp: "JwtKey" alone, under the same condition.
// - OnReciveUserCheck: a record that holds a user (isCreateUser) becomes the game manager's userdata, and its
//   phone number and prefix are written, then the store is written out; a record without a user changes nothing.
// - OnReciveConfigData: the record becomes the game manager's appConfig.
// Nothing here removes "JwtKey": a sign-out leaves it in place. Without a game manager the records are dropped;
// the preferences are still written.
//
// Logging. The default handlers log through LOG (app/log_facade.h), which writes nothing; they pass at most an
// HTTP status, a URL without its query, and the success flag or message of an answer: never a body, phone number,
// code, password or token.
//
// An override that wants the stored state runs the base handler first (Connection::OnReciveLogin(data)).

#include <memory>
#include <optional>
#include <string>

#include "app/app_config.h"
#include "engine/behaviour.h"
#include "levels/user_connection_data.h"
#include "levels/user_data.h"
#include "net/auth_data.h"
#include "net/login_register_class.h"
#include "net/on_error.h"
#include "net/rest_fulll_class.h"

namespace Main::Data {

class Connection : public engine::Behaviour {
  ENGINE_COMPONENT_NAMED(Connection, engine::Behaviour, "Main.Data.Connection")

 public:
  // Entry points by name: every request operation below (for buttons and Invoke).
  static void Describe(engine::TypeBuilder<Connection>& t);

  Connection();
  ~Connection() override;

  std::string passwordStr;     // the password of the next request
  std::string phoneNumberStr;  // the phone number of the next request
  std::string prefiStr;        // its dialling prefix
  std::string otpStr;          // the one-time code of the next request
  int birthday = 0;            // handed to the registration, never sent; nothing sets it
  int gender = 0;              // the child's gender for the registration: 1 boy, 2 girl
  std::unique_ptr<NetworkConnection::RestFulllClass> network;            // made by Setparams()
  std::unique_ptr<NetworkConnection::LoginRegisterClass> LoginRegister;  // made by Setparams()
  std::optional<::Data::User::UserConnectionData> userConnectionData;   // the last IP-geolocation answer

  // ---- virtual handlers, in the order of their slots --------------------------------------------------------------
  // Start: Setparams().
  void Start() override;
  virtual void ErrorConfig(const NetworkConnection::OnError& err);      // logs the status and path
  virtual void OnReciveConfigData(const ::AppConfig& config);            // stores the configuration
  virtual void OnUserCheckError(const NetworkConnection::OnError& err);  // logs the status and path
  virtual void OnReciveUserCheck(const ::Data::User::UserData& appData);  // stores a user (see the top)
  virtual void GotoRootUi();                                             // nothing
  virtual void OnReciveLogin(const NetworkConnection::LoginData& data);  // stores an accepted sign-in
  virtual void OnErrorLogin(const NetworkConnection::OnError& err);      // logs the status
  virtual void OnReciveRequestOtp(const NetworkConnection::RequestOtpData& data);  // logs the success flag
  virtual void OnErrorRequestOtp(const NetworkConnection::OnError& err);           // logs the status and path
  virtual void OnReciveCheckConfirmCode(const NetworkConnection::CheckConfirmData& data);  // logs the flag
  virtual void OnErrorCheckConfirmCode(const NetworkConnection::OnError& err);             // status and path
  virtual void OnReciveRegister(const NetworkConnection::RegisterData& data);  // stores an accepted registration
  virtual void OnErrorRegister(const NetworkConnection::OnError& err);         // logs the status
  virtual void OnRecivePasswordResetRequest(const NetworkConnection::PasswordResetRequestData& data);  // message
  virtual void OnErrorPasswordResetRequest(const NetworkConnection::OnError& err);                      // status
  virtual void OnReciveCheckConfirmCodeForget(const NetworkConnection::CheckConfirmForgeData& data);    // flag
  virtual void OnErrorCheckConfirmCodeForget(const NetworkConnection::OnError& err);                    // status
  virtual void OnRecivePasswordUpdate(const NetworkConnection::PasswordUpdateData& data);  // logs the flag
  virtual void OnErrorPasswordUpdate(const NetworkConnection::OnError& err);               // logs the status

  // ---- request operations: parameters from the fields, answers to this object's handlers --------------------------
  void Setparams();               // makes network and LoginRegister on this component (again, when called again)
  void GetConfig();               // network.AppConfig -> OnReciveConfigData / ErrorConfig
  void GetUsercheckData();        // network.GetUsercheckData -> OnReciveUserCheck / OnUserCheckError
  void RequestOtp();              // -> OnReciveRequestOtp / OnErrorRequestOtp
  void CheckConfirmCode();        // -> OnReciveCheckConfirmCode / OnErrorCheckConfirmCode
  void Register();                // (birthday, gender, ...) -> OnReciveRegister / OnErrorRegister
  void Login();                   // trims, then -> OnReciveLogin / OnErrorLogin
  void PasswordResetRequest();    // -> OnRecivePasswordResetRequest / OnErrorPasswordResetRequest
  void CheckConfirmCodeForget();  // -> OnReciveCheckConfirmCodeForget / OnErrorCheckConfirmCodeForget
  void PasswordUpdate();          // -> OnRecivePasswordUpdate / OnErrorPasswordUpdate
  void LoginRequestOtp();         // -> OnReciveLoginRequestOtpData / OnErrorLoginRequestOtp
  void LoginWithOtp();            // -> OnReciveLoginWithOtp / OnErrorLoginWithOtp
  void Logout();                  // -> OnReciveLogout / OnErrorLogout
  void GetUserConnectionData();   // -> ReciveConnectionData

  // ---- handlers of the last four operations (not virtual) ---------------------------------------------------------
  void OnReciveLoginRequestOtpData(const NetworkConnection::LoginRequestOtpData& data);  // logs the flag
  void OnErrorLoginRequestOtp(const NetworkConnection::OnError& err);                    // logs the status
  void OnReciveLoginWithOtp(const NetworkConnection::LoginData& data);  // stores an accepted token alone
  void OnErrorLoginWithOtp(const NetworkConnection::OnError& err);      // logs the status
  void OnReciveLogout(const NetworkConnection::LogoutData& data);       // nothing
  void OnErrorLogout(const NetworkConnection::OnError& err);            // logs the status
  void ReciveConnectionData(const ::Data::User::UserConnectionData& data);  // keeps it in userConnectionData

 private:
  // Makes the clients when Start has not run yet.
  void EnsureClients();
};

}  // namespace Main::Data
