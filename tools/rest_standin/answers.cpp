/*
 * Builds the JSON bodies that the request handling sends. Ok, Refusal and HttpError each wrap
 * Envelope and pair it with an HTTP status, so the four envelope keys are laid out in one place.
 * DefaultConfigAnswer and SampleCourses supply larger data: the first returns a finished envelope,
 * the second a bare list for a child's record. Nothing is shared between calls, so these functions
 * need no lock.
 */
#include "tools/rest_standin/answers.h"

#include <utility>

namespace standin {

using platform::Json;

// When the caller passes no data, the default argument is an empty object, so refusals and errors
// still carry a "data" object and the key is never missing or null.
Json Envelope(bool success, const std::string& message, int errorCode, Json data) {
  return Json{{"success", success}, {"message", message}, {"error_code", errorCode}, {"data", std::move(data)}};
}

Answer Ok(const std::string& message, Json data) {
  return {200, Envelope(true, message, error_code::kOk, std::move(data))};
}

Answer Refusal(int errorCode, const std::string& message) { return {200, Envelope(false, message, errorCode)}; }

// The status serves twice: HttpError(404, text) answers HTTP 404 with "error_code" 404. Constants
// from kUnauthorized upwards can therefore be passed here directly, whereas 101 to 106 belong in
// Refusal.
Answer HttpError(int status, const std::string& message) { return {status, Envelope(false, message, status)}; }

namespace {

Json Setting(const char* key, const char* value) { return Json{{"key", key}, {"value", value}}; }

Json Level(const char* name, bool played, int stars, int band) {
  return Json{{"n", name}, {"p", played}, {"s", stars}, {"h", band}};
}

}  // namespace

// The time is passed in rather than read here, which keeps the result dependent on the argument
// alone.
Json DefaultConfigAnswer(long long nowSeconds) {
  Json main = Json::array({
      Setting("instagram_link", "https://social.kidlearn.invalid/instagram"),
      Setting("telegram_link", "https://social.kidlearn.invalid/telegram"),
      Setting("is_active_guest", "0"),
      Setting("is_chabok_active", "1"),
      Setting("is_active_guest_ad", "0"),
      Setting("is_active_customer_ad", "0"),
      Setting("min_age_value", "2"),
      Setting("max_age_value", "12"),
      Setting("ads_guest_config", "0"),
      Setting("ads_customer_config", "0"),
      Setting("hardship_level_a_min", "2"),
      Setting("hardship_level_a_max", "5"),
      Setting("hardship_level_b_min", "3"),
      Setting("hardship_level_b_max", "6"),
      Setting("hardship_level_c_min", "4"),
      Setting("hardship_level_c_max", "8"),
  });
  // The download link stands here and again as "app_download_link" in the data below; change both
  // together.
  Json parameters = Json::array({
      Setting("app_download_link", "https://www.kidlearn.invalid/download"),
      Setting("app_force_update_text", "لطفاً برنامه را به‌روز کنید"),
      Setting("app_last_version_text", "نسخه جدید برنامه آماده است"),
  });
  Json data = {
      {"now", nowSeconds},           {"app_force_update", false},
      {"app_last_version", "1.0.0"}, {"app_download_link", "https://www.kidlearn.invalid/download"},
      {"Main", std::move(main)},     {"Parameters", std::move(parameters)},
  };
  return Envelope(true, "تنظیمات برنامه", error_code::kOk, std::move(data));
}

// Json::array is spelled out so that a list with one entry, such as the levels of "Beh", is still
// an array.
Json SampleCourses() {
  Json letters = {
      {"n", "Letters"},
      {"items", Json::array({
                    {{"n", "Alef"},
                     {"levels", Json::array({Level("PaintFind", true, 3, 1), Level("WordBloob", true, 2, 2),
                                             Level("EndlessReaderLettersInSentences", true, 1, 3)})}},
                    {{"n", "Beh"}, {"levels", Json::array({Level("PaintFind", true, 2, 1)})}},
                })},
  };
  Json numbers = {
      {"n", "numbers"},
      {"items",
       Json::array({
           {{"n", "1"}, {"levels", Json::array({Level("PaintFind", true, 3, 1), Level("MemoryCart", true, 1, 2)})}},
       })},
  };
  return Json::array({
      {{"n", "Literature"}, {"terms", Json::array({std::move(letters)})}},
      {{"n", "Mathematics"}, {"terms", Json::array({std::move(numbers)})}},
  });
}

}  // namespace standin
