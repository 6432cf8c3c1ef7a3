/*
 * Maps the names, sentences, letters and numbers the generators use to picture and voice keys, and
 * keys to the relative file names a package writes. Fixed tables hold the pairs and are scanned
 * from the top. A lookup that finds nothing returns an empty string, which PictureFile and
 * VoiceFile pass on, so a caller can test one result at the end of the chain. TextPictureFile uses
 * no table: it spells its file name from the text itself.
 */
#include "tools/art/picture_names.h"


#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace art {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// The games' names -> picture keys (words have theirs in the word table).
constexpr Pair kWordPictures[] = {
    {"PaintFind", "game-paint-find"},
    {"WordBloob", "game-word-bubbles"},
    {"EndlessReaderLettersInSentences", "game-reader"},
    {"InfiniteRunner", "game-runner"},
    {"MemoryCart", "game-memory"},
    {"AlphabetParty", "game-party"},
    {"IndexTracing", "game-finger-tracing"},
    {"AlphabetPuzzle", "game-puzzle"},
    {"AlphabetTracing", "game-tracing"},
    {"Factory", "game-factory"},
    {"SpaceCleaner", "game-space"},
    {"AlphabetParty1", "game-party-2"},
    {"Daberna", "game-bingo"},
    {"FeedTheMonster", "game-feed-monster"},
    {"EndlessReaderPuzzle", "game-reader-puzzle"},
    {"PaintPuzzel", "game-paint-puzzle"},
    {"PaintPuzzle", "game-paint-puzzle"},
    {"EndlessNumber", "game-numbers"},
    {"TreeParty", "game-tree-party"},
    {"BalloonsShape", "game-balloons"},
    {"ShapePuzzle", "game-shape-puzzle"},
    {"ShapeTracing", "game-shape-tracing"},
};

// Persian sentences and shape names -> voice keys (words have theirs in the word table; letters and numbers have
// keys of their own, below).
constexpr Pair kVoices[] = {
    {"آفرین!", "praise-well-done"},
    {"عالی بود!", "praise-great"},
    {"خیلی خوب!", "praise-very-good"},
    {"تو موفق شدی!", "praise-you-did-it"},
    {"بسیار عالی!", "praise-excellent"},
    {"دوباره امتحان کن.", "try-again"},
    {"نزدیک بود! یک بار دیگر.", "try-again-nearly"},
    {"بیا بازی کنیم!", "lets-play"},
    {"یک بازی انتخاب کن.", "choose-a-game"},
    {"یک مرحله انتخاب کن.", "choose-a-level"},
    {"سلام!", "hello"},
    {"خداحافظ!", "goodbye"},
    {"گوش کن.", "listen"},
    {"جواب را لمس کن.", "tap-the-answer"},
    {"این مرحله هنوز قفل است.", "level-locked"},
    {"هدیه را باز کن.", "open-the-gift"},
    {"ببین داخلش چیست.", "what-is-inside"},
    {"مربع", "shape-square"},
    {"مستطیل", "shape-rectangle"},
    {"مثلث", "shape-triangle"},
    {"دایره", "shape-circle"},
    {"لوزی", "shape-rhombus"},
    {"پنج‌ضلعی", "shape-pentagon"},
    {"شش‌ضلعی", "shape-hexagon"},
    {"ستاره", "shape-star"},
    {"قلب", "shape-heart"},
    {"نیم‌دایره", "shape-semicircle"},
};

