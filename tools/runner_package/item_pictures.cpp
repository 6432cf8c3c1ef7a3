// The runners' items as pictures and voices through the shared name table (tools/art/picture_names.h): letters
// and numerals as text pictures, shapes as the shape pictures; each item's name clip says the letter's name, the
// number or the shape's name.
#include "tools/art/picture_names.h"
#include "tools/runner_package/runner_packages.h"

#include <array>

namespace runner_package {

namespace {

// The letters term in order: alef, be, pe, ... ye.
char32_t LetterCode(std::size_t i) {
  static const std::u32string letters = art::PersianAlphabet();
  static_assert(kLetters == 32);
  return letters.at(i);
}

// The shapes term in order (the shape games' level order): picture name and Persian name.
struct Shape {
  const char* picture;
  const char* name;
};
constexpr std::array<Shape, kShapes> kShapeItems = {{{"square", "مربع"},
                                                     {"rectangle", "مستطیل"},
                                                     {"triangle", "مثلث"},
                                                     {"circle", "دایره"},
                                                     {"rhombus", "لوزی"},
                                                     {"pentagon", "پنج‌ضلعی"},
                                                     {"hexagon", "شش‌ضلعی"},
                                                     {"star", "ستاره"},
                                                     {"heart", "قلب"},
                                                     {"semicircle", "نیم‌دایره"}}};

// The number of item i of the numbers term: 1 .. 25, as the number games count.
int NumberOf(int i) { return i + 1; }

std::u32string PersianDigits(int number) {
  std::u32string text;
  for (char digit : std::to_string(number)) text += static_cast<char32_t>(U'۰' + (digit - '0'));
  return text;
}

}  // namespace

// Letters and numerals in the rimmed ink and the shapes' rimmed pictures: both runners colour their items, and the
// dark rim a tint leaves dark sets them off from the pale scenery while a finger carries them across it.
std::string ItemPictureFile(const ItemKind& kind, int i) {
  const auto at = static_cast<std::size_t>(i);
  switch (kind.stem[0]) {
    case 'l':
      return art::TextPictureFile(std::u32string(1, LetterCode(at)), "fill", art::TextInk::Rimmed);
    case 'n':
      return art::TextPictureFile(PersianDigits(NumberOf(i)), "fill", art::TextInk::Rimmed);
    default:
      return art::PictureFile(std::string(kShapeItems.at(at).picture) + "-rimmed");
  }
}

std::string ItemVoiceFile(const ItemKind& kind, int i) {
  const auto at = static_cast<std::size_t>(i);
  switch (kind.stem[0]) {
    case 'l':
      return art::VoiceFile(art::LetterVoiceKey(LetterCode(at)));
    case 'n':
      return art::VoiceFile(art::NumberVoiceKey(NumberOf(i)));
    default:
      return art::VoiceFile(art::VoiceKey(kShapeItems.at(at).name));
  }
}

}  // namespace runner_package
