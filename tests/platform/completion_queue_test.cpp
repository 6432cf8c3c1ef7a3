/*
 * Checks in what order, and in which pump, a queue runs completions that are immediate, delayed,
 * or posted by another completion.
 */
#include "platform/completion_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CompletionQueue, RunsDueCompletionsInOrderAndDefersWhatTheyPost) {
  platform::CompletionQueue queue;
  std::string trace;
  queue.Post([&] { trace += "a"; });
  // The delay of 1 skips the first pump. In the second, "c" runs before "d" because it was posted
  // earlier.
  queue.Post([&] { trace += "c"; }, 1);
  queue.Post([&] {
    trace += "b";
    queue.Post([&] { trace += "d"; });
  });

  queue.Pump();
  EXPECT_EQ(trace, "ab");
  queue.Pump();
  EXPECT_EQ(trace, "abcd");
  EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
