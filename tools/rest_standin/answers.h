#pragma once
// The answer bodies of the stand-in: the envelope every route answers with, the error codes, the default app
// configuration and the sample progress of the seeded user.
//
// Envelope: {"success": bool, "message": text, "error_code": number, "data": object}. Refusals of the account
// routes (wrong code, wrong password, unknown number, ...) come with HTTP status 200 and "success" false, so the
// app shows "message"; only request-level faults (headers, keys, token, unknown route) use a 4xx status.

#include <string>

#include "platform/json.h"

namespace standin {

namespace error_code {
inline constexpr int kOk = 0;
inline constexpr int kBadField = 101;   // a field is missing or malformed
inline constexpr int kWrongCode = 102;  // no code was sent to the number, or it does not match
inline constexpr int kWrongPassword = 103;
inline constexpr int kNotRegistered = 104;      // the number has no account
inline constexpr int kPlayerNotFound = 105;     // progress upload for a child that is not the user's
inline constexpr int kAlreadyRegistered = 106;  // registration code asked for a number that has an account
inline constexpr int kUnauthorized = 401;       // header missing, wrong app keys, or no valid sign-in token
inline constexpr int kNotFound = 404;
inline constexpr int kMethodNotAllowed = 405;
inline constexpr int kUnavailable = 503;  // the server stopped while the answer was held back
}  // namespace error_code

// An HTTP status with its JSON body.
struct Answer {
  int status = 200;
  platform::Json body;
};

platform::Json Envelope(bool success, const std::string& message, int errorCode,
                        platform::Json data = platform::Json::object());
Answer Ok(const std::string& message, platform::Json data = platform::Json::object());
Answer Refusal(int errorCode, const std::string& message);  // status 200, success false
Answer HttpError(int status, const std::string& message);   // status `status`, error_code = status

// The configuration answer: error code 0, "data" with "now" = `nowSeconds`, no forced update, "Main" with every
// main setting the app reads (guest mode off, ads off, ages 2 to 12, band limits A 2-5, B 3-6, C 4-8) and
// "Parameters" with the update texts and download link. Values are given as texts, as servers commonly do.
platform::Json DefaultConfigAnswer(long long nowSeconds);

// A few played levels of the Literature (letters Alef, Beh) and Mathematics (number 1) courses, in the shape of
// a child's "courses" list of the user record.
platform::Json SampleCourses();

}  // namespace standin