// One table gives the alphabet's order and both kinds of letter key, so moving a row changes
// PersianAlphabet. The names must stay distinct, as "he-jimi" and "he" are, or two letters would
// share a voice.
constexpr std::pair<char32_t, std::string_view> kLetters[] = {
    {U'ا', "alef"},
    {U'ب', "be"},
    {U'پ', "pe"},
    {U'ت', "te"},
    {U'ث', "se"},
    {U'ج', "jim"},
    {U'چ', "che"},
    {U'ح', "he-jimi"},
    {U'خ', "khe"},
    {U'د', "dal"},
    {U'ذ', "zal"},
    {U'ر', "re"},
    {U'ز', "ze"},
    {U'ژ', "zhe"},
    {U'س', "sin"},
    {U'ش', "shin"},
    {U'ص', "sad"},
    {U'ض', "zad"},
    {U'ط', "ta"},
    {U'ظ', "za"},
    {U'ع', "eyn"},
    {U'غ', "gheyn"},
    {U'ف', "fe"},
    {U'ق', "ghaf"},
    {U'ک', "kaf"},
    {U'گ', "gaf"},
    {U'ل', "lam"},
    {U'م', "mim"},
    {U'ن', "nun"},
    {U'و', "vav"},
    {U'ه', "he"},
    {U'ی', "ye"},
};

bool IsKey(std::string_view name) {
  // The empty test is needed because all_of is true for an empty range. One capital is enough to
  // fail: "Daberna" goes on to the table, "game-bingo" does not.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

template <std::size_t N>
std::string Find(const Pair (&table)[N], std::string_view name) {
  // The match is exact, byte for byte, so a sentence without its closing mark or a shape name
  // without its zero-width non-joiner is not found.
  for (const Pair& entry : table) {
    if (entry.first == name) return std::string(entry.second);
  }
  return "";
}

}  // namespace

std::string PictureKey(std::string_view name) {
  // A name shaped like a key is not looked up, so a misspelt key comes back unchanged.
  if (IsKey(name)) return std::string(name);
  return Find(kWordPictures, name);
}

std::string PictureFile(std::string_view name) {
  const std::string key = PictureKey(name);
  return key.empty() ? "" : "art/" + key + ".png";
}

std::string TextPictureFile(std::u32string_view text, std::string_view style, TextInk ink) {
  // Code points 0628 and 0627 in style "fill" and white ink give
  // "art/text-fill-white-0628_0627.png"; dark ink adds no word of its own.
  std::string file = "art/text-" + std::string(style) +
                     (ink == TextInk::White    ? "-white-"
                      : ink == TextInk::Rimmed ? "-rimmed-"
                      : ink == TextInk::Halo   ? "-halo-"
                      : ink == TextInk::Badge  ? "-badge-"
                                               : "-");
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Sixteen bytes hold the separator, up to eight hex digits and the terminator; %04X pads short
    // code points but does not cut long ones.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%s%04X", i == 0 ? "" : "_", static_cast<unsigned>(text[i]));
    file += hex;
  }
  return file + ".png";
}

std::u32string PersianAlphabet() {
  std::u32string letters;
  for (const auto& [code, name] : kLetters) letters += code;
  return letters;
}

std::string VoiceKey(std::string_view text) { return Find(kVoices, text); }

std::string LetterVoiceKey(char32_t letter) {
  // Alef madda has no row in the table, so it gets a sound key below but no name key here.
  for (const auto& [code, name] : kLetters) {
    if (code == letter) return "letter-" + std::string(name);
  }
  return "";
}

std::string LetterSoundVoiceKey(char32_t letter) {
  if (letter == U'\u0622') letter = U'ا';  // alef madda sounds as alef does
  for (const auto& [code, name] : kLetters) {
    if (code == letter) return "letter-sound-" + std::string(name);
  }
  return "";
}

std::string NumberVoiceKey(int number) {
  // Both ends count: 0 and 100 have keys, -1 and 101 give "".
  return number >= 0 && number <= 100 ? "number-" + std::to_string(number) : "";
}

std::string VoiceFile(std::string_view key) { return key.empty() ? "" : "voices/" + std::string(key) + ".wav"; }

// The views point at string literals, so they stay valid after the vector is gone. Keys can
// repeat: PaintPuzzel and PaintPuzzle share one.
NamedKeys WordPictures() { return NamedKeys(std::begin(kWordPictures), std::end(kWordPictures)); }

NamedKeys SpokenTexts() { return NamedKeys(std::begin(kVoices), std::end(kVoices)); }

}  // namespace art
