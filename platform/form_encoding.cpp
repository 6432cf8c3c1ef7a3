/*
 * Builds a form post body by percent-encoding both halves of each field, so the only bare '&' and
 * '=' in the result are the separators.
 */
#include "platform/form_encoding.h"

#include <cstddef>

namespace platform {

namespace {

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (char c : text) {
    // Without the cast, a byte above 0x7F could be negative where char is signed, and the shift
    // would index before the table. 0xC3 gives "%C3".
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(kHexDigits[byte >> 4]);
      encoded.push_back(kHexDigits[byte & 0x0F]);
    }
  }
  return encoded;
}

std::string FormEncode(const std::vector<FormField>& fields) {
  std::string body;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FormField& field = fields[i];
    // The separator goes before each field but the first, so none trails.
    if (i > 0) body.push_back('&');
    body += PercentEncode(field.name);
    body.push_back('=');
    body += PercentEncode(field.value);
  }
  return body;
}

}  // namespace platform
