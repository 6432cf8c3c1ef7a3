#pragma once
// Decimal numbers written in the Persian digits U+06F0..U+06F9, as a Persian reader (and a child learning them)
// reads numbers.

#include <string>

namespace platform {

// `value`'s decimal text in the Persian digits ("۱۲" for 12, a leading '-' kept).
std::string PersianDigits(long long value);

}  // namespace platform
