// The configuration answer (`AppConfig`): from the answer's text, and from the object the request routine parsed.
#include <cstddef>
#include <cstdint>

#include "app/app_config.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/server_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)AppConfig::FromText(fuzz::AsText(data, size));
  if (std::optional<platform::Json> answer = fuzz::ServerAnswer(data, size)) (void)AppConfig::FromJson(*answer);
  return 0;
}
