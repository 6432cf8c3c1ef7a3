#pragma once
// A server answer as the request routine reads it (net/rest_call.cpp): the body bytes as UTF-8 text, parsed as one
// JSON object; nothing when either step refuses it.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/http_types.h"
#include "platform/json.h"

namespace fuzz {

inline std::optional<platform::Json> ServerAnswer(const uint8_t* data, size_t size) {
  platform::HttpResponse response;
  response.status = 200;
  response.body.assign(reinterpret_cast<const char*>(data), size);
  std::optional<std::string> text = response.BodyText();
  if (!text) return std::nullopt;
  return platform::ParseJsonObject(*text);
}

}  // namespace fuzz
