#pragma once
// The names under which the app keeps values in the engine's stored preferences (engine/prefs.h). The account
// screens read and write the values; this header only names them.

#include <string_view>

struct SharedPreferencesKeys {
  static constexpr std::string_view phoneNumberKey = "phoneNumberKey";  // the parent's mobile number
  static constexpr std::string_view prefixKey = "prefixKey";            // the number's dialling prefix
  static constexpr std::string_view tokenKey = "tokenKey";              // reserved: nothing is ever stored here
  static constexpr std::string_view JwtKey = "JwtKey";  // the sign-in token; its presence means "signed in"
  static constexpr std::string_view uuid = "UUID";      // the device identifier sent with every request

  // True for the keys whose values are secrets (the sign-in token, and the reserved token key). Code that logs or
  // dumps stored preferences writes "<hidden>" for these values instead of the value itself.
  static constexpr bool IsSecret(std::string_view key) { return key == JwtKey || key == tokenKey; }
};
