#include "tools/letters_package/reader_words.h"

namespace letters_package {

const std::array<ReaderWord, kWordCount>& ReaderWords() {
  static const std::array<ReaderWord, kWordCount> words{{
      {"آب", {"خنک", "است"}},      {"بابا", {"مهربان", "است"}}, {"پدر", {"خسته", "است"}},
      {"توپ", {"گرد", "است"}},      {"ثروت", {"زیاد", "است"}},   {"جوجه", {"زرد", "است"}},
      {"چای", {"داغ", "است"}},      {"حلزون", {"آرام", "است"}},  {"خرس", {"بزرگ", "است"}},
      {"دست", {"تمیز", "است"}},     {"ذرت", {"شیرین", "است"}},   {"روباه", {"زرنگ", "است"}},
      {"زنبور", {"زرد", "است"}},    {"ژله", {"سرد", "است"}},     {"سیب", {"سرخ", "است"}},
      {"شیر", {"سفید", "است"}},     {"صابون", {"خوشبو", "است"}}, {"ضامن", {"محکم", "است"}},
      {"طوطی", {"سبز", "است"}},     {"ظرف", {"تمیز", "است"}},    {"عروسک", {"زیبا", "است"}},
      {"غذا", {"گرم", "است"}},      {"فیل", {"بزرگ", "است"}},    {"قایق", {"کوچک", "است"}},
      {"کتاب", {"نو", "است"}},      {"گربه", {"ناز", "است"}},    {"لباس", {"قشنگ", "است"}},
      {"ماه", {"روشن", "است"}},     {"نان", {"تازه", "است"}},    {"ورزش", {"خوب", "است"}},
      {"هلو", {"شیرین", "است"}},    {"یخ", {"سرد", "است"}},
  }};
  return words;
}

const std::array<LetterWords, kWordCount>& MoreLetterWords() {
  static const std::array<LetterWords, kWordCount> words{{
      {"آناناس", "آهو"},    {"ببر", "بادکنک"},   {"پرنده", "پروانه"}, {"تخت", "تلفن"},
      {"ثانیه", "ثمر"},     {"جغد", "جوراب"},    {"چتر", "چراغ"},     {"حشره", "حلقه"},
      {"خرگوش", "خورشید"},  {"درخت", "دندان"},   {"ذره‌بین", "ذوزنقه"}, {"ربات", "رنگین‌کمان"},
      {"زرافه", "زنگ"},     {"ژاکت", "ژیمناستیک"}, {"سگ", "ستاره"},    {"شتر", "شمع"},
      {"صندلی", "صدف"},     {"ضماد", "ضبط"},     {"طاووس", "طبل"},    {"ظهر", "ظرفشویی"},
      {"عینک", "عسل"},      {"غنچه", "غروب"},    {"فندق", "فانوس"},   {"قطار", "قلب"},
      {"کفش", "کلید"},      {"گل", "گاو"},       {"لیمو", "لاک‌پشت"}, {"موز", "ماهی"},
      {"نهنگ", "نوزاد"},    {"ویولن", "ورق"},    {"هواپیما", "هویج"}, {"یوزپلنگ", "یویو"},
  }};
  return words;
}

std::vector<std::string> LettersOf(const std::string& word) {
  std::vector<std::string> letters;
  for (std::size_t i = 0; i < word.size();) {
    const unsigned char lead = static_cast<unsigned char>(word[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    letters.push_back(word.substr(i, length));
    i += length;
  }
  return letters;
}

char32_t FirstCodePoint(const std::string& text) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  if (text.empty()) return 0;
  if (b[0] < 0x80) return b[0];
  if (b[0] < 0xE0 && text.size() >= 2) return static_cast<char32_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
  if (text.size() >= 3) return static_cast<char32_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
  return 0;
}

}  // namespace letters_package
