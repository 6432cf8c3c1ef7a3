#pragma once
// The fixed texts of the start screen and its sign-in entry, in the exact wording the screen shows. The server's
// own messages (an answer's "message") are shown as they come and are not listed here.

#include <string_view>

namespace account::start_texts {

// Captions.
inline constexpr std::string_view kStartCaption = "شروع";         // the start button
inline constexpr std::string_view kStartCaptionLatin = "Start";   // the start button of a signed-out store build
inline constexpr std::string_view kRetryCaption = "تلاش مجدد";    // the server-down panel's retry button
inline constexpr std::string_view kDevelopPrefix = "Dev ";        // before the version label on the dev server

// The three phone-number messages, in their order (GetUiData::phonBox_toasttext).
inline constexpr std::string_view kPhoneEmpty = "شماره موبایل خود را به درستی وارد کنید";
inline constexpr std::string_view kPhoneNotValid = "شماره موبایل وارد شده صحیح نمی باشد";
inline constexpr std::string_view kPhoneTooShort = " شماره موبایل وارد شده کوتاه است";  // the leading blank is kept

inline constexpr std::string_view kCodeNotValid = "کد وارد شده صحیح نمی باشد";
inline constexpr std::string_view kAcceptRules = "برای ادامه، تیک پذیرش قوانین و مقررات را در پایین صفحه فعال کنید";
inline constexpr std::string_view kPasswordLength = "رمز عبور باید چهار رقمی باشد";
inline constexpr std::string_view kChildInfo = "اطلاعات کودک دلبندتان را به درستی وارد کنید";

}  // namespace account::start_texts
