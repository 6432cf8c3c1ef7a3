#pragma once
// Answers the stand-in gives instead of its normal one, for tests of the client's failure paths.
//
// A failure is queued with RestStandIn::Inject(failure, count, path, method) and replaces the next `count` answers
// of requests that match (every request, or one path and optionally one method). It takes effect before any
// header or token check, so it also hits requests that would otherwise be refused. A failed answer changes no
// state: the request is not carried out. The one exception is Delay, which only holds the answer back and then
// handles the request as usual.

#include <chrono>

namespace standin {

struct Failure {
  enum class Kind {
    kStatus,       // the error envelope (success false, error_code = the status) at `status`
    kHtmlBody,     // an HTML page (text/html) at `status`
    kEmptyBody,    // no body at all at `status`
    kEmptyObject,  // the JSON text "{}" at `status`
    kDelay,        // waits `delay` (cut short by Stop()), then answers as usual
  };

  Kind kind = Kind::kStatus;
  int status = 500;
  std::chrono::milliseconds delay{0};

  static Failure Status(int status) { return {Kind::kStatus, status, {}}; }
  static Failure HtmlBody(int status = 200) { return {Kind::kHtmlBody, status, {}}; }
  static Failure EmptyBody(int status = 200) { return {Kind::kEmptyBody, status, {}}; }
  static Failure EmptyObject(int status = 200) { return {Kind::kEmptyObject, status, {}}; }
  // The default is longer than the app's 60-second request time-out.
  static Failure Delay(std::chrono::milliseconds delay = std::chrono::seconds(65)) {
    return {Kind::kDelay, 200, delay};
  }
};

}  // namespace standin
