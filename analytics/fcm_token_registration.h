#pragma once
// How a push token the messaging SDK reports reaches the app's server: FireBaseData calls SendFcmToken for every
// report (a token reported twice is sent twice). The request runs on `host` (the event dispatcher); when the
// host is destroyed the request ends without a callback. Nothing here logs the token.

#include <functional>
#include <string>

#include "engine/behaviour.h"

namespace analytics {

using FcmTokenSender = std::function<void(engine::Behaviour& host, const std::string& token)>;

// Registers `token` with the server through the REST client's token route, with a new client made on `host`
// and let go of at once (the request goes on on `host`). The answer is not used.
void SendFcmTokenToServer(engine::Behaviour& host, const std::string& token);

// Sends through the sender set with SetFcmTokenSender, SendFcmTokenToServer by default. A sender that throws is
// caught and dropped.
void SendFcmToken(engine::Behaviour& host, const std::string& token);
// Replaces the sender (tests count the sends); an empty one restores SendFcmTokenToServer.
void SetFcmTokenSender(FcmTokenSender sender);

}  // namespace analytics
