#pragma once
// PersianMap: the Persian and Arabic letters the app displays, each with its four presentation forms (isolated,
// initial, medial, final), and the one operation that turns shaped display text back into base letters.
//
// Right-to-left text on screen is held in presentation forms (platform/rtl_text.h shapes it), so a test of
// whether a displayed word starts with a base letter maps the word back first. Letters that join only to the
// letter before them repeat their isolated form in the initial slot and their final form in the medial slot;
// tatweel maps to itself. Every form stands under one key only, so the order keys are tried in never matters.
// Hamza, alef maksura and presentation forms of letters without a key are left as they are.
//
// Static members only; the table is built on first use and never changes. Safe from any thread.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PersianMap {
 public:
  PersianMap() = delete;

  using Forms = std::array<std::string, 4>;  // UTF-8, one character each: isolated, initial, medial, final
  using Entry = std::pair<std::string, Forms>;

  // The table in its fixed order: 45 keys (a base letter, or lam followed by an alef variant for the four
  // lam-alef ligatures).
  static const std::vector<Entry>& map();
  // The reverse mapping: the key a presentation form stands for, or nullptr when the table has no such form.
  static const std::string* KeyOfForm(char32_t form);

  // The word with every form the table holds replaced by its key (a lam-alef ligature becomes two characters, so
  // the result can be longer); every other character is kept in place. Order is never changed: nothing is
  // reordered, shaped, joined or stripped. "" gives "".
  static std::string GetIsolatedCharecterFromStr(std::string_view word);
};
