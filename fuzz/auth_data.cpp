// The answer envelope of every account request (`NetworkConnection::AuthData`) and the records built on it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/server_answer.h"
#include "net/auth_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<platform::Json> answer = fuzz::ServerAnswer(data, size);
  if (!answer) return 0;
  const NetworkConnection::AuthData record(*answer);
  if (record.data != *answer) fuzz::Fail("the record does not keep the answer as given");
  (void)NetworkConnection::LoginData(*answer);
  (void)NetworkConnection::FCMData(*answer);
  (void)EventDataLevelPlayedData(*answer);
  return 0;
}
