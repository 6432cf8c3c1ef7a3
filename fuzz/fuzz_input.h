#pragma once
// What every fuzz program shares (fuzz_input.cpp is built into each): the input as text, the start, a failed check.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Every program quiets the engine log before its first input (a run would log millions of lines), then calls
// SetUp: a program that needs a world, a folder or the like defines it; the default does nothing.
void SetUp();

// Stops the run with the fault's text when an invariant of the reader does not hold (libFuzzer keeps the input).
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
