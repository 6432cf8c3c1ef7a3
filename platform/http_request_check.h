#pragma once
// The checks HttpClient makes before a request goes out. A request that fails one is never sent; the client
// reports the returned text as a transport error.

#include <optional>
#include <string>

#include "platform/http_types.h"

namespace platform {

// What is wrong with `request`, or nothing when it may be sent:
// - the URL must be absolute and well formed, with a host, and its scheme https (or http when `allowPlainHttp`,
//   or when `allowLoopbackPlainHttp` and the host is 127.0.0.1, localhost or [::1]);
// - every header name must be a non-empty HTTP token, and none may be Content-Length or Transfer-Encoding (the
//   client frames the body itself);
// - no header value may hold CR, LF or NUL.
std::optional<std::string> FindRequestProblem(const HttpRequest& request, bool allowPlainHttp,
                                              bool allowLoopbackPlainHttp = false);

}  // namespace platform
