/*
 * Sends the app's account and configuration requests and handles their answers. An operation such
 * as Login() makes sure the two client objects exist, passes input fields such as phoneNumberStr
 * and otpStr to one of them, and hands over handlers wrapped by To(). The answer later reaches one
 * of these handlers; an accepted sign-in writes its token to the stored preferences, while user
 * and configuration records go to the GameManager when there is one. The operations share the
 * input fields, so the caller must fill them before a request.
 */
#include "net/connection.h"

#include <functional>
#include <string_view>
#include <utility>

#include "app/log_facade.h"
#include "app/shared_preferences_keys.h"
#include "engine/prefs.h"
#include "engine/ref.h"
#include "levels/game_manager.h"

namespace Main::Data {
namespace {

using NetworkConnection::OnError;

// Byte length of the white-space character that starts at `text[at]`, or 0. ASCII white space and the Unicode
// spaces a phone keyboard or a paste can bring along (next line, no-break space, the typographic spaces, line
// and paragraph separators, the ideographic space), as UTF-8.
std::size_t SpaceAt(std::string_view text, std::size_t at) {
  // The cast matters: where char is signed, a byte such as 0xC2 would be negative and the
  // comparisons below would fail.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const std::size_t left = text.size() - at;
  // Ends the forward loop in Trimmed() when the whole text is white space.
  if (left == 0) return 0;
  const unsigned char first = byte(0);
  if (first == ' ' || (first >= '\t' && first <= '\r')) return 1;
  // The length is tested first, so a character cut off at the end of the text is not read past it.
  if (left >= 2 && first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
  if (left >= 3) {
    const unsigned char second = byte(1), third = byte(2);
    if (first == 0xE1 && second == 0x9A && third == 0x80) return 3;  // U+1680
    // U+2009 is E2 80 89 and matches. U+200B, E2 80 8B, lies just past 0x8A and is kept, as are
    // the zero-width joiners that follow it.
    if (first == 0xE2 && second == 0x80 &&
        (third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF) && third >= 0x80) {
      return 3;  // U+2000..U+200A, U+2028, U+2029, U+202F
    }
    if (first == 0xE2 && second == 0x81 && third == 0x9F) return 3;  // U+205F
    if (first == 0xE3 && second == 0x80 && third == 0x80) return 3;  // U+3000
  }
  return 0;
}

// Cuts white space from both ends. The front advances by whole characters; at the back the length
// of the last character is not known, so the loop tries 1, 2 and 3 bytes before end. For "12" and
// a no-break space (31 32 C2 A0) end starts at 4: the single byte A0 does not match, the pair C2
// A0 does, and end becomes 2.
std::string Trimmed(std::string_view text) {
  std::size_t begin = 0;
  while (std::size_t length = SpaceAt(text, begin)) begin += length;
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t length = 0;
    for (std::size_t candidate = 1; candidate <= 3 && candidate <= end - begin; ++candidate) {
      // The match must be exactly candidate bytes long. In "a b" the two-byte try finds the space
      // but gets 1, not 2, so the b is not cut off.
      if (SpaceAt(text.substr(0, end), end - candidate) == candidate) {
        length = candidate;
        break;
      }
    }
    if (length == 0) break;
    end -= length;
  }
  return std::string(text.substr(begin, end - begin));
}

// The request URL without its query: the sign-in code request carries the phone number there.
std::string_view PathOf(const std::string& url) {
  std::string_view view(url);
  // Without ? or #, find_first_of gives npos and the whole URL comes back. The view points into
  // url and must not outlive it.
  return view.substr(0, view.find_first_of("?#"));
}

// A success flag alone is not enough: storing an answer without a token would replace the stored
// token with an empty one.
bool IsAcceptedSignIn(const NetworkConnection::AuthData& data) { return data.isSuccess && !data.token.empty(); }

void StoreSignIn(const std::string& token, const std::string& phoneNumber, const std::string& prefix) {
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, token);
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::phoneNumberKey, phoneNumber);
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::prefixKey, prefix);
  engine::PlayerPrefs::Save();
}

