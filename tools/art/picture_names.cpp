#include "tools/art/picture_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace art {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Persian words and the games' names -> picture keys.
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
    {"گربه", "cat"},
    {"سگ", "dog"},
    {"ماهی", "fish"},
    {"پرنده", "bird"},
    {"خرگوش", "rabbit"},
    {"شیر", "lion"},
    {"ببر", "tiger"},
    {"فیل", "elephant"},
    {"اسب", "horse"},
    {"گاو", "cow"},
    {"گوسفند", "sheep"},
    {"بز", "goat"},
    {"شتر", "camel"},
    {"مرغ", "chicken"},
    {"جوجه", "chick"},
    {"اردک", "duck"},
    {"قورباغه", "frog"},
    {"لاک‌پشت", "turtle"},
    {"پروانه", "butterfly"},
    {"زنبور", "bee"},
    {"مورچه", "ant"},
    {"خرچنگ", "crab"},
    {"موش", "mouse"},
    {"میمون", "monkey"},
    {"خرس", "bear"},
    {"روباه", "fox"},
    {"گرگ", "wolf"},
    {"زرافه", "giraffe"},
    {"گورخر", "zebra"},
    {"مار", "snake"},
    {"جغد", "owl"},
    {"پنگوئن", "penguin"},
    {"نهنگ", "whale"},
    {"دلفین", "dolphin"},
    {"هشت‌پا", "octopus"},
    {"حلزون", "snail"},
    {"کفشدوزک", "ladybug"},
    {"عنکبوت", "spider"},
    {"طوطی", "parrot"},
    {"طاووس", "peacock"},
    {"آهو", "deer"},
    {"خوک", "pig"},
    {"دایناسور", "dinosaur"},
    {"اژدها", "dragon"},
    {"مگس", "fly"},
    {"کرم", "worm"},
    {"سیب", "apple"},
    {"موز", "banana"},
    {"انگور", "grapes"},
    {"پرتقال", "orange"},
    {"هندوانه", "watermelon"},
    {"توت‌فرنگی", "strawberry"},
    {"گیلاس", "cherry"},
    {"گلابی", "pear"},
    {"هلو", "peach"},
    {"لیمو", "lemon"},
    {"آناناس", "pineapple"},
    {"هویج", "carrot"},
    {"گوجه", "tomato"},
    {"سیب‌زمینی", "potato"},
    {"ذرت", "corn"},
    {"خیار", "cucumber"},
    {"پیاز", "onion"},
    {"نان", "bread"},
    {"پنیر", "cheese"},
    {"تخم‌مرغ", "egg"},
    {"کیک", "cake"},
    {"شیرینی", "cookie"},
    {"آب‌نبات", "candy"},
    {"بستنی", "ice-cream"},
    {"پیتزا", "pizza"},
    {"برنج", "rice"},
    {"عسل", "honey"},
    {"چای", "tea"},
    {"ماشین", "car"},
    {"اتوبوس", "bus"},
    {"قطار", "train"},
    {"هواپیما", "airplane"},
    {"قایق", "boat"},
    {"کشتی", "ship"},
    {"دوچرخه", "bicycle"},
    {"موشک", "rocket"},
    {"کامیون", "truck"},
    {"بالگرد", "helicopter"},
    {"تراکتور", "tractor"},
    {"خورشید", "sun"},
    {"ماه", "moon"},
    {"ستاره", "star-gold"},
    {"ابر", "cloud"},
    {"باران", "cloud-rain"},
    {"برف", "snowflake"},
    {"رنگین‌کمان", "rainbow"},
    {"درخت", "tree"},
    {"گل", "flower"},
    {"کوه", "mountain"},
    {"آتش", "fire"},
    {"آب", "water-drop"},
    {"دریا", "wave"},
    {"خانه", "house"},
    {"کتاب", "book"},
    {"توپ", "ball"},
    {"مداد", "pencil"},
    {"ساعت", "clock"},
    {"کلید", "key"},
    {"در", "door"},
    {"صندلی", "chair"},
    {"تخت", "bed"},
    {"چراغ", "lamp"},
    {"چتر", "umbrella"},
    {"کلاه", "hat"},
    {"کفش", "shoe"},
    {"پیراهن", "shirt"},
    {"عینک", "glasses"},
    {"کیف", "bag"},
    {"قیچی", "scissors"},
    {"طبل", "drum"},
    {"زنگ", "bell"},
    {"بادبادک", "kite"},
    {"عروسک", "teddy-bear"},
    {"تلفن", "phone"},
    {"دست", "hand"},
    {"چشم", "eye"},
    {"گوش", "ear"},
    {"بینی", "nose"},
    {"دهان", "mouth"},
    {"زبان", "tongue"},
    {"دندان", "tooth"},
    {"پا", "foot"},
    {"مغز", "brain"},
    {"قلب", "heart-red"},
    {"پسر", "boy"},
    {"دختر", "girl"},
    {"مرد", "man"},
    {"زن", "woman"},
    {"نوزاد", "baby"},
    {"پدربزرگ", "grandfather"},
    {"مادربزرگ", "grandmother"},
    {"بادکنک", "balloon"},
    {"هدیه", "gift"},
    {"تاج", "crown"},
    {"دایره", "circle"},
    {"مربع", "square"},
    {"مثلث", "triangle"},
    {"مستطیل", "rectangle"},
    {"بیضی", "oval"},
    {"لوزی", "diamond"},
    {"پنج‌ضلعی", "pentagon"},
    {"شش‌ضلعی", "hexagon"},
    {"هشت‌ضلعی", "octagon"},
    {"هلال", "crescent"},
    {"ذوزنقه", "trapezoid"},
    {"نیم‌دایره", "semicircle"},
    {"متوازی‌الاضلاع", "parallelogram"},
};

