/*
 * Runs HTTP requests side by side on one curl multi handle and reports each result through a
 * callback. Send checks and configures a request and hands it to curl, or queues a failure at
 * once; Pump drives curl, turns finished transfers into responses and runs the callbacks. A
 * request therefore sits in `transfers_` while curl works on it, then in `ready_` until its
 * callback is due. Callbacks run only inside Pump, never inside Send. Nothing is locked, so calls
 * on one client must not overlap across threads.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/http_request_check.h"

namespace platform {

namespace {

CURLM* AsMulti(void* multi) { return static_cast<CURLM*>(multi); }

// The static makes curl's global set-up run once per process and remembers the outcome. After a
// failure there, later clients get no multi handle either.
bool GlobalInitDone() {
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return done;
}

// Header names compare without regard to case, so "content-type" counts as "Content-Type". Sizes
// are compared first because std::equal reads as many characters from the second range as the
// first one has.
bool NamesHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const HttpHeader& header) {
    return header.name.size() == name.size() &&
           std::equal(name.begin(), name.end(), header.name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  });
}

// Loopback never goes through a proxy; the user's own exceptions still apply.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"NO_PROXY", "no_proxy"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      list += ',';
      list += value;
      break;
    }
  }
  return list;
}

std::string_view TrimLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

HttpResponse TransportFailure(const std::string& url, std::string errorText) {
  HttpResponse response;
  response.transportError = true;
  response.url = url;
  response.errorText = std::move(errorText);
  return response;
}

}  // namespace

// One request on its way: the curl handle and everything curl reads from or writes into while it runs.
struct HttpClient::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  // True once the multi handle holds `easy`; the destructor detaches it only then.
  bool added = false;
  RequestId id = 0;
  HttpRequest request;
  Callback onDone;
  std::size_t maxBodyBytes = 0;
  std::string received;
  std::string statusLine;
  bool bodyTooLarge = false;
  // curl writes its message here during the transfer, so the buffer must live as long as `easy`.
  // It starts empty, which Result reads as "no message given".
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The order matters: the easy handle leaves the multi handle before it is cleaned up, and the
  // header list it points to is freed last.
  ~Transfer() {
    if (easy != nullptr) {
      if (added) curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // Compares with the room left, so the sum cannot overflow, and the min keeps the subtraction
    // from wrapping. With a limit of 10 and 7 bytes received, a chunk of 3 fits and one of 4 ends
    // the transfer.
    if (bytes > transfer->maxBodyBytes - std::min(transfer->maxBodyBytes, transfer->received.size())) {
      transfer->bodyTooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    transfer->received.append(data, bytes);
    return bytes;
  }

  static size_t OnHeaderLine(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    // Each answer head (an interim 100 Continue, then the real one) starts with its status line; keep the last.
    if (line.substr(0, 5) == "HTTP/") transfer->statusLine = TrimLineEnd(line);
    return bytes;
  }

  bool AppendHeader(const std::string& line) {
    // On failure curl returns null and leaves the old list intact, so `headerList` keeps it for
    // the destructor to free.
    curl_slist* extended = curl_slist_append(headerList, line.c_str());
    if (extended == nullptr) return false;
    headerList = extended;
    return true;
  }

  // Builds the curl handle. False when curl refused any part of it.
  bool Configure(const Options& options) {
    easy = curl_easy_init();
    if (easy == nullptr) return false;
    for (const HttpHeader& header : request.headers) {
      // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
      if (!AppendHeader(header.value.empty() ? header.name + ";" : header.name + ": " + header.value)) return false;
    }
    const bool hasBody = request.method != HttpMethod::kGet;
    if (!NamesHeader(request.headers, "Content-Type")) {
      // With no type given curl would label a body as a form; an empty "Content-Type:" stops that.
      if (!request.contentType.empty()) {
        if (!AppendHeader("Content-Type: " + request.contentType)) return false;
      } else if (hasBody) {
        if (!AppendHeader("Content-Type:")) return false;
      }
    }
    // Send the body at once instead of waiting for a "100 Continue" first.
    if (hasBody && !NamesHeader(request.headers, "Expect") && !AppendHeader("Expect:")) return false;

    // Plain http to loopback only is checked per request (FindRequestProblem) before it gets here.
    const char* protocols = options.allowPlainHttp || options.allowLoopbackPlainHttp ? "http,https" : "https";
    // curl copies string options, so this local may end with the function. CURLOPT_POSTFIELDS is
    // the exception: it keeps the pointer.
    const std::string noProxy = NoProxyList();
    bool ok = true;
    // After the first refused option the rest are skipped and `ok` stays false.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, protocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caInfo.empty()) set(CURLOPT_CAINFO, options.caInfo.c_str());
    set(CURLOPT_NOPROXY, noProxy.c_str());
    set(CURLOPT_TIMEOUT, static_cast<long>(std::max(request.timeoutSeconds, 0)));
    if (!options.userAgent.empty()) set(CURLOPT_USERAGENT, options.userAgent.c_str());
    set(CURLOPT_HTTPHEADER, headerList);
    set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeaderLine);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    if (hasBody) {
      // curl reads the body from `request.body`, which lives as long as this transfer.
      set(CURLOPT_POST, 1L);
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      set(CURLOPT_POSTFIELDS, request.body.data());
      // PUT reuses the POST set-up for sending the body and replaces only the method word.
      if (request.method == HttpMethod::kPut) set(CURLOPT_CUSTOMREQUEST, "PUT");
    } else {
      set(CURLOPT_HTTPGET, 1L);
    }
    return ok;
  }

  // Called once, after curl reports the transfer done, because it moves the received body out. A
  // transport error may still carry a status: a 200 answer that breaks off midway keeps 200, but
  // its partial body is not handed over.
  HttpResponse Result(CURLcode code) {
    HttpResponse response;
    response.url = request.url;
    long status = 0;
    if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) response.status = status;
    if (code != CURLE_OK || response.status == 0) {
      response.transportError = true;
      // Tested first, since curl itself would only report a write error for this case.
      if (bodyTooLarge) {
        response.errorText = "answer body larger than " + std::to_string(maxBodyBytes) + " bytes";
      } else if (code == CURLE_OK) {
        response.errorText = "no answer";
      } else {
        response.errorText = errorBuffer[0] != '\0' ? std::string(TrimLineEnd(errorBuffer)) : curl_easy_strerror(code);
      }
      return response;
    }
    response.body = std::move(received);
    // Redirects are not followed, so a 3xx answer arrives here and is passed on without an error
    // flag, as a 2xx is. A 404 still carries its body, with a text such as "HTTP/1.1 404 Not
    // Found".
    if (response.status >= 400) {
      response.httpError = true;
      response.errorText = statusLine.empty() ? "HTTP " + std::to_string(response.status) : statusLine;
    }
    return response;
  }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(std::move(options)), alive_(std::make_shared<bool>(true)) {
  if (GlobalInitDone()) multi_ = curl_multi_init();
  if (multi_ != nullptr) {
    // Zero means no limit to curl, so a negative option also lifts the limit.
    curl_multi_setopt(AsMulti(multi_), CURLMOPT_MAX_HOST_CONNECTIONS,
                      static_cast<long>(std::max(options_.maxConnectionsPerHost, 0)));
  }
}

HttpClient::~HttpClient() {
  *alive_ = false;
  // Transfers go before the multi handle because their destructors still use it. Callbacks that
  // have not run yet are dropped without being called.
  transfers_.clear();
  ready_.clear();
  if (multi_ != nullptr) curl_multi_cleanup(AsMulti(multi_));
}

// Each call returns a fresh id, even when the request fails at once. The failure is queued like
// any other result, so the caller has the id before the callback runs.
RequestId HttpClient::Send(HttpRequest request, Callback onDone) {
  const RequestId id = nextId_++;
  if (multi_ == nullptr) {
    Complete(id, TransportFailure(request.url, "HTTP client could not start"), std::move(onDone));
    return id;
  }
  if (auto problem = FindRequestProblem(request, options_.allowPlainHttp, options_.allowLoopbackPlainHttp)) {
    Complete(id, TransportFailure(request.url, std::move(*problem)), std::move(onDone));
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->multi = AsMulti(multi_);
  transfer->id = id;
  transfer->request = std::move(request);
  transfer->maxBodyBytes = options_.maxBodyBytes;
  // On failure `added` is still false and `onDone` has not been moved yet, so the transfer cleans
  // up only its own handle and the callback can still be queued.
  if (!transfer->Configure(options_) || curl_multi_add_handle(AsMulti(multi_), transfer->easy) != CURLM_OK) {
    Complete(id, TransportFailure(transfer->request.url, "request could not be set up"), std::move(onDone));
    return id;
  }
  transfer->added = true;
  transfer->onDone = std::move(onDone);
  transfers_.emplace(id, std::move(transfer));
  return id;
}

// A request is in one of the two containers at most, and its callback never runs once it is
// removed. Pump takes a completion out before calling it, so aborting a request from its own
// callback does nothing.
void HttpClient::Abort(RequestId id) {
  if (transfers_.erase(id) > 0) return;
  auto queued = std::find_if(ready_.begin(), ready_.end(), [&](const Completion& c) { return c.id == id; });
  if (queued != ready_.end()) ready_.erase(queued);
}

std::size_t HttpClient::InFlight() const { return transfers_.size() + ready_.size(); }

void HttpClient::Complete(RequestId id, HttpResponse response, Callback onDone) {
  // Sequence numbers rise along the queue, which lets Pump stop at the first one that is not due.
  ready_.push_back({id, nextSequence_++, std::move(response), std::move(onDone)});
}

void HttpClient::CollectFinishedTransfers() {
  int running = 0;
  curl_multi_perform(AsMulti(multi_), &running);
  int messagesLeft = 0;
  while (CURLMsg* message = curl_multi_info_read(AsMulti(multi_), &messagesLeft)) {
    if (message->msg != CURLMSG_DONE) continue;
    const CURLcode code = message->data.result;
    char* privateData = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
    auto* transfer = reinterpret_cast<Transfer*>(privateData);
    if (transfer == nullptr) continue;
    HttpResponse response = transfer->Result(code);
    const RequestId id = transfer->id;
    // Response, id and callback are taken out first because the erase destroys the transfer.
    Callback onDone = std::move(transfer->onDone);
    transfers_.erase(id);  // removes the handle from the multi stack; `message` is not read after this
    Complete(id, std::move(response), std::move(onDone));
  }
}

void HttpClient::Pump() {
  // A callback that calls Pump returns here, so callbacks never nest.
  if (pumping_) return;
  pumping_ = true;
  // This copy keeps the flag readable after a callback has destroyed the client and its `alive_`
  // member.
  const std::shared_ptr<bool> alive = alive_;
  // Resets `pumping_` on every way out, including an exception from a callback, but leaves it
  // alone once the client is gone.
  struct PumpingGuard {
    const std::shared_ptr<bool>& alive;
    bool& pumping;
    ~PumpingGuard() {
      if (*alive) pumping = false;
    }
  } guard{alive, pumping_};

  if (multi_ != nullptr) CollectFinishedTransfers();
  // What completions post while they run (a request that fails at Send) waits for the next pump.
  const std::uint64_t dueBefore = nextSequence_;
  // If `nextSequence_` was 5 at this point, entries 3 and 4 run now, and one that a callback
  // queues as 5 stays.
  while (!ready_.empty() && ready_.front().sequence < dueBefore) {
    // Moved out and popped before the call, since the callback may change `ready_` through Send or
    // Abort, or destroy the client.
    Completion completion = std::move(ready_.front());
    ready_.pop_front();
    if (!completion.onDone) continue;
    completion.onDone(completion.response);
    if (!*alive) return;  // the callback destroyed the client
  }
}

}  // namespace platform
