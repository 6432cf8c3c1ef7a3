#include "engine/assets/name_hash.h"

#include <zlib.h>

#include <algorithm>

namespace engine {

namespace {
uLong Extend(uLong crc, std::string_view bytes) {
  // zlib takes a 32-bit length; names are far shorter, but feed long text in pieces all the same.
  while (!bytes.empty()) {
    const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
    bytes.remove_prefix(piece);
  }
  return crc;
}
}  // namespace

std::int32_t NameHash(std::string_view name) { return NameHash({}, name); }

std::int32_t NameHash(std::string_view prefix, std::string_view name) {
  const uLong crc = Extend(Extend(crc32(0L, Z_NULL, 0), prefix), name);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

}  // namespace engine
