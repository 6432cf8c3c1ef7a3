/*
 * Supplies a weak SetUp that a program's own definition replaces at link time, and ends failed
 * runs through abort.
 */
#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

__attribute__((weak)) void SetUp() {}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Debug::SetStderrEnabled(false);
  fuzz::SetUp();
  return 0;
}
