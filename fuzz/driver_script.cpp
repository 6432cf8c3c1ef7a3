// The driver's script parser on any text: a script either has commands or errors, never both.
#include <cstddef>
#include <cstdint>

#include "engine/driver/script.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::driver::Script script = engine::driver::ParseScript(fuzz::AsText(data, size), "fuzz.script");
  if (!script.ok() && !script.commands.empty()) fuzz::Fail("a script with errors has commands");
  for (const engine::driver::ScriptError& error : script.errors) (void)error.Describe();
  return 0;
}
