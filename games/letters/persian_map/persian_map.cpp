#include "games/letters/persian_map/persian_map.h"

#include <unordered_map>

#include "engine/ui/utf8.h"

namespace {

struct Row {
  std::u32string key;
  std::array<char32_t, 4> forms;
};

// Each form is the presentation form (Forms-A / -B) whose compatibility decomposition is the key, in the slot its
// tag names; letters joining only backwards repeat isolated and final in the initial and medial slots.
const Row kRows[] = {
    {U"\u0622", {0xFE81, 0xFE81, 0xFE82, 0xFE82}},  // alef with madda above
    {U"\u0627", {0xFE8D, 0xFE8D, 0xFE8E, 0xFE8E}},  // alef
    {U"\u0623", {0xFE83, 0xFE83, 0xFE84, 0xFE84}},  // alef with hamza above
    {U"\u0625", {0xFE87, 0xFE87, 0xFE88, 0xFE88}},  // alef with hamza below
    {U"\u0628", {0xFE8F, 0xFE91, 0xFE92, 0xFE90}},  // beh
    {U"\u067E", {0xFB56, 0xFB58, 0xFB59, 0xFB57}},  // peh
    {U"\u062A", {0xFE95, 0xFE97, 0xFE98, 0xFE96}},  // teh
    {U"\u062B", {0xFE99, 0xFE9B, 0xFE9C, 0xFE9A}},  // theh
    {U"\u062C", {0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E}},  // jeem
    {U"\u0686", {0xFB7A, 0xFB7C, 0xFB7D, 0xFB7B}},  // tcheh
    {U"\u062D", {0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2}},  // hah
    {U"\u062E", {0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6}},  // khah
    {U"\u062F", {0xFEA9, 0xFEA9, 0xFEAA, 0xFEAA}},  // dal
    {U"\u0630", {0xFEAB, 0xFEAB, 0xFEAC, 0xFEAC}},  // thal
    {U"\u0631", {0xFEAD, 0xFEAD, 0xFEAE, 0xFEAE}},  // reh
    {U"\u0632", {0xFEAF, 0xFEAF, 0xFEB0, 0xFEB0}},  // zain
    {U"\u0698", {0xFB8A, 0xFB8A, 0xFB8B, 0xFB8B}},  // jeh
    {U"\u0633", {0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2}},  // seen
    {U"\u0634", {0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6}},  // sheen
    {U"\u0635", {0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA}},  // sad
    {U"\u0636", {0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE}},  // dad
    {U"\u0637", {0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2}},  // tah
    {U"\u0638", {0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6}},  // zah
    {U"\u0639", {0xFEC9, 0xFECB, 0xFECC, 0xFECA}},  // ain
    {U"\u063A", {0xFECD, 0xFECF, 0xFED0, 0xFECE}},  // ghain
    {U"\u0641", {0xFED1, 0xFED3, 0xFED4, 0xFED2}},  // feh
    {U"\u0642", {0xFED5, 0xFED7, 0xFED8, 0xFED6}},  // qaf
    {U"\u06A9", {0xFB8E, 0xFB90, 0xFB91, 0xFB8F}},  // keheh
    {U"\u0643", {0xFED9, 0xFEDB, 0xFEDC, 0xFEDA}},  // kaf
    {U"\u06AF", {0xFB92, 0xFB94, 0xFB95, 0xFB93}},  // gaf
    {U"\u0644", {0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE}},  // lam
    {U"\u0645", {0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2}},  // meem
    {U"\u0646", {0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6}},  // noon
    {U"\u0648", {0xFEED, 0xFEED, 0xFEEE, 0xFEEE}},  // waw
    {U"\u0624", {0xFE85, 0xFE85, 0xFE86, 0xFE86}},  // waw with hamza above
    {U"\u0647", {0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA}},  // heh
    {U"\u0629", {0xFE93, 0xFE93, 0xFE94, 0xFE94}},  // teh marbuta
    {U"\u06CC", {0xFBFC, 0xFBFE, 0xFBFF, 0xFBFD}},  // farsi yeh
    {U"\u064A", {0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2}},  // yeh
    {U"\u0626", {0xFE89, 0xFE8B, 0xFE8C, 0xFE8A}},  // yeh with hamza above
    {U"\u0640", {0x0640, 0x0640, 0x0640, 0x0640}},  // tatweel
    {U"\u0644\u0622", {0xFEF5, 0xFEF5, 0xFEF6, 0xFEF6}},  // lam + alef with madda above
    {U"\u0644\u0627", {0xFEFB, 0xFEFB, 0xFEFC, 0xFEFC}},  // lam + alef
    {U"\u0644\u0623", {0xFEF7, 0xFEF7, 0xFEF8, 0xFEF8}},  // lam + alef with hamza above
    {U"\u0644\u0625", {0xFEF9, 0xFEF9, 0xFEFA, 0xFEFA}},  // lam + alef with hamza below
};

std::string Utf8(std::u32string_view codePoints) {
  std::string out;
  for (char32_t c : codePoints) engine::utf8::Append(out, c);
  return out;
}

struct Tables {
  std::vector<PersianMap::Entry> entries;
  std::unordered_map<char32_t, std::string> keyOfForm;

  Tables() {
    for (const Row& row : kRows) {
      PersianMap::Forms forms;
      std::string key = Utf8(row.key);
      for (std::size_t slot = 0; slot < row.forms.size(); ++slot) {
        forms[slot] = Utf8(std::u32string_view(&row.forms[slot], 1));
        keyOfForm.emplace(row.forms[slot], key);
      }
      entries.emplace_back(std::move(key), std::move(forms));
    }
  }
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

const std::vector<PersianMap::Entry>& PersianMap::map() { return TheTables().entries; }

const std::string* PersianMap::KeyOfForm(char32_t form) {
  const auto& keys = TheTables().keyOfForm;
  auto found = keys.find(form);
  return found == keys.end() ? nullptr : &found->second;
}

std::string PersianMap::GetIsolatedCharecterFromStr(std::string_view word) {
  // Replacing every form in one pass gives what replacing each form's occurrences when first met gives, since no
  // form stands under two keys and no key holds a form.
  std::string result;
  result.reserve(word.size());
  std::size_t offset = 0;
  while (offset < word.size()) {
    const std::size_t start = offset;
    const char32_t c = engine::utf8::Next(word, offset);
    if (const std::string* key = KeyOfForm(c)) {
      result += *key;
    } else {
      result.append(word.substr(start, offset - start));  // kept byte for byte, ill-formed bytes included
    }
  }
  return result;
}