// A callback that reaches `handler` of the connection while it lives. The request routines end with their host,
// so this only guards a client whose routine was handed to another host.
template <class Value>
std::function<void(const Value&)> To(Connection* connection, void (Connection::*handler)(const Value&)) {
  // The lambda holds a Ref instead of the bare pointer, so an answer that comes after the
  // component is destroyed is dropped. Calling through a pointer to a virtual member still picks
  // the override of the object's own class.
  return [self = engine::Ref<Connection>(connection), handler](const Value& value) {
    if (Connection* live = self.Get()) (live->*handler)(value);
  };
}

}  // namespace

// Registers the operations under text names. The strings are independent of the C++ names, so
// renaming a method does not change the name it is registered under.
void Connection::Describe(engine::TypeBuilder<Connection>& t) {
  t.Method("Setparams", &Connection::Setparams);
  t.Method("GetConfig", &Connection::GetConfig);
  t.Method("GetUsercheckData", &Connection::GetUsercheckData);
  t.Method("RequestOtp", &Connection::RequestOtp);
  t.Method("CheckConfirmCode", &Connection::CheckConfirmCode);
  t.Method("Register", &Connection::Register);
  t.Method("Login", &Connection::Login);
  t.Method("PasswordResetRequest", &Connection::PasswordResetRequest);
  t.Method("CheckConfirmCodeForget", &Connection::CheckConfirmCodeForget);
  t.Method("PasswordUpdate", &Connection::PasswordUpdate);
  t.Method("LoginRequestOtp", &Connection::LoginRequestOtp);
  t.Method("LoginWithOtp", &Connection::LoginWithOtp);
  t.Method("Logout", &Connection::Logout);
  t.Method("GetUserConnectionData", &Connection::GetUserConnectionData);
}

Connection::Connection() = default;
Connection::~Connection() = default;

// ---- virtual handlers ---------------------------------------------------------------------------------------------

void Connection::Start() { Setparams(); }

void Connection::ErrorConfig(const OnError& err) { LOG::Log("ErrorConfig", err.httpStatus, PathOf(err.url)); }

void Connection::OnReciveConfigData(const ::AppConfig& config) {
  if (GameManager* manager = GameManager::Instance()) {
    manager->appConfig = config;
  } else {
    LOG::Log("OnReciveConfigData: no game manager");
  }
}

void Connection::OnUserCheckError(const OnError& err) {
  LOG::Log("OnUserCheckError", err.httpStatus, PathOf(err.url));
}

void Connection::OnReciveUserCheck(const ::Data::User::UserData& appData) {
  if (!appData.isCreateUser) return;  // no user in the answer: the stored record and number stay
  if (GameManager* manager = GameManager::Instance()) {
    manager->userdata = appData;
  } else {
    LOG::Log("OnReciveUserCheck: no game manager");
  }
  // Runs with or without a game manager, so the stored number and prefix follow the accepted
  // record. The token is not touched here.
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::phoneNumberKey, appData.phoneNumber);
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::prefixKey, appData.prefix);
  engine::PlayerPrefs::Save();
}

void Connection::GotoRootUi() {}

void Connection::OnReciveLogin(const NetworkConnection::LoginData& data) {
  LOG::Log("OnReciveLogin", data.isSuccess);
  // Number and prefix are read from the fields when the answer arrives, so they must still hold
  // what Login() sent. A refused answer leaves the stored sign-in as it was.
  if (IsAcceptedSignIn(data)) StoreSignIn(data.token, phoneNumberStr, prefiStr);
}

void Connection::OnErrorLogin(const OnError& err) { LOG::Log("OnErrorLogin", err.httpStatus); }

void Connection::OnReciveRequestOtp(const NetworkConnection::RequestOtpData& data) {
  LOG::Log("OnReciveRequestOtp", data.isSuccess);
}

