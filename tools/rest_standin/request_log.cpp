/*
 * Splits form and query texts into decoded fields and replaces secret values before a request is
 * logged. MaskedFields works on split fields and MaskedQuery on the raw text; both ask
 * IsSecretField, so a new secret name is added in one place. Headers follow their own rule in
 * MaskedHeaderValue. The functions keep no state and can run on several request threads at once.
 */
#include "tools/rest_standin/request_log.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

// Returns -1 for anything but a hex digit, which lets PercentDecode leave malformed sequences as
// they are.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the '%': "%41" becomes 4 * 16 + 1 = 65, the letter A, while "%4"
    // at the end of the text and "%zz" are copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The cast matters because std::tolower is undefined for negative values, which a plain char
  // above 0x7f can be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Calls `part(text)` for each non-empty '&'-separated part of `text`.
template <typename PartFn>
void ForEachPart(std::string_view text, PartFn part) {
  std::size_t start = 0;
  // After the last part, start is one past the size, which ends the loop. For "a&&b" the parts are
  // [0,1), the skipped empty [2,2) and [3,4); then start is 5.
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) part(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

// Splitting comes before decoding, so an encoded separator stays inside its value: "a=1%262" gives
// one field with the value "1&2".
std::vector<Field> ParseFields(std::string_view text) {
  std::vector<Field> fields;
  ForEachPart(text, [&fields](std::string_view part) {
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
      fields.push_back({PercentDecode(part), ""});
    } else {
      fields.push_back({PercentDecode(part.substr(0, equals)), PercentDecode(part.substr(equals + 1))});
    }
  });
  return fields;
}

// The pointer leads into the vector and is valid only as long as the vector is not changed or
// destroyed.
const std::string* FindField(const std::vector<Field>& fields, std::string_view name) {
  for (const Field& field : fields) {
    if (field.name == name) return &field.value;
  }
  return nullptr;
}

bool IsSecretField(std::string_view name) {
  for (std::string_view secret : {"password", "otp", "code", "token", "fcm_token"}) {
    if (EqualsIgnoringCase(name, secret)) return true;
  }
  return false;
}

std::string MaskedHeaderValue(std::string_view name, std::string_view value) {
  if (EqualsIgnoringCase(name, "secret-key") || EqualsIgnoringCase(name, "access-key") ||
      EqualsIgnoringCase(name, "cookie")) {
    return "***";
  }
  if (EqualsIgnoringCase(name, "authorization")) {
    constexpr std::string_view kBearer = "Bearer";
    if (value.size() >= kBearer.size() && EqualsIgnoringCase(value.substr(0, kBearer.size()), kBearer)) {
      const std::string_view rest = value.substr(kBearer.size());
      const bool onlyBlanks = rest.find_first_not_of(" \t") == std::string_view::npos;
      return onlyBlanks ? std::string(value) : "Bearer ***";
    }
    return "***";
  }
  return std::string(value);
}

std::vector<Field> MaskedFields(std::vector<Field> fields) {
  for (Field& field : fields) {
    if (IsSecretField(field.name)) field.value = "***";
  }
  return fields;
}

// Does not use ForEachPart, because that drops empty parts and this text must keep them. The name
// is decoded for the comparison only: "%6Ftp=12" counts as "otp" and comes out as "%6Ftp=***".
std::string MaskedQuery(std::string_view query) {
  std::string out;
  std::size_t start = 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view part = query.substr(start, end - start);
    const std::size_t equals = part.find('=');
    if (equals != std::string_view::npos && IsSecretField(PercentDecode(part.substr(0, equals)))) {
      out.append(part.substr(0, equals + 1)).append("***");
    } else {
      out.append(part);
    }
    // A '&' is put back only where one was found, so a trailing one survives and none is added.
    if (end < query.size()) out.push_back('&');
    start = end + 1;
  }
  return out;
}

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  return out;
}

}  // namespace standin
