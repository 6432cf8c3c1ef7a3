/*
 * Fills the error record from a finished request or from values given by hand, casting the status
 * to int on each path.
 */
#include "net/on_error.h"

#include <utility>

namespace NetworkConnection {

OnError::OnError(const platform::HttpResponse& response)
    : httpStatus(static_cast<int>(response.status)), HttpErrorMessage(response.errorText), url(response.url) {}

OnError::OnError(std::string bodyText, const platform::HttpResponse& response)
    : httpStatus(static_cast<int>(response.status)), url(response.url), hasData(true), data(std::move(bodyText)) {}

// Starts from the default record, so hasData stays false and data empty.
OnError OnError::Failure(long status, std::string message, std::string url) {
  OnError error;
  error.httpStatus = static_cast<int>(status);
  error.HttpErrorMessage = std::move(message);
  error.url = std::move(url);
  return error;
}

}  // namespace NetworkConnection