void Connection::OnErrorRequestOtp(const OnError& err) {
  LOG::Log("OnErrorRequestOtp", err.httpStatus, PathOf(err.url));
}

void Connection::OnReciveCheckConfirmCode(const NetworkConnection::CheckConfirmData& data) {
  LOG::Log("OnReciveCheckConfirmCode", data.isSuccess);
}

void Connection::OnErrorCheckConfirmCode(const OnError& err) {
  LOG::Log("OnErrorCheckConfirmCode", err.httpStatus, PathOf(err.url));
}

void Connection::OnReciveRegister(const NetworkConnection::RegisterData& data) {
  LOG::Log("OnReciveRegister", data.isSuccess);
  if (IsAcceptedSignIn(data)) StoreSignIn(data.token, phoneNumberStr, prefiStr);
}

void Connection::OnErrorRegister(const OnError& err) { LOG::Log("OnErrorRegister", err.httpStatus); }

void Connection::OnRecivePasswordResetRequest(const NetworkConnection::PasswordResetRequestData& data) {
  LOG::Log("OnRecivePasswordResetRequest", data.message);
}

void Connection::OnErrorPasswordResetRequest(const OnError& err) {
  LOG::Log("OnErrorPasswordResetRequest", err.httpStatus);
}

void Connection::OnReciveCheckConfirmCodeForget(const NetworkConnection::CheckConfirmForgeData& data) {
  LOG::Log("OnReciveCheckConfirmCodeForget", data.isSuccess);
}

void Connection::OnErrorCheckConfirmCodeForget(const OnError& err) {
  LOG::Log("OnErrorCheckConfirmCodeForget", err.httpStatus);
}

void Connection::OnRecivePasswordUpdate(const NetworkConnection::PasswordUpdateData& data) {
  LOG::Log("OnRecivePasswordUpdate", data.isSuccess);
}

void Connection::OnErrorPasswordUpdate(const OnError& err) { LOG::Log("OnErrorPasswordUpdate", err.httpStatus); }

// ---- request operations -------------------------------------------------------------------------------------------

void Connection::Setparams() {
  // Assigning new objects destroys the earlier clients, so a second call starts over with fresh
  // ones.
  network = std::make_unique<NetworkConnection::RestFulllClass>(this);
  LoginRegister = std::make_unique<NetworkConnection::LoginRegisterClass>(this);
}

void Connection::EnsureClients() {
  // Lets an operation be called before Start() has run. If one client is missing, both are
  // rebuilt.
  if (network == nullptr || LoginRegister == nullptr) Setparams();
}

void Connection::GetConfig() {
  EnsureClients();
  network->AppConfig(To(this, &Connection::OnReciveConfigData), To(this, &Connection::ErrorConfig));
}

void Connection::GetUsercheckData() {
  EnsureClients();
  network->GetUsercheckData(To(this, &Connection::OnReciveUserCheck), To(this, &Connection::OnUserCheckError));
}

void Connection::RequestOtp() {
  EnsureClients();
  // First step of registration. CheckConfirmCode() then sends the code from otpStr, and Register()
  // sends it once more with the password and personal fields, so these fields must keep their
  // values between the steps.
  LoginRegister->RequestOtp(phoneNumberStr, prefiStr, To(this, &Connection::OnReciveRequestOtp),
                            To(this, &Connection::OnErrorRequestOtp));
}

void Connection::CheckConfirmCode() {
  EnsureClients();
  LoginRegister->CheckConfirmCode(phoneNumberStr, prefiStr, otpStr, To(this, &Connection::OnReciveCheckConfirmCode),
                                  To(this, &Connection::OnErrorCheckConfirmCode));
}

void Connection::Register() {
  EnsureClients();
  LoginRegister->Register(birthday, gender, phoneNumberStr, prefiStr, otpStr, passwordStr,
                          To(this, &Connection::OnReciveRegister), To(this, &Connection::OnErrorRegister));
}

