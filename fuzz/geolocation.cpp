// The IP-geolocation answer (`UserConnectionData`), read from any text.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "levels/user_connection_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Data::User::UserConnectionData answer(fuzz::AsText(data, size));
  if (!answer.data.is_object()) fuzz::Fail("the answer's data is not an object");
  return 0;
}
