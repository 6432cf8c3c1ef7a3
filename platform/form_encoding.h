#pragma once
// The body of an "application/x-www-form-urlencoded" form post.
//
// Fields are joined as name=value with '&', in the order given. Each name and value is taken as UTF-8 bytes and
// percent-encoded byte by byte: the RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~) stay as they are, every
// other byte becomes %XX with upper-case hex digits. A space is therefore sent as %20 (never '+'), and '+', '&' and
// '=' as %2B, %26 and %3D, so every form decoder gives back exactly the text that was encoded. Bytes are not
// checked for valid UTF-8; they are encoded as they are.

#include <string>
#include <string_view>
#include <vector>

#include "platform/http_types.h"

namespace platform {

// `text` percent-encoded as above.
std::string PercentEncode(std::string_view text);

// "name1=value1&name2=value2...", both parts percent-encoded; empty for no fields.
std::string FormEncode(const std::vector<FormField>& fields);

}  // namespace platform
