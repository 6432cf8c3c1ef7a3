#pragma once
// NetworkConnection::LoginRegisterClass: the REST client of the parent's account. Registration (code request, code
// check, completion), sign-in by password, sign-in by one-time code (code request, sign-in), password reset (code
// request, code check, new password) and sign-out.
//
// Every public operation starts one request routine (net/rest_call.h) on the host `mono` and returns at once; the
// result comes later, on the main thread, through exactly one of its two callbacks or none:
// - the success callback gets the operation's answer record for every answer that is a JSON object, also when the
//   server refused ("success" false with a "message" at status 200): judging isSuccess / errorCode is the caller's
//   business;
// - the error callback gets an OnError: failure form for a transport failure or a status of 400 or more, body
//   form for an answer that is not a JSON object;
// - neither when the host is destroyed or deactivated first, or when the host cannot run routines at the call
//   (null, destroyed, inactive: nothing is sent).
// Each operation has a routine builder of the same arguments ("...Async") that returns the routine unstarted, for a
// caller that starts or awaits it itself (it must run on `mono`).
//
// Forms are "application/x-www-form-urlencoded" (UTF-8, percent-encoded) with their fields in the order listed at
// each operation. The values are sent exactly as given: the caller decides their form (trimming included). The
// client keeps no state but the host; two calls under way at once each reach their own callbacks. Nothing here
// logs. Main thread only.

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "net/auth_data.h"
#include "net/on_error.h"

namespace NetworkConnection {

class LoginRegisterClass {
 public:
  template <class Record>
  using Success = std::function<void(const Record&)>;
  using Failure = std::function<void(const OnError&)>;

  // `host` runs the routines; a request of a host that is gone by then is not sent.
  explicit LoginRegisterClass(engine::Behaviour* host);

  // The host component on which the routines run.
  engine::Ref<engine::Behaviour> mono;

  // Registration code: POST CheckPhonenumber, form "mobile_number", "mobile_number_prefix". errorCode "0": a code
  // was sent; "106": the number has an account already.
  void RequestOtp(std::string phoneNumber, std::string prefix, Success<RequestOtpData> OnReciveRequestOtp,
                  Failure OnErrorRequestOtp);
  engine::Routine RequestOtpAsync(std::string phoneNumber, std::string prefix,
                                  Success<RequestOtpData> OnReciveRequestOtp, Failure OnErrorRequestOtp);

  // Registration code check: POST ConfirmCode, form "mobile_number", "mobile_number_prefix", "otp" (= code).
  void CheckConfirmCode(std::string phoneNumber, std::string prefix, std::string code,
                        Success<CheckConfirmData> OnReciveCheckConfirmCode, Failure OnErrorCheckConfirmCode);
  engine::Routine CheckConfirmCodeAsync(std::string phoneNumber, std::string prefix, std::string code,
                                        Success<CheckConfirmData> OnReciveCheckConfirmCode,
                                        Failure OnErrorCheckConfirmCode);

  // Registration completion: POST Register, form "mobile_number", "mobile_number_prefix", "player_gender" (gender
  // in decimal), "otp" (= code), "password". `birthday` is taken but not sent. The answer carries the token.
  void Register(int birthday, int gender, std::string phoneNumber, std::string prefix, std::string code,
                std::string password, Success<RegisterData> OnReciveRegister, Failure OnErrorRegister);
  engine::Routine RegisterAsync(int birthday, int gender, std::string phoneNumber, std::string prefix,
                                std::string code, std::string password, Success<RegisterData> OnReciveRegister,
                                Failure OnErrorRegister);

  // Password-reset code: POST PasswordResetRequest, form "mobile_number", "mobile_number_prefix".
  void PasswordResetRequest(std::string phoneNumber, std::string prefix,
                            Success<PasswordResetRequestData> OnRecivePasswordResetRequest,
                            Failure OnErrorPasswordResetRequest);
  engine::Routine PasswordResetRequestAsync(std::string phoneNumber, std::string prefix,
                                            Success<PasswordResetRequestData> OnRecivePasswordResetRequest,
                                            Failure OnErrorPasswordResetRequest);

  // Password-reset code check: POST PasswordResetConfirm, form "mobile_number", "mobile_number_prefix", "otp"
  // (= code). errorCode "0": the code is accepted.
  void CheckConfirmCodeForget(std::string phoneNumber, std::string prefix, std::string code,
                              Success<CheckConfirmForgeData> OnReciveCheckConfirmCodeForget,
                              Failure OnErrorCheckConfirmCodeForget);
  engine::Routine CheckConfirmCodeForgetAsync(std::string phoneNumber, std::string prefix, std::string code,
                                              Success<CheckConfirmForgeData> OnReciveCheckConfirmCodeForget,
                                              Failure OnErrorCheckConfirmCodeForget);

  // New password: POST PasswordUpdate, form "mobile_number", "mobile_number_prefix", "otp", "password".
  void PasswordUpdate(std::string phoneNumber, std::string prefix, std::string otp, std::string password,
                      Success<PasswordUpdateData> OnRecivePasswordUpdate, Failure OnErrorPasswordUpdate);
  engine::Routine PasswordUpdateAsync(std::string phoneNumber, std::string prefix, std::string otp,
                                      std::string password, Success<PasswordUpdateData> OnRecivePasswordUpdate,
                                      Failure OnErrorPasswordUpdate);

  // Password sign-in: POST Login, form "mobile_number", "mobile_number_prefix", "password". The answer carries the
  // token.
  void Login(std::string phoneNumber, std::string prefix, std::string password, Success<LoginData> OnReciveLogin,
             Failure OnErrorLogin);
  engine::Routine LoginAsync(std::string phoneNumber, std::string prefix, std::string password,
                             Success<LoginData> OnReciveLogin, Failure OnErrorLogin);

  // Sign-in code: GET LoginRequestOtp + "?mobile_number=<stored phone>&mobile_number_prefix=<stored prefix>", no
  // body. The two values are the stored preferences "phoneNumberKey" and "prefixKey" read when the routine is
  // built (a missing one gives the empty text), percent-encoded like form values so that a stored value can
  // never add or change a query field. The arguments are not sent.
  void LoginRequestOtp(std::string phoneNumber, std::string prefix,
                       Success<LoginRequestOtpData> OnReciveLoginRequestOtpData, Failure OnErrorLoginRequestOtp);
  engine::Routine LoginRequestOtpAsync(std::string phoneNumber, std::string prefix,
                                       Success<LoginRequestOtpData> OnReciveLoginRequestOtpData,
                                       Failure OnErrorLoginRequestOtp);

  // Sign-in by code: POST LoginWithOtp (the same path as the code request), form "mobile_number",
  // "mobile_number_prefix", "otp". The answer carries the token.
  void LoginWithOtp(std::string phoneNumber, std::string prefix, std::string otp,
                    Success<LoginData> OnReciveLoginWithOtp, Failure OnErrorLoginWithOtp);
  engine::Routine LoginWithOtpAsync(std::string phoneNumber, std::string prefix, std::string otp,
                                    Success<LoginData> OnReciveLoginWithOtp, Failure OnErrorLoginWithOtp);

  // Sign-out: POST Logout with an empty form; the token travels in "Authorization" as with every request.
  void Logout(Success<LogoutData> OnReciveLogout, Failure OnErrorLogout);
  engine::Routine LogoutAsync(Success<LogoutData> OnReciveLogout, Failure OnErrorLogout);
};

}  // namespace NetworkConnection
