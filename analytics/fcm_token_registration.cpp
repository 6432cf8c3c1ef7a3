/*
 * Hands a push token to one replaceable function, or to the REST client when none is set, and lets
 * no exception back into the caller, which runs inside an SDK callback.
 */
#include "analytics/fcm_token_registration.h"

#include <utility>

#include "app/log_facade.h"
#include "net/rest_fulll_class.h"

namespace analytics {
namespace {

FcmTokenSender& SenderStore() {
  static FcmTokenSender sender;
  return sender;
}

}  // namespace

void SendFcmTokenToServer(engine::Behaviour& host, const std::string& token) {
  NetworkConnection::RestFulllClass client(&host);
  client.SendFcmToken(
      token, [](const NetworkConnection::FCMData& /*answer*/) { LOG::Log("push token registered"); },
      [](const NetworkConnection::OnError& /*error*/) {});
  client.Dispose();
}

void SendFcmToken(engine::Behaviour& host, const std::string& token) {
  try {
    // An empty std::function tests false, so setting an empty sender is enough to bring the
    // default back.
    if (SenderStore()) {
      SenderStore()(host, token);
    } else {
      SendFcmTokenToServer(host, token);
    }
  } catch (...) {
    LOG::Log("sending the push token failed and was dropped");
  }
}

void SetFcmTokenSender(FcmTokenSender sender) { SenderStore() = std::move(sender); }

}  // namespace analytics