// Persian sentences and words -> voice keys (letters and numbers have keys of their own, below).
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
    {"پنج ضلعی", "shape-pentagon"},
    {"شش ضلعی", "shape-hexagon"},
    {"ستاره", "shape-star"},
    {"قلب", "shape-heart"},
    {"نیم دایره", "shape-semicircle"},
    // The first-word cards' words.
    {"گربه", "word-cat"},
    {"سگ", "word-dog"},
    {"سیب", "word-apple"},
    {"توپ", "word-ball"},
    {"ماهی", "word-fish"},
    {"پرنده", "word-bird"},
    {"ماشین", "word-car"},
    {"خورشید", "word-sun"},
    {"درخت", "word-tree"},
    {"خانه", "word-house"},
    {"گل", "word-flower"},
    {"کتاب", "word-book"},
    // The reading games' words.
    {"آب", "word-water"},
    {"بابا", "word-dad"},
    {"پدر", "word-father"},
    {"ثروت", "word-wealth"},
    {"جوجه", "word-chick"},
    {"چای", "word-tea"},
    {"حلزون", "word-snail"},
    {"خرس", "word-bear"},
    {"دست", "word-hand"},
    {"ذرت", "word-corn"},
    {"روباه", "word-fox"},
    {"زنبور", "word-bee"},
    {"ژله", "word-jelly"},
    {"شیر", "word-lion"},
    {"صابون", "word-soap"},
    {"ضامن", "word-safety-pin"},
    {"طوطی", "word-parrot"},
    {"ظرف", "word-plate"},
    {"عروسک", "word-doll"},
    {"غذا", "word-food"},
    {"فیل", "word-elephant"},
    {"قایق", "word-boat"},
    {"لباس", "word-shirt"},
    {"ماه", "word-moon"},
    {"نان", "word-bread"},
    {"ورزش", "word-sport"},
    {"هلو", "word-peach"},
    {"یخ", "word-ice"},
};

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
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

template <std::size_t N>
std::string Find(const Pair (&table)[N], std::string_view name) {
  for (const Pair& entry : table) {
    if (entry.first == name) return std::string(entry.second);
  }
  return "";
}

}  // namespace

std::string PictureKey(std::string_view name) {
  if (IsKey(name)) return std::string(name);
  return Find(kWordPictures, name);
}

std::string PictureFile(std::string_view name) {
  const std::string key = PictureKey(name);
  return key.empty() ? "" : "art/" + key + ".png";
}

std::string TextPictureFile(std::u32string_view text, std::string_view style) {
  std::string file = "art/text-" + std::string(style) + "-";
  for (std::size_t i = 0; i < text.size(); ++i) {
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
  return number >= 0 && number <= 100 ? "number-" + std::to_string(number) : "";
}

std::string VoiceFile(std::string_view key) { return key.empty() ? "" : "voices/" + std::string(key) + ".wav"; }

NamedKeys WordPictures() { return NamedKeys(std::begin(kWordPictures), std::end(kWordPictures)); }

NamedKeys SpokenTexts() { return NamedKeys(std::begin(kVoices), std::end(kVoices)); }

}  // namespace art
