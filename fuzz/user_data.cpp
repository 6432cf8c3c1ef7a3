// The user check's answer: `UserData` as the REST client makes it of the answer ("data"."user"), its children
// (`Player`) and their courses, and the child selection on it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/server_answer.h"
#include "levels/user_data.h"
#include "net/rest_fulll_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<platform::Json> answer = fuzz::ServerAnswer(data, size);
  if (!answer) return 0;
  Data::User::UserData user = NetworkConnection::RestFulllClass::UserFromCheckAnswer(*answer);
  // The answer itself as a user, and as a child, too: any object may stand where a user is expected.
  Data::User::UserData direct{platform::JsonView(*answer)};
  direct.AddPlayer(platform::JsonView(*answer)["players"][0]);
  for (int index : {-1, 0, 1, direct.playerCount, static_cast<int>(direct.players.size())}) {
    direct.SelectedPlayer(index);
    if (const Data::User::Player* player = direct.SelectedPlayerRecord()) {
      if (player->courses.empty()) fuzz::Fail("a child without a course");
    }
  }
  for (const Data::User::Player& player : user.players) {
    if (player.courses.empty()) fuzz::Fail("a child without a course");
  }
  return 0;
}
