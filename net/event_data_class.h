#pragma once
// EventDataClass: the client that uploads a child's level progress (a JSON text, sent unchanged) to the route
// ApiRoute::PlayerProgress and hands back the server's answer as a LevelPlayedData.
//
// SendLevelPlayed, the public operation, does nothing: it starts nothing and calls neither callback (nothing in
// the app produces a progress text yet). SendLevelPlayedAsync returns the upload routine unstarted; run it with
// mono->StartCoroutine(...) or await it from a routine of the host.
//
// The upload routine:
// - no progress route yet (no user record with a child has been parsed): the error callback gets the failure form,
//   status 0, message "no player progress route", url the base URL in use; nothing is sent (the bare base URL is
//   never posted to);
// - otherwise POST URL::GetUrl() + ApiRoute::PlayerProgress() with the text as body; URL::SetHeader (time-out and
//   common headers with the bearer token: the server wants the signed-in parent of that child), then "Content-Type"
//   "application/json" and "Cache-Control" "no-cache";
// - the answer as in net/rest_call.h, except that a failure is never retried on another address: failure form,
//   body form, or LevelPlayedData (also when "success" is false). At most one callback; none when the host is gone.
// Main thread only.

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "net/auth_data.h"
#include "net/on_error.h"

class EventDataClass {
 public:
  using LevelPlayedData = EventDataLevelPlayedData;
  using LevelPlayedCallback = std::function<void(const LevelPlayedData&)>;
  using ErrorCallback = std::function<void(const NetworkConnection::OnError&)>;

  explicit EventDataClass(engine::Behaviour* host) : mono(host) {}

  // Empty by design: sends nothing, calls nothing.
  void SendLevelPlayed(std::string data, LevelPlayedCallback OnReciveLevelPlayed, ErrorCallback OnError);
  engine::Routine SendLevelPlayedAsync(std::string data, LevelPlayedCallback OnReciveLevelPlayed,
                                       ErrorCallback OnErrorLevelPlayed);

  engine::Ref<engine::Behaviour> mono;
};
