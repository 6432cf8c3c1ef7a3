#pragma once
// The name hash of animator states (Animator::StringToHash): the CRC-32 (zlib's, the IEEE polynomial) of the
// name's UTF-8 bytes, read as a signed 32-bit number. Stable across runs, builds and machines, so a hash a game
// keeps in a constant or a package names the same state everywhere. The empty name hashes to 0.

#include <cstdint>
#include <string_view>

namespace engine {

std::int32_t NameHash(std::string_view name);
// The hash of prefix followed by name, without building the joined string ("Base Layer." + state name).
std::int32_t NameHash(std::string_view prefix, std::string_view name);

}  // namespace engine