void Connection::Login() {
  EnsureClients();
  // The trimmed texts are written back to the fields, not just sent, because OnReciveLogin() later
  // stores phoneNumberStr and prefiStr. A pasted " 912 " is thus both sent and stored as "912".
  phoneNumberStr = Trimmed(phoneNumberStr);
  prefiStr = Trimmed(prefiStr);
  passwordStr = Trimmed(passwordStr);
  LoginRegister->Login(phoneNumberStr, prefiStr, passwordStr, To(this, &Connection::OnReciveLogin),
                       To(this, &Connection::OnErrorLogin));
}

void Connection::PasswordResetRequest() {
  EnsureClients();
  // Password reset takes three steps over the same fields: this request, CheckConfirmCodeForget()
  // with the code, then PasswordUpdate() with the code and the new password.
  LoginRegister->PasswordResetRequest(phoneNumberStr, prefiStr, To(this, &Connection::OnRecivePasswordResetRequest),
                                      To(this, &Connection::OnErrorPasswordResetRequest));
}

void Connection::CheckConfirmCodeForget() {
  EnsureClients();
  LoginRegister->CheckConfirmCodeForget(phoneNumberStr, prefiStr, otpStr,
                                        To(this, &Connection::OnReciveCheckConfirmCodeForget),
                                        To(this, &Connection::OnErrorCheckConfirmCodeForget));
}

void Connection::PasswordUpdate() {
  EnsureClients();
  LoginRegister->PasswordUpdate(phoneNumberStr, prefiStr, otpStr, passwordStr,
                                To(this, &Connection::OnRecivePasswordUpdate),
                                To(this, &Connection::OnErrorPasswordUpdate));
}

void Connection::LoginRequestOtp() {
  EnsureClients();
  LoginRegister->LoginRequestOtp(phoneNumberStr, prefiStr, To(this, &Connection::OnReciveLoginRequestOtpData),
                                 To(this, &Connection::OnErrorLoginRequestOtp));
}

void Connection::LoginWithOtp() {
  EnsureClients();
  LoginRegister->LoginWithOtp(phoneNumberStr, prefiStr, otpStr, To(this, &Connection::OnReciveLoginWithOtp),
                              To(this, &Connection::OnErrorLoginWithOtp));
}

void Connection::Logout() {
  EnsureClients();
  LoginRegister->Logout(To(this, &Connection::OnReciveLogout), To(this, &Connection::OnErrorLogout));
}

void Connection::GetUserConnectionData() {
  EnsureClients();
  // This call passes no error handler, so ReciveConnectionData() is the one way an answer gets
  // back here.
  network->GetUserConnectionData(To(this, &Connection::ReciveConnectionData));
}

// ---- handlers of the offered operations ---------------------------------------------------------------------------

void Connection::OnReciveLoginRequestOtpData(const NetworkConnection::LoginRequestOtpData& data) {
  LOG::Log("OnReciveLoginRequestOtpData", data.isSuccess);
}

void Connection::OnErrorLoginRequestOtp(const OnError& err) { LOG::Log("OnErrorLoginRequestOtp", err.httpStatus); }

void Connection::OnReciveLoginWithOtp(const NetworkConnection::LoginData& data) {
  LOG::Log("OnReciveLoginWithOtp", data.isSuccess);
  if (!IsAcceptedSignIn(data)) return;
  // Only the token is written; the stored number and prefix keep their values, unlike after
  // Login() or Register().
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, data.token);
  engine::PlayerPrefs::Save();
}

void Connection::OnErrorLoginWithOtp(const OnError& err) { LOG::Log("OnErrorLoginWithOtp", err.httpStatus); }

void Connection::OnReciveLogout(const NetworkConnection::LogoutData& /*data*/) {}

void Connection::OnErrorLogout(const OnError& err) { LOG::Log("OnErrorLogout", err.httpStatus); }

// Keeps a copy, since the parameter is only a reference. Its isvalidData turns true once an answer
// was handled, even an unusable one.
void Connection::ReciveConnectionData(const ::Data::User::UserConnectionData& data) { userConnectionData = data; }

}  // namespace Main::Data
