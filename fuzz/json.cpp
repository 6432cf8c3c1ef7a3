// The JSON parser and the never-throwing views over any text: parse, walk every value through the views, print
// and parse again (the printed text must read back as the same tree).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/json.h"

namespace {

void Walk(platform::JsonView view, int depth) {
  (void)view.AsText("");
  (void)view.TryInt();
  (void)view.TryInt64();
  (void)view.TryBoolLenient();
  (void)view.TryText();
  (void)view.TryDouble();
  (void)view.TryBool();
  (void)view["data"]["token"].AsText("");
  (void)view[0][1];
  if (depth > 300) return;
  if (view.IsObject()) {
    for (const platform::JsonMember& member : view.Members()) Walk(member.View(), depth + 1);
  } else if (view.IsArray()) {
    for (size_t i = 0; i < view.Size(); ++i) Walk(view[i], depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<platform::Json> value = platform::ParseJson(fuzz::AsText(data, size));
  (void)platform::ParseJsonObject(fuzz::AsText(data, size));
  (void)platform::ParseJsonArray(fuzz::AsText(data, size), 8);
  if (!value) return 0;
  Walk(platform::JsonView(*value), 0);
  const std::string printed = platform::DumpJson(*value);
  std::optional<platform::Json> again = platform::ParseJson(printed);
  if (!again) fuzz::Fail("printed JSON does not parse");
  if (platform::DumpJson(*again) != printed) fuzz::Fail("printed JSON does not read back the same");
  return 0;
}
