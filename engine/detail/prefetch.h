#pragma once
// Internal: ask for the cache line at an address ahead of its use. GCC drops __builtin_prefetch in some inlined
// loops (its dead-code pass sees no use of the result), so on x86 the instruction is written out; elsewhere the
// builtin stands. The address need not be valid: a prefetch never faults.

namespace engine::detail {

inline void PrefetchLine(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
  __builtin_prefetch(address);
#endif
}

}  // namespace engine::detail
