/*
 * Turns each account operation into one REST request and hands it to the shared call routine in
 * net/rest_call. The file-local builders own the route, the field names and the field order; the
 * methods add only the callbacks, wrapping the success one in net::RecordHandler so that the JSON
 * object reaches it as a typed record. Each operation exists twice over the same builder: the
 * plain method passes the raw host pointer to StartRestCall, the Async method passes the Ref to
 * RestCallRoutine and returns the routine. The methods read no member but mono.
 */
#include "net/login_register_class.h"

#include <utility>
#include <vector>

#include "app/shared_preferences_keys.h"
#include "engine/prefs.h"
#include "net/api_route.h"
#include "net/rest_call.h"
#include "platform/form_encoding.h"

namespace NetworkConnection {
namespace {

using platform::FormField;

// Puts the number pair first in each form that names an account; builders append their own fields
// after it, so the order here is part of those forms. Both strings are taken by value and moved
// on: phone "5551234" with prefix "+49" gives two fields holding exactly those texts, and
// FormEncode later writes the plus as %2B.
std::vector<FormField> NumberFields(std::string phoneNumber, std::string prefix) {
  std::vector<FormField> fields;
  fields.push_back({"mobile_number", std::move(phoneNumber)});
  fields.push_back({"mobile_number_prefix", std::move(prefix)});
  return fields;
}

// Copies the route into a string of the request's own, since the request is moved into a routine
// that outlives this call. The server address is not added here: RestCallRoutine prepends it when
// it runs.
net::RestRequest Form(std::string_view route, std::vector<FormField> fields) {
  return net::RestRequest::PostForm(std::string(route), std::move(fields));
}

net::RestRequest RequestOtpRequest(std::string phoneNumber, std::string prefix) {
  return Form(ApiRoute::CheckPhonenumber, NumberFields(std::move(phoneNumber), std::move(prefix)));
}

// The pair must be in the list before the code is appended, because push_back adds at the end: the
// result is number, prefix, otp. phoneNumber and prefix are moved from after the first line and
// must not be read below it.
net::RestRequest CheckConfirmCodeRequest(std::string phoneNumber, std::string prefix, std::string code) {
  auto fields = NumberFields(std::move(phoneNumber), std::move(prefix));
  fields.push_back({"otp", std::move(code)});
  return Form(ApiRoute::ConfirmCode, std::move(fields));
}

net::RestRequest RegisterRequest(int gender, std::string phoneNumber, std::string prefix, std::string code,
                                 std::string password) {
  auto fields = NumberFields(std::move(phoneNumber), std::move(prefix));
  // to_string writes plain decimal with no range check, so 1 becomes "1" and -1 becomes "-1"; the
  // caller has to pass a value the server knows.
  fields.push_back({"player_gender", std::to_string(gender)});
  fields.push_back({"otp", std::move(code)});
  fields.push_back({"password", std::move(password)});
  return Form(ApiRoute::Register, std::move(fields));
}

// The doubled word keeps this apart from the member PasswordResetRequest: inside the class's
// methods an unqualified call to a free function of that name would find the member instead and
// not compile.
net::RestRequest PasswordResetRequestRequest(std::string phoneNumber, std::string prefix) {
  return Form(ApiRoute::PasswordResetRequest, NumberFields(std::move(phoneNumber), std::move(prefix)));
}

// Has the same three fields as CheckConfirmCodeRequest and differs only in the route. The route
// decides which flow the code is checked for, so the two builders are not interchangeable.
net::RestRequest CheckConfirmCodeForgetRequest(std::string phoneNumber, std::string prefix, std::string code) {
  auto fields = NumberFields(std::move(phoneNumber), std::move(prefix));
  fields.push_back({"otp", std::move(code)});
  return Form(ApiRoute::PasswordResetConfirm, std::move(fields));
}

// otp and password are neighbouring strings, as are number and prefix, so swapped arguments still
// compile; the order here must match the calls in PasswordUpdate and PasswordUpdateAsync.
net::RestRequest PasswordUpdateRequest(std::string phoneNumber, std::string prefix, std::string otp,
                                       std::string password) {
  auto fields = NumberFields(std::move(phoneNumber), std::move(prefix));
  fields.push_back({"otp", std::move(otp)});
  fields.push_back({"password", std::move(password)});
  return Form(ApiRoute::PasswordUpdate, std::move(fields));
}

net::RestRequest LoginRequest(std::string phoneNumber, std::string prefix, std::string password) {
  auto fields = NumberFields(std::move(phoneNumber), std::move(prefix));
  fields.push_back({"password", std::move(password)});
  return Form(ApiRoute::Login, std::move(fields));
}

// The query is built from the stored number, never from the arguments. Stored values come from earlier answers
// and screens, so they are encoded: a '&' or '#' in one must not add a field or cut the query short.
net::RestRequest LoginRequestOtpRequest() {
  // Both values are read at the moment the request is built, not when it is sent, so the number
  // must be stored before LoginRequestOtp or LoginRequestOtpAsync is called. Later changes to the
  // preferences do not reach this request.
  const std::string phone = engine::PlayerPrefs::GetString(SharedPreferencesKeys::phoneNumberKey);
  const std::string prefix = engine::PlayerPrefs::GetString(SharedPreferencesKeys::prefixKey);
  // A stored phone "5551234" and prefix "+49" give
  // "?mobile_number=5551234&mobile_number_prefix=%2B49". When both values are empty, the two names
  // are still sent.
  std::string query = "?mobile_number=" + platform::PercentEncode(phone) +
                      "&mobile_number_prefix=" + platform::PercentEncode(prefix);
  // The query brings its own '?', since Build joins address, route and query without a separator.
  return net::RestRequest::Get(std::string(ApiRoute::LoginRequestOtp), std::move(query));
}

// Unlike LoginRequestOtpRequest, this takes the number from the arguments, so the caller must pass
// the one that is stored, or the code request and the sign-in refer to different numbers.
net::RestRequest LoginWithOtpRequest(std::string phoneNumber, std::string prefix, std::string otp) {
  auto fields = NumberFields(std::move(phoneNumber), std::move(prefix));
  fields.push_back({"otp", std::move(otp)});
  return Form(ApiRoute::LoginWithOtp, std::move(fields));
}

// An empty list still makes a form request: the method is POST and the form content type is set,
// only the body has no fields.
net::RestRequest LogoutRequest() { return Form(ApiRoute::Logout, {}); }

}  // namespace

// mono refers to the host without keeping it alive. It is public, so it can be pointed at another
// component; calls already started keep the host they were given.
LoginRegisterClass::LoginRegisterClass(engine::Behaviour* host) : mono(host) {}

// ---- registration code --------------------------------------------------------------------------------------------

void LoginRegisterClass::RequestOtp(std::string phoneNumber, std::string prefix,
                                    Success<RequestOtpData> OnReciveRequestOtp, Failure OnErrorRequestOtp) {
  // The arguments, request included, are built before StartRestCall looks at the host. With a null
  // host they are simply dropped, and neither callback runs. The coroutine handle it returns is
  // dropped too, so the caller gets no means to stop this one call.
  net::StartRestCall(mono.Get(), RequestOtpRequest(std::move(phoneNumber), std::move(prefix)),
                     net::RecordHandler<RequestOtpData>(std::move(OnReciveRequestOtp)), std::move(OnErrorRequestOtp));
}

engine::Routine LoginRegisterClass::RequestOtpAsync(std::string phoneNumber, std::string prefix,
                                                    Success<RequestOtpData> OnReciveRequestOtp,
                                                    Failure OnErrorRequestOtp) {
  // Passes mono itself rather than mono.Get(): the routine keeps its own Ref and asks it for the
  // host again if it has to retry. The routine is given no pointer back to this object, so it may
  // outlive the LoginRegisterClass that built it.
  return net::RestCallRoutine(mono, RequestOtpRequest(std::move(phoneNumber), std::move(prefix)),
                              net::RecordHandler<RequestOtpData>(std::move(OnReciveRequestOtp)),
                              std::move(OnErrorRequestOtp));
}

// ---- registration code check --------------------------------------------------------------------------------------

void LoginRegisterClass::CheckConfirmCode(std::string phoneNumber, std::string prefix, std::string code,
                                          Success<CheckConfirmData> OnReciveCheckConfirmCode,
                                          Failure OnErrorCheckConfirmCode) {
  net::StartRestCall(mono.Get(), CheckConfirmCodeRequest(std::move(phoneNumber), std::move(prefix), std::move(code)),
                     net::RecordHandler<CheckConfirmData>(std::move(OnReciveCheckConfirmCode)),
                     std::move(OnErrorCheckConfirmCode));
}

engine::Routine LoginRegisterClass::CheckConfirmCodeAsync(std::string phoneNumber, std::string prefix,
                                                          std::string code,
                                                          Success<CheckConfirmData> OnReciveCheckConfirmCode,
                                                          Failure OnErrorCheckConfirmCode) {
  return net::RestCallRoutine(mono,
                              CheckConfirmCodeRequest(std::move(phoneNumber), std::move(prefix), std::move(code)),
                              net::RecordHandler<CheckConfirmData>(std::move(OnReciveCheckConfirmCode)),
                              std::move(OnErrorCheckConfirmCode));
}

// ---- registration completion --------------------------------------------------------------------------------------

void LoginRegisterClass::Register(int /*birthday*/, int gender, std::string phoneNumber, std::string prefix,
                                  std::string code, std::string password, Success<RegisterData> OnReciveRegister,
                                  Failure OnErrorRegister) {
  // The unnamed birthday cannot be used in this body. gender is the only number that reaches
  // RegisterRequest, so swapping the two at a call site compiles and sends the birthday as
  // player_gender.
  net::StartRestCall(mono.Get(),
                     RegisterRequest(gender, std::move(phoneNumber), std::move(prefix), std::move(code),
                                     std::move(password)),
                     net::RecordHandler<RegisterData>(std::move(OnReciveRegister)), std::move(OnErrorRegister));
}

engine::Routine LoginRegisterClass::RegisterAsync(int /*birthday*/, int gender, std::string phoneNumber,
                                                  std::string prefix, std::string code, std::string password,
                                                  Success<RegisterData> OnReciveRegister, Failure OnErrorRegister) {
  return net::RestCallRoutine(mono,
                              RegisterRequest(gender, std::move(phoneNumber), std::move(prefix), std::move(code),
                                              std::move(password)),
                              net::RecordHandler<RegisterData>(std::move(OnReciveRegister)),
                              std::move(OnErrorRegister));
}

// ---- password-reset code ------------------------------------------------------------------------------------------

void LoginRegisterClass::PasswordResetRequest(std::string phoneNumber, std::string prefix,
                                              Success<PasswordResetRequestData> OnRecivePasswordResetRequest,
                                              Failure OnErrorPasswordResetRequest) {
  net::StartRestCall(mono.Get(), PasswordResetRequestRequest(std::move(phoneNumber), std::move(prefix)),
                     net::RecordHandler<PasswordResetRequestData>(std::move(OnRecivePasswordResetRequest)),
                     std::move(OnErrorPasswordResetRequest));
}

engine::Routine LoginRegisterClass::PasswordResetRequestAsync(
    std::string phoneNumber, std::string prefix, Success<PasswordResetRequestData> OnRecivePasswordResetRequest,
    Failure OnErrorPasswordResetRequest) {
  // The server address is looked up only when the routine runs, while the form is already fixed
  // here; an address change between building and starting still takes effect.
  return net::RestCallRoutine(mono, PasswordResetRequestRequest(std::move(phoneNumber), std::move(prefix)),
                              net::RecordHandler<PasswordResetRequestData>(std::move(OnRecivePasswordResetRequest)),
                              std::move(OnErrorPasswordResetRequest));
}

// ---- password-reset code check ------------------------------------------------------------------------------------

void LoginRegisterClass::CheckConfirmCodeForget(std::string phoneNumber, std::string prefix, std::string code,
                                                Success<CheckConfirmForgeData> OnReciveCheckConfirmCodeForget,
                                                Failure OnErrorCheckConfirmCodeForget) {
  net::StartRestCall(mono.Get(),
                     CheckConfirmCodeForgetRequest(std::move(phoneNumber), std::move(prefix), std::move(code)),
                     net::RecordHandler<CheckConfirmForgeData>(std::move(OnReciveCheckConfirmCodeForget)),
                     std::move(OnErrorCheckConfirmCodeForget));
}

engine::Routine LoginRegisterClass::CheckConfirmCodeForgetAsync(
    std::string phoneNumber, std::string prefix, std::string code,
    Success<CheckConfirmForgeData> OnReciveCheckConfirmCodeForget, Failure OnErrorCheckConfirmCodeForget) {
  // An awaiting caller learns only that the routine has ended. Whether the code was accepted
  // reaches it through the callbacks, so these must store what the caller needs next.
  return net::RestCallRoutine(mono,
                              CheckConfirmCodeForgetRequest(std::move(phoneNumber), std::move(prefix),
                                                            std::move(code)),
                              net::RecordHandler<CheckConfirmForgeData>(std::move(OnReciveCheckConfirmCodeForget)),
                              std::move(OnErrorCheckConfirmCodeForget));
}

// ---- new password -------------------------------------------------------------------------------------------------

void LoginRegisterClass::PasswordUpdate(std::string phoneNumber, std::string prefix, std::string otp,
                                        std::string password, Success<PasswordUpdateData> OnRecivePasswordUpdate,
                                        Failure OnErrorPasswordUpdate) {
  // otp is the code already passed to CheckConfirmCodeForget; the caller must still have it, as it
  // is sent again with the new password.
  net::StartRestCall(mono.Get(),
                     PasswordUpdateRequest(std::move(phoneNumber), std::move(prefix), std::move(otp),
                                           std::move(password)),
                     net::RecordHandler<PasswordUpdateData>(std::move(OnRecivePasswordUpdate)),
                     std::move(OnErrorPasswordUpdate));
}

engine::Routine LoginRegisterClass::PasswordUpdateAsync(std::string phoneNumber, std::string prefix,
                                                        std::string otp, std::string password,
                                                        Success<PasswordUpdateData> OnRecivePasswordUpdate,
                                                        Failure OnErrorPasswordUpdate) {
  return net::RestCallRoutine(mono,
                              PasswordUpdateRequest(std::move(phoneNumber), std::move(prefix), std::move(otp),
                                                    std::move(password)),
                              net::RecordHandler<PasswordUpdateData>(std::move(OnRecivePasswordUpdate)),
                              std::move(OnErrorPasswordUpdate));
}

// ---- password sign-in ---------------------------------------------------------------------------------------------

void LoginRegisterClass::Login(std::string phoneNumber, std::string prefix, std::string password,
                               Success<LoginData> OnReciveLogin, Failure OnErrorLogin) {
  net::StartRestCall(mono.Get(), LoginRequest(std::move(phoneNumber), std::move(prefix), std::move(password)),
                     net::RecordHandler<LoginData>(std::move(OnReciveLogin)), std::move(OnErrorLogin));
}

engine::Routine LoginRegisterClass::LoginAsync(std::string phoneNumber, std::string prefix, std::string password,
                                               Success<LoginData> OnReciveLogin, Failure OnErrorLogin) {
  // Two sign-ins started one after the other run independently: each routine owns its request and
  // callbacks, and neither cancels the other, so the answers may arrive in either order.
  return net::RestCallRoutine(mono, LoginRequest(std::move(phoneNumber), std::move(prefix), std::move(password)),
                              net::RecordHandler<LoginData>(std::move(OnReciveLogin)), std::move(OnErrorLogin));
}

// ---- sign-in code -------------------------------------------------------------------------------------------------

void LoginRegisterClass::LoginRequestOtp(std::string /*phoneNumber*/, std::string /*prefix*/,
                                         Success<LoginRequestOtpData> OnReciveLoginRequestOtpData,
                                         Failure OnErrorLoginRequestOtp) {
  net::StartRestCall(mono.Get(), LoginRequestOtpRequest(),
                     net::RecordHandler<LoginRequestOtpData>(std::move(OnReciveLoginRequestOtpData)),
                     std::move(OnErrorLoginRequestOtp));
}

engine::Routine LoginRegisterClass::LoginRequestOtpAsync(std::string /*phoneNumber*/, std::string /*prefix*/,
                                                         Success<LoginRequestOtpData> OnReciveLoginRequestOtpData,
                                                         Failure OnErrorLoginRequestOtp) {
  // The preferences are read when this method is called, not when the routine starts. A number
  // stored between the two is missed, so build the routine after storing it.
  return net::RestCallRoutine(mono, LoginRequestOtpRequest(),
                              net::RecordHandler<LoginRequestOtpData>(std::move(OnReciveLoginRequestOtpData)),
                              std::move(OnErrorLoginRequestOtp));
}

// ---- sign-in by code ----------------------------------------------------------------------------------------------

void LoginRegisterClass::LoginWithOtp(std::string phoneNumber, std::string prefix, std::string otp,
                                      Success<LoginData> OnReciveLoginWithOtp, Failure OnErrorLoginWithOtp) {
  // Reuses LoginData, so one success handler can serve this and Login.
  net::StartRestCall(mono.Get(), LoginWithOtpRequest(std::move(phoneNumber), std::move(prefix), std::move(otp)),
                     net::RecordHandler<LoginData>(std::move(OnReciveLoginWithOtp)), std::move(OnErrorLoginWithOtp));
}

engine::Routine LoginRegisterClass::LoginWithOtpAsync(std::string phoneNumber, std::string prefix, std::string otp,
                                                      Success<LoginData> OnReciveLoginWithOtp,
                                                      Failure OnErrorLoginWithOtp) {
  // Run the routine on the host in mono: a retry is started on that component, whichever one runs
  // this routine.
  return net::RestCallRoutine(mono, LoginWithOtpRequest(std::move(phoneNumber), std::move(prefix), std::move(otp)),
                              net::RecordHandler<LoginData>(std::move(OnReciveLoginWithOtp)),
                              std::move(OnErrorLoginWithOtp));
}

// ---- sign-out -----------------------------------------------------------------------------------------------------

void LoginRegisterClass::Logout(Success<LogoutData> OnReciveLogout, Failure OnErrorLogout) {
  net::StartRestCall(mono.Get(), LogoutRequest(), net::RecordHandler<LogoutData>(std::move(OnReciveLogout)),
                     std::move(OnErrorLogout));
}

engine::Routine LoginRegisterClass::LogoutAsync(Success<LogoutData> OnReciveLogout, Failure OnErrorLogout) {
  // No stored preference is changed here; what must be forgotten at sign-out is up to the caller's
  // handlers.
  return net::RestCallRoutine(mono, LogoutRequest(), net::RecordHandler<LogoutData>(std::move(OnReciveLogout)),
                              std::move(OnErrorLogout));
}

}  // namespace NetworkConnection
