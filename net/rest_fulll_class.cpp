/*
 * Builds the app-level REST requests and turns their answers into typed records for the callers'
 * callbacks. Each public operation asks mono for a live host and starts on it the routine its
 * builder returns. Three builders hand a RestRequest to net::RestCallRoutine; the connection query
 * drives an HttpExchange of its own and so takes no part in the address restart. The user check
 * also changes shared state, the progress route kept by ApiRoute, before its callback runs.
 */
#include "net/rest_fulll_class.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/device_config.h"
#include "levels/game_manager.h"
#include "net/api_route.h"
#include "net/device_id.h"
#include "net/http_exchange.h"
#include "net/rest_call.h"
#include "net/server_settings.h"
#include "platform/form_encoding.h"

namespace NetworkConnection {
namespace {

// Runs while GetAppConfig builds the routine, not when the routine starts, so the values are those
// of that moment. A push token that arrives afterwards is not in this form.
std::vector<platform::FormField> ConfigForm() {
  const GameManager* manager = GameManager::Instance();
  const DeviceConfig device = manager != nullptr ? manager->deviceConfig : DeviceConfig();
  const int storeId = manager != nullptr ? static_cast<int>(manager->storeId) : 0;
  return {{"current_version", device.version},
          {"store_id", std::to_string(storeId)},
          {"os_version", device.osVersion},
          {"os_name", device.osName},
          {"fcm_token", device.fcmToken}};
}

// The callback is taken by value so that the coroutine frame owns it across the wait; a reference
// could dangle by the time the answer is in.
engine::Routine ConnectionDataRoutine(ConnectionDataCallback onData) {
  const std::string host = net::ServerSettings::Current().geolocationHost;
  if (host.empty()) {
    if (onData) onData(Data::User::UserConnectionData(""));
    co_return;
  }
  platform::HttpRequest request = platform::HttpRequest::Get("http://" + host + "/json");
  request.timeoutSeconds = RestFulllClass::kConnectionDataTimeoutSeconds;
  // A local of the coroutine, so it outlives the wait and the answer reference taken from it
  // below.
  net::HttpExchange exchange(std::move(request), net::HttpExchange::Scheme::kAllowPlainHttp);
  co_await exchange.Send();
  const platform::HttpResponse& answer = exchange.response();
  std::string text;
  // The text stays empty after a failed exchange and also when the body gives no text, so the
  // caller cannot tell these cases apart.
  if (answer.Succeeded()) text = answer.BodyText().value_or(std::string());
  if (onData) onData(Data::User::UserConnectionData(text));
}

}  // namespace

RestFulllClass::RestFulllClass(engine::Behaviour* host) : mono(host) { GetUniqueID(); }

// A candidate is made on every call, even when an id is stored already; it is then simply dropped.
void RestFulllClass::GetUniqueID() { net::AssureDeviceId(net::NewDeviceIdCandidate()); }

engine::Routine RestFulllClass::GetAppConfig(ConfigCallback OnReciveConfig, ErrorCallback OnConfigeError) {
  net::RestRequest request = net::RestRequest::PostForm(std::string(ApiRoute::AppConfig), ConfigForm());
  request.unreadableAnswerAsFailure = true;
  // The leading "::" is needed: inside this class the plain name AppConfig means the method, not
  // the record type.
  return net::RestCallRoutine(
      mono, std::move(request),
      net::RecordHandler<::AppConfig>([](const platform::Json& answer) { return ::AppConfig::FromJson(answer); },
                                      std::move(OnReciveConfig)),
      std::move(OnConfigeError));
}

void RestFulllClass::AppConfig(ConfigCallback OnReciveConfig, ErrorCallback OnConfigeError) {
  // When mono gives no host, the form is not gathered and neither callback is ever called, so a
  // caller must not depend on one arriving.
  if (engine::Behaviour* host = mono.Get()) {
    host->StartCoroutine(GetAppConfig(std::move(OnReciveConfig), std::move(OnConfigeError)));
  }
}

Data::User::UserData RestFulllClass::UserFromCheckAnswer(const platform::Json& answer) {
  platform::JsonView data = platform::JsonView(answer)["data"];
  if (!data.IsObject()) return Data::User::UserData::EmptyUser();
  // The key must be tested before the value: a missing user and a null one both fail IsObject, yet
  // they give different records. {"data":{}} gives UserData(), while {"data":{"user":null}} goes
  // on and gives EmptyUser().
  if (!data.Has("user")) return Data::User::UserData();
  platform::JsonView user = data["user"];
  if (!user.IsObject()) return Data::User::UserData::EmptyUser();
  return Data::User::UserData(user);
}

engine::Routine RestFulllClass::GetUserCheckAsync(UserCheckCallback OnReciveUserCheck,
                                                  ErrorCallback OnUserCheckError) {
  // The token is not captured here. URL::SetHeader reads it when the platform request is built, so
  // one stored before the routine starts is still used.
  return net::RestCallRoutine(mono, net::RestRequest::Get(std::string(ApiRoute::UserCheck)),
                              net::RecordHandler<Data::User::UserData>(
                                  [](const platform::Json& answer) {
                                    Data::User::UserData user = UserFromCheckAnswer(answer);
                                    // RecordHandler runs this function before the success
                                    // callback, so a callback that sends progress at once already
                                    // finds the new route in place.
                                    ApiRoute::NotePlayerProgressOf(user);
                                    return user;
                                  },
                                  std::move(OnReciveUserCheck)),
                              std::move(OnUserCheckError));
}

void RestFulllClass::GetUsercheckData(UserCheckCallback OnReciveUserCheck, ErrorCallback OnUserCheckError) {
  if (engine::Behaviour* host = mono.Get()) {
    host->StartCoroutine(GetUserCheckAsync(std::move(OnReciveUserCheck), std::move(OnUserCheckError)));
  }
}

engine::Routine RestFulllClass::SendFcmTokenAsync(std::string fcm, FcmCallback OnReciveFcm,
                                                  ErrorCallback OnFcmDataError) {
  // Raw is used because PostForm takes no method and this is a PUT. The encoding matters: in a
  // form body a bare "+" in the token would be read as a space.
  net::RestRequest request = net::RestRequest::Raw(platform::HttpMethod::kPut, std::string(ApiRoute::SendFCM),
                                                   "fcm_token=" + platform::PercentEncode(fcm));
  // Raw sets no content type, so without this line nothing would tell the server that the bytes
  // are a form.
  request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
  return net::RestCallRoutine(mono, std::move(request), net::RecordHandler<FCMData>(std::move(OnReciveFcm)),
                              std::move(OnFcmDataError));
}

void RestFulllClass::SendFcmToken(std::string fcm, FcmCallback OnReciveFcm, ErrorCallback OnFcmDataError) {
  if (engine::Behaviour* host = mono.Get()) {
    host->StartCoroutine(SendFcmTokenAsync(std::move(fcm), std::move(OnReciveFcm), std::move(OnFcmDataError)));
  }
}

engine::Routine RestFulllClass::GetUserConnectionDataasync(ConnectionDataCallback ReciveConnectionData) {
  return ConnectionDataRoutine(std::move(ReciveConnectionData));
}

void RestFulllClass::GetUserConnectionData(ConnectionDataCallback ReciveConnectionData) {
  // The promise that the query always answers holds only once the routine runs; with no host here
  // the callback is not called either.
  if (engine::Behaviour* host = mono.Get()) {
    host->StartCoroutine(GetUserConnectionDataasync(std::move(ReciveConnectionData)));
  }
}

}  // namespace NetworkConnection
