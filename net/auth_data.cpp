#include "net/auth_data.h"

#include <optional>

namespace NetworkConnection {
namespace {

// A string's characters, a number's decimal text, "" for null; nothing for every other kind.
void ReadEnvelopeText(platform::JsonView value, std::string& field) {
  if (value.IsBool()) return;
  if (std::optional<std::string> text = value.TryText()) field = std::move(*text);
}

}  // namespace

AuthData::AuthData(const platform::Json& answer) : data(answer) {
  platform::JsonView root(answer);
  if (!root.IsObject()) return;
  isSuccess = root["success"].AsBool(false);
  ReadEnvelopeText(root["data"]["token"], token);
  ReadEnvelopeText(root["message"], message);
  ReadEnvelopeText(root["error_code"], errorCode);
}

}  // namespace NetworkConnection
