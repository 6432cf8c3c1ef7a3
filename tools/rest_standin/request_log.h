#pragma once
// What the stand-in keeps of each request it gets, and the two text rules that go with it: how form and query
// texts are split into fields, and which values are secret and therefore kept and printed only as "***".
//
// Field texts ("a=1&b=2", an "application/x-www-form-urlencoded" body or a URL query) are split at '&' and at the
// first '=' of each part, in the order sent; "%XX" (two hex digits) becomes that byte, everything else stays as it
// is, '+' included: the app's form encoder writes a space as "%20" and a "+" as "%2B", and its push-token body
// carries the token raw, so a '+' read literally is what the client meant. An empty part ("a=1&&b=2") is skipped;
// a part without '=' is a field with an empty value.

#include <string>
#include <string_view>
#include <vector>

#include "platform/http_types.h"

namespace standin {

using Field = platform::FormField;  // {name, value}

struct LoggedRequest {
  std::string method;              // "GET", "POST", ...
  std::string path;                // as decoded by the HTTP server, without the query
  std::string query;               // the raw query after '?', secret values replaced by "***"; "" for none
  std::vector<Field> queryFields;  // the query split into fields, secret values masked
  std::vector<Field> form;         // form-encoded body fields in the order sent, secret values masked
  std::vector<Field> headers;      // every header as received (sorted by name: the server sorts them), masked
  std::string jsonBody;            // the body when it was sent as "application/json" (progress upload); else ""
  int status = 0;                  // the HTTP status answered
};

// The fields of `text` (see the top of this file).
std::vector<Field> ParseFields(std::string_view text);

// The value of the first field named `name`, or nullptr.
const std::string* FindField(const std::vector<Field>& fields, std::string_view name);

// True for field names whose values are never kept or printed: "password", "otp", "code", "token", "fcm_token".
bool IsSecretField(std::string_view name);

// The value of a header as it may be kept: "secret-key", "access-key" and "Cookie" give "***"; "Authorization"
// gives "Bearer ***" when a token follows the word "Bearer", the value unchanged when nothing follows it (so tests
// can see that an empty token went out), and "***" for any other scheme. Names compare case-insensitively.
std::string MaskedHeaderValue(std::string_view name, std::string_view value);

// `fields` with every secret value replaced by "***".
std::vector<Field> MaskedFields(std::vector<Field> fields);

// `query` rebuilt from its parts with secret values replaced by "***" (other parts kept byte for byte).
std::string MaskedQuery(std::string_view query);

// `text` with every byte below 0x20 and 0x7f replaced by '?', for printing texts that came from outside.
std::string Printable(std::string_view text);

}  // namespace standin
