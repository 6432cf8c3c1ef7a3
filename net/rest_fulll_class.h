#pragma once
// NetworkConnection::RestFulllClass: the REST client of the app-level requests: the app configuration, the user
// check, the push-token registration and the IP-geolocation query.
//
// Every operation starts a routine on the host component `mono` and returns at once; the result comes only through
// a callback, at most one per call, on a later frame (net/rest_call.h has the routine, its failure forms and the
// restart on the next base URL). A host destroyed or deactivated while a request runs ends it without a callback.
// Each operation has a routine builder with the same arguments that returns the routine unstarted (to run it on
// another behaviour, or to await it from a routine of the host).
//
// Requests (URL::GetUrl() + route; URL::SetHeader puts the 60-second time-out and the common headers on each):
// - AppConfig: POST ApiRoute::AppConfig, form "current_version" (the device record's version), "store_id" (the game
//   manager's storeId in decimal), "os_version", "os_name", "fcm_token" (the device record's push token; empty until
//   it arrives). Any answer that is not a JSON object also comes back in the failure form (no body). Success:
//   AppConfig::FromJson(answer). Without a game manager the form carries a fresh DeviceConfig and store id 0.
// - GetUsercheckData: GET ApiRoute::UserCheck, no body; the token travels in "Authorization". Success: the user
//   record of UserFromCheckAnswer(answer), whose progress route (if any) becomes ApiRoute::PlayerProgress.
// - SendFcmToken: PUT ApiRoute::SendFCM, body "fcm_token=" + the token percent-encoded (so "+" and "/" reach the
//   server as themselves), then the header "Content-Type" "application/x-www-form-urlencoded". Success: FCMData.
// - GetUserConnectionData: GET "http://" + ServerSettings::Current().geolocationHost + "/json" over plain http (this
//   request alone may use it), 30-second time-out, no common headers, no address list. Never fails towards the
//   caller: a transport failure, a status of 400 or more, or no configured host gives UserConnectionData("").
//
// Making a client assures the device id (GetUniqueID). Clients keep no state but the host. Main thread only.

#include <functional>
#include <string>

#include "app/app_config.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "levels/user_connection_data.h"
#include "levels/user_data.h"
#include "net/auth_data.h"
#include "net/on_error.h"
#include "platform/json.h"

namespace NetworkConnection {

using ErrorCallback = std::function<void(const OnError&)>;
using ConfigCallback = std::function<void(const ::AppConfig&)>;
using UserCheckCallback = std::function<void(const Data::User::UserData&)>;
using FcmCallback = std::function<void(const FCMData&)>;
using ConnectionDataCallback = std::function<void(const Data::User::UserConnectionData&)>;

class RestFulllClass {
 public:
  // Keeps `host` as mono, then GetUniqueID().
  explicit RestFulllClass(engine::Behaviour* host);

  // Makes a new candidate id (net/device_id.h) and stores it under "UUID", writing the store out at once, unless
  // an id is stored already (which then stays). No result.
  void GetUniqueID();

  void AppConfig(ConfigCallback OnReciveConfig, ErrorCallback OnConfigeError);
  engine::Routine GetAppConfig(ConfigCallback OnReciveConfig, ErrorCallback OnConfigeError);

  void GetUsercheckData(UserCheckCallback OnReciveUserCheck, ErrorCallback OnUserCheckError);
  engine::Routine GetUserCheckAsync(UserCheckCallback OnReciveUserCheck, ErrorCallback OnUserCheckError);

  void SendFcmToken(std::string fcm, FcmCallback OnReciveFcm, ErrorCallback OnFcmDataError);
  engine::Routine SendFcmTokenAsync(std::string fcm, FcmCallback OnReciveFcm, ErrorCallback OnFcmDataError);

  void GetUserConnectionData(ConnectionDataCallback ReciveConnectionData);
  engine::Routine GetUserConnectionDataasync(ConnectionDataCallback ReciveConnectionData);

  // Nothing to release.
  void Dispose() {}

  // The user record of a user-check answer object:
  //   "data" an object whose "user" is an object     -> UserData(user) (an empty object there reads as no user);
  //   "data" an object without the key "user"        -> UserData() (no user, isCreateUser false);
  //   "data" missing or not an object, or "user" present but not an object (null, list, text)
  //                                                  -> UserData::EmptyUser().
  static Data::User::UserData UserFromCheckAnswer(const platform::Json& answer);

  // The IP-geolocation query's time-out.
  static constexpr int kConnectionDataTimeoutSeconds = 30;

  engine::Ref<engine::Behaviour> mono;
};

}  // namespace NetworkConnection
