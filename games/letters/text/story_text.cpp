/*
 * Works on ICU's UTF-16 strings and hands results back as UTF-8, while splitting on blanks stays
 * on the bytes. Positions inside count 16-bit units; trimming and the prefix test step with
 * moveIndex32, so neither cuts a surrogate pair. The prefix test shares one collator built on
 * first use; the other functions keep no state.
 */
#include "games/letters/text/story_text.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace letters {

std::vector<std::string> SplitOnBlanks(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    // A byte search is enough: no multi-byte UTF-8 sequence contains the byte 0x20.
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, blank - start));
    // When the text ends in a blank, start equals the size, find gives npos and an empty last part
    // is added: n blanks give n + 1 parts.
    start = blank + 1;
  }
}

std::string TrimWhiteSpace(std::string_view text) {
  const icu::UnicodeString units =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  int32_t begin = 0;
  int32_t end = units.length();
  while (begin < end && u_isUWhiteSpace(units.char32At(begin))) begin = units.moveIndex32(begin, 1);
  // Text that is all white space leaves begin at the end already, so this loop is skipped and the
  // result is empty.
  while (end > begin) {
    const int32_t last = units.moveIndex32(end, -1);
    if (!u_isUWhiteSpace(units.char32At(last))) break;
    end = last;
  }
  std::string out;
  units.tempSubStringBetween(begin, end).toUTF8String(out);
  return out;
}

int Utf16Length(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))).length();
}

std::vector<std::string> SplitIntoUtf16Units(std::string_view text) {
  const icu::UnicodeString units =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::vector<std::string> letters;
  letters.reserve(static_cast<std::size_t>(units.length()));
  for (int32_t i = 0; i < units.length(); ++i) {
    std::string unit;
    units.tempSubString(i, 1).toUTF8String(unit);
    letters.push_back(std::move(unit));
  }
  return letters;
}

namespace {

// The static is built once, even with several threads calling, and stays null if ICU cannot make
// the collator.
const icu::Collator* PersianCollator() {
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale("fa"), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return collator.get();
}

}  // namespace

bool StartsWithUnderCulture(std::string_view text, std::string_view prefix) {
  const icu::UnicodeString whole =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  const icu::UnicodeString start =
      icu::UnicodeString::fromUTF8(icu::StringPiece(prefix.data(), static_cast<int32_t>(prefix.size())));
  const icu::Collator* collator = PersianCollator();
  if (collator == nullptr) return whole.startsWith(start);  // no collation data: code unit by code unit
  // The prefix matches when some leading run of whole characters collates equal to it.
  for (int32_t end = 0;; end = whole.moveIndex32(end, 1)) {
    // A fresh status for each run: ICU calls do nothing useful once handed a failed one.
    UErrorCode status = U_ZERO_ERROR;
    if (collator->compare(whole.tempSubStringBetween(0, end), start, status) == UCOL_EQUAL && U_SUCCESS(status)) {
      return true;
    }
    // Tested after the comparison, so the whole text gets its turn too. For "abc" and "ab" the
    // runs tried are "", "a" and "ab".
    if (end >= whole.length()) return false;
  }
}

}  // namespace letters
