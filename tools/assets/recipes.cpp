#include "tools/assets/recipes.h"

#include <fstream>
#include <string_view>
#include <stdexcept>
#include <vector>

#include "tools/art/word_table.h"
#include "tools/assets/text_picture.h"

namespace assets {

namespace {

nlohmann::json ReadTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nlohmann::json::object();
  nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (!table.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
  return table;
}

void AppendUtf8(std::string& out, unsigned long c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// "<left>-<top>-<right>-<bottom>", per mille of a picture, as fractions; null when it is no such rectangle.
nlohmann::json MilleRectangle(const std::string& text) {
  std::vector<int> edges;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('-', from), text.size());
    const std::string digits = text.substr(from, end - from);
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return {};
    edges.push_back(std::stoi(digits));
    from = end + 1;
  }
  if (edges.size() != 4 || edges[0] >= edges[2] || edges[1] >= edges[3] || edges[2] > 1000 || edges[3] > 1000) return {};
  nlohmann::json rectangle = nlohmann::json::array();
  for (int edge : edges) rectangle.push_back(edge / 1000.0);
  return rectangle;
}

}  // namespace

// The halo ink's rim outside the glyph, as a share of the picture's longer side: some 7 px round a part of a
// letter drawn 280 px high, so a few pixels of it show even where the picture is drawn at half its size.
constexpr double kHaloWidth = 0.025;
// The badge ink's rim: the broadest band a rim takes, so a symbol drawn some 100 px high keeps a white band round
// its dark ink wide enough to read the shape by on a deep blue back (the level list's played cards).
constexpr double kBadgeWidth = 0.1;
// The hollow ink's dark rim, narrower than the halo's white one: a shape still to fill, and an outline round it,
// lie wholly under the halo part put on them.
constexpr double kHollowWidth = 0.02;

std::optional<nlohmann::json> TextKeyRecipe(const std::string& key) {
  if (key.rfind("text-", 0) != 0) return std::nullopt;
  const std::size_t dash = key.find('-', 5);
  if (dash == std::string::npos) return std::nullopt;
  const std::string style = key.substr(5, dash - 5);
  TextStyle parsed;
  if (!ParseTextStyle(style, &parsed)) return std::nullopt;
  // An optional ink after the style: "white" draws the text white with a grey rim round the filled styles' ink (the
  // outline's line has none), so a tint colours it; "rimmed" draws it white in a wide dark slate rim that a tint
  // leaves dark; "halo" draws it in the dark ink inside a broad white rim, so it reads on a light ground and on a
  // dark one alike; "badge" draws it so inside the broadest white rim, for a symbol on a white or a deep blue back
  // (the halo's thin rim is lost on that blue); "hollow" the other way round, white inside a broad dark slate rim, so
  // a shape still to fill reads as empty on either ground; "bare" draws it white with no rim at all, the ink alone,
  // so a tinted fill laid on an outline covers the line's inner half and no more.
  const bool white = key.compare(dash + 1, 6, "white-") == 0;
  const bool rimmed = key.compare(dash + 1, 7, "rimmed-") == 0;
  const bool halo = key.compare(dash + 1, 5, "halo-") == 0;
  const bool badge = key.compare(dash + 1, 6, "badge-") == 0;
  const bool bare = key.compare(dash + 1, 5, "bare-") == 0;
  const bool hollow = key.compare(dash + 1, 7, "hollow-") == 0;
  std::string codes = key.substr(dash + 1 + (white || badge ? 6 : rimmed || hollow ? 7 : halo || bare ? 5 : 0));
  // An optional "-crop-<left>-<top>-<right>-<bottom>" at the end makes the picture only that rectangle of the whole
  // one (per mille of its width and height, from the top-left corner): drawn as the whole, framed by the rectangle.
  nlohmann::json crop;
  if (const std::size_t at = codes.find("-crop-"); at != std::string::npos) {
    crop = MilleRectangle(codes.substr(at + 6));
    if (crop.is_null()) return std::nullopt;
    codes.resize(at);
  }
  // An optional "-cut-<left>-<top>-<right>-<bottom>" keeps only that rectangle of the picture (per mille of its
  // width and height, from the top-left corner).
  nlohmann::json cut;
  if (const std::size_t at = codes.find("-cut-"); at != std::string::npos) {
    cut = MilleRectangle(codes.substr(at + 5));
    if (cut.is_null()) return std::nullopt;
    codes.resize(at);
  }
  std::string text;
  std::size_t at = 0;
  while (at <= codes.size()) {
    const std::size_t end = std::min(codes.find('_', at), codes.size());
    const std::string hex = codes.substr(at, end - at);
    if (hex.empty() || hex.size() > 6 || hex.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
      return std::nullopt;
    }
    const unsigned long code = std::stoul(hex, nullptr, 16);
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    AppendUtf8(text, code);
    at = end + 1;
  }
  nlohmann::json recipe{{"text", text}, {"style", style}};
  if (white) {
    recipe["color"] = "#FFFFFF";
    if (parsed != TextStyle::Outline) recipe["rim"] = "#9E9E9E";
  } else if (rimmed) {
    recipe["color"] = "#FFFFFF", recipe["rim"] = "#263238", recipe["rimWeight"] = 2;
  } else if (halo || badge) {
    recipe["rim"] = "#FFFFFF", recipe["rimWidth"] = halo ? kHaloWidth : kBadgeWidth;
  } else if (hollow) {
    recipe["color"] = "#FFFFFF", recipe["rim"] = "#263238", recipe["rimWidth"] = kHollowWidth;
  } else if (bare) {
    recipe["color"] = "#FFFFFF";
  }
  if (!cut.is_null()) recipe["cut"] = cut;
  if (!crop.is_null()) recipe["crop"] = crop;
  return recipe;
}

