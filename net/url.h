#pragma once
// URL: the static holder of the REST server's base URLs and the common request set-up.
//
// Two lists come from net::ServerSettings::Current(): developLink and productionLink. LinkMain is the one in use and
// serverCounter the index of the base URL in use. The state is built on first use, and again whenever the
// current settings are replaced (ServerSettings::SetCurrent): serverCounter 0 and LinkMain chosen by the game
// manager's serverSelector at that moment (Production: the production list; any other value, or no game manager
// yet: the development list). It lives for the run and is shared by every request.
//
// A request URL is GetUrl() followed directly by the route path (net/api_route.h), taken when the request is
// built. Main thread only.

#include <string>
#include <vector>

#include "platform/http_types.h"

class URL {
 public:
  URL() = delete;

  // The base URL in use, LinkMain[serverCounter]; "" when the list in use is empty (every request to it then fails
  // as a transport failure, see net/rest_call.h).
  static std::string GetUrl();

  // Steps to the next base URL of the list in use: when serverCounter + 1 reaches the list's length (a list of one
  // address always), serverCounter goes back to 0 and the result is false; otherwise serverCounter grows by one
  // and the result is true (there is another address to try). Never moves past the end.
  static bool ChangeLink();

  // serverCounter = 0.
  static void ResetLinks();

  // serverCounter = 0, then LinkMain = the production list when the game manager's serverSelector is Production,
  // else the development list. The hidden server switch calls it after setting serverSelector.
  static void SetServer();

  // Puts the common time-out and headers on a request, appended in this order after any it has:
  //   time-out TimeoutSeconds() (60);
  //   "device-uuid"   the stored preference "UUID" ("" when missing);
  //   "secret-key"    ServerSettings::Current().secretKey;
  //   "access-key"    ServerSettings::Current().accessKey;
  //   "Authorization" "Bearer " + the stored preference "JwtKey" ("Bearer " alone when missing);
  //   "store-name"    the game manager's deviceConfig.abbreviation ("" without a game manager);
  //   "Accept"        "application/json".
  // The preferences are read afresh on every call. Nothing is logged: the values are secrets.
  static void SetHeader(platform::HttpRequest& request);

  // The common time-out in whole seconds: 60. Tests shorten it with SetTimeoutSeconds (values below 1 give 1)
  // and restore it with SetTimeoutSeconds(kDefaultTimeoutSeconds).
  static constexpr int kDefaultTimeoutSeconds = 60;
  static int TimeoutSeconds();
  static void SetTimeoutSeconds(int seconds);

  // The state, for the server switch and tests.
  static const std::vector<std::string>& developLink();
  static const std::vector<std::string>& productionLink();
  static const std::vector<std::string>& LinkMain();
  static int serverCounter();
};
