/*
 * Uploads a progress text as a JSON POST through the shared REST routine, which also delivers the
 * answer or the error. The route is looked up before anything is built, so a missing one ends the
 * upload with an error and no request.
 */
#include "net/event_data_class.h"

#include <utility>

#include "net/api_route.h"
#include "net/rest_call.h"
#include "net/url.h"

namespace {

// Parameters are taken by value because the coroutine outlives the call that created it;
// references could dangle at the first suspension.
engine::Routine UploadRoutine(engine::Ref<engine::Behaviour> host, std::string data,
                              EventDataClass::LevelPlayedCallback onAnswer, EventDataClass::ErrorCallback onError) {
  const std::string route = ApiRoute::PlayerProgress();
  if (route.empty()) {
    if (onError) onError(NetworkConnection::OnError::Failure(0, "no player progress route", URL::GetUrl()));
    co_return;
  }
  net::RestRequest request = net::RestRequest::Raw(platform::HttpMethod::kPost, route, std::move(data));
  // A failed POST may still have reached the server, so sending it to another address could
  // deliver the same progress twice.
  request.tryOtherAddresses = false;
  request.headers.push_back({"Content-Type", "application/json"});
  request.headers.push_back({"Cache-Control", "no-cache"});
  co_await net::RestCallRoutine(host, std::move(request),
                                net::RecordHandler<EventDataClass::LevelPlayedData>(std::move(onAnswer)),
                                std::move(onError));
}

}  // namespace

void EventDataClass::SendLevelPlayed(std::string /*data*/, LevelPlayedCallback /*OnReciveLevelPlayed*/,
                                     ErrorCallback /*OnError*/) {}

engine::Routine EventDataClass::SendLevelPlayedAsync(std::string data, LevelPlayedCallback OnReciveLevelPlayed,
                                                     ErrorCallback OnErrorLevelPlayed) {
  // The routine gets its own copy of the host reference and does not touch this object afterwards.
  return UploadRoutine(mono, std::move(data), std::move(OnReciveLevelPlayed), std::move(OnErrorLevelPlayed));
}