Recipes::Recipes(const std::filesystem::path& artFolder)
    : artFolder_(artFolder),
      pictures_(ReadTable(artFolder / "pictures.json")),
      voices_(ReadTable(artFolder / "voices.json")) {
  // The words' voices come from the word table alone, and each word's picture must have a recipe.
  const std::filesystem::path wordFile = artFolder / "words.json";
  if (!std::filesystem::exists(wordFile)) return;
  const art::WordTable words = art::ReadWordTable(wordFile);
  auto add = [&](const art::Word& word) {
    const std::string key = art::WordVoiceKey(word);
    if (voices_.contains(key)) {
      throw std::runtime_error((artFolder / "voices.json").string() + ": \"" + key + "\" is the voice of \"" +
                               word.text + "\" in words.json: say it there only");
    }
    if (!word.picture.empty() && !pictures_.contains(word.picture)) {
      throw std::runtime_error(wordFile.string() + ": \"" + word.text + "\" names the picture \"" + word.picture +
                               "\", which pictures.json lacks");
    }
    voices_[key] = {{"say", word.say}};
  };
  for (const art::LetterWords& letter : words.letters) {
    for (const art::Word& word : letter.words) add(word);
  }
  for (const art::Word& word : words.sentenceWords) add(word);
}

std::optional<nlohmann::json> Recipes::Picture(const std::string& key) const {
  if (auto it = pictures_.find(key); it != pictures_.end()) return *it;
  if (auto outlined = OutlinedKeyRecipe(pictures_, key)) return outlined;
  return TextKeyRecipe(key);
}

std::optional<nlohmann::json> OutlinedKeyRecipe(const nlohmann::json& table, const std::string& key) {
  static constexpr std::string_view kSuffix = "-outlined";
  if (key.size() <= kSuffix.size() || key.compare(key.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    return std::nullopt;
  }
  const auto it = table.find(key.substr(0, key.size() - kSuffix.size()));
  if (it == table.end() || !it->is_object() || it->contains("silhouette") || it->contains("layers") ||
      !(it->contains("emoji") || it->contains("svg"))) {
    return std::nullopt;
  }
  nlohmann::json recipe = *it;
  if (!recipe.contains("rim")) recipe["rim"] = kOutlineColour;
  return recipe;
}

std::optional<nlohmann::json> Recipes::Voice(const std::string& key) const {
  if (auto it = voices_.find(key); it != voices_.end()) return *it;
  return std::nullopt;
}

}  // namespace assets
