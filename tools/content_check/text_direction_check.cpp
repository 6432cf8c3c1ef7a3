/*
 * Finds Arabic-script text stored in the wrong form for the way it will be drawn. Strings become
 * code points first, either decoded from UTF-8 or parsed from the hex numbers in a picture's file
 * name, and Holds then looks for one character of the unwanted kind. Text components are searched
 * for plain letters, whereas text pictures are searched for presentation forms, since the asset
 * step does the shaping for those. Each public function covers one source: an object's components,
 * a document's sprite assets, or the picture table.
 */
#include "tools/content_check/text_direction_check.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace content_check {

namespace {

// Code points of UTF-8 text; an ill-formed byte stands for itself (it is no Arabic letter either way).
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes the character takes; a stray continuation byte (0x80 to
    // 0xBF) falls to the last case and counts as one.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is taken byte by byte, which keeps the reads below
    // inside the string.
    if (length == 1 || i + length > text.size()) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte, then adds six from each following byte. For D8 A8
    // the lead leaves 0x18, shifted to 0x600, and A8 adds 0x28, giving U+0628.
    char32_t code = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

// An Arabic-script letter as stored in reading order (not a presentation form, digit, mark or tatweel).
bool IsArabicLetter(char32_t c) {
  return (c >= 0x0620 && c <= 0x064A && c != 0x0640) || (c >= 0x066E && c <= 0x066F) || (c >= 0x0671 && c <= 0x06D3) ||
         c == 0x06D5 || (c >= 0x06EE && c <= 0x06EF) || (c >= 0x06FA && c <= 0x06FC) || c == 0x06FF ||
         (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08C9);
}

// The second range ends at U+FEFC, so U+FEFF, the byte order mark, does not count as a form.
bool IsPresentationForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); }

bool Holds(const std::u32string& text, bool (*test)(char32_t)) {
  for (char32_t c : text) {
    if (test(c)) return true;
  }
  return false;
}

std::string QuotedText(const std::string& text) { return "'" + text + "'"; }

const char* const kTextPictureFault =
    " is a text picture in presentation forms: the asset step shapes the letters as given in reading order, so these "
    "forms are drawn as they stand and in reversed order; name the letters (U+200D around one for a joined form)";

// The text of a picture file named by the text grammar ("art/text-fill-0628_200D.png", with an optional ink
// "white" and an optional "-cut-..."); empty when the name is not of that form.
std::u32string TextOfPictureName(const std::string& image) {
  std::string key = image.substr(image.rfind('/') == std::string::npos ? 0 : image.rfind('/') + 1);
  // The length test comes first because size() - 4 would wrap round on a shorter name. Prefix and
  // suffix cannot overlap, so a name that passes has at least the nine characters taken off below.
  if (key.size() < 4 || key.compare(key.size() - 4, 4, ".png") != 0 || key.compare(0, 5, "text-") != 0) return {};
  key = key.substr(5, key.size() - 9);
  // The cut part has to go before the search for the last dash, which would otherwise land inside
  // it.
  const std::size_t cut = key.find("-cut-");
  if (cut != std::string::npos) key.resize(cut);
  const std::size_t dash = key.rfind('-');
  if (dash == std::string::npos) return {};
  std::u32string text;
  // What stands between "text-" and the last dash is style and ink and is ignored:
  // "fill-0628_200D" leaves "0628_200D", which becomes U+0628 and U+200D.
  const std::string points = key.substr(dash + 1);
  for (std::size_t i = 0; i < points.size();) {
    std::size_t end = points.find('_', i);
    if (end == std::string::npos) end = points.size();
    try {
      // stoul throws when a piece does not start as a hex number or is too large; the whole name
      // is then taken as not following the grammar.
      text.push_back(static_cast<char32_t>(std::stoul(points.substr(i, end - i), nullptr, 16)));
    } catch (const std::exception&) {
      return {};
    }
    i = end + 1;
  }
  return text;
}

void CheckComponent(const nlohmann::json& component, const std::string& path, const TextFault& fault) {
  if (!component.is_object()) return;
  const std::string type = component.value("type", "");
  if (type != "Text" && type != "TextMesh") return;
  const auto fields = component.find("fields");
  if (fields == component.end() || !fields->is_object()) return;
  const auto text = fields->find("text");
  if (text == fields->end() || !text->is_string() || !Holds(DecodeUtf8(text->get<std::string>()), IsArabicLetter)) return;
  const std::string at = path + ".fields.text";
  // This case returns before rightToLeft is looked at, so setting that field on a TextMesh does
  // not silence the fault.
  if (type == "TextMesh") {
    fault(at, "a TextMesh draws its text as given: " + QuotedText(text->get<std::string>()) +
                  " holds Arabic-script letters in reading order, drawn unjoined and left to right; give its display "
                  "form (platform::ShapeAndReorder)");
    return;
  }
  const auto rightToLeft = fields->find("rightToLeft");
  // A missing or non-boolean rightToLeft counts as off.
  if (rightToLeft == fields->end() || !rightToLeft->is_boolean() || !rightToLeft->get<bool>()) {
    fault(at, "a Text draws " + QuotedText(text->get<std::string>()) +
                  " unjoined and left to right: its Arabic-script letters need rightToLeft on");
  }
}

}  // namespace

void CheckTextDirection(const TreeObject& object, const TextFault& fault) {
  const nlohmann::json& components = Components(object.object);
  for (std::size_t i = 0; i < components.size(); ++i) {
    CheckComponent(components[i], object.path + ".components[" + std::to_string(i) + "]", fault);
  }
}

void CheckTextPictureAssets(const nlohmann::json& document, const TextFault& fault) {
  if (!document.is_object() || !document.contains("assets") || !document["assets"].is_array()) return;
  const nlohmann::json& assets = document["assets"];
  for (std::size_t i = 0; i < assets.size(); ++i) {
    const nlohmann::json& asset = assets[i];
    if (asset.value("kind", "") != "sprite" || !asset.contains("image") || !asset["image"].is_string()) continue;
    const std::string image = asset["image"];
    if (Holds(TextOfPictureName(image), IsPresentationForm)) {
      fault("$.assets[" + std::to_string(i) + "].image", QuotedText(image) + kTextPictureFault);
    }
  }
}

void CheckPictureTableTextDirection(const std::filesystem::path& table, const TextFault& fault) {
  // The error_code form does not throw on a file system error, so a missing or unreachable table
  // ends the check quietly.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(table, ec)) return;
  const nlohmann::json pictures = ReadDocument(table.string());
  if (!pictures.is_object()) return;
  auto check = [&](const nlohmann::json& recipe, const std::string& path) {
    if (!recipe.is_object() || !recipe.contains("text") || !recipe["text"].is_string()) return;
    if (Holds(DecodeUtf8(recipe["text"].get<std::string>()), IsPresentationForm)) {
      fault(path + ".text", QuotedText(recipe["text"].get<std::string>()) + kTextPictureFault);
    }
  };
  for (auto it = pictures.begin(); it != pictures.end(); ++it) {
    const std::string path = "$['" + it.key() + "']";
    check(it.value(), path);
    if (!it.value().is_object() || !it.value().contains("layers") || !it.value()["layers"].is_array()) continue;
    const nlohmann::json& layers = it.value()["layers"];
    // A picture's own text and its layers' texts are checked alike, each at its own path; layers
    // nested inside a layer are not visited.
    for (std::size_t i = 0; i < layers.size(); ++i) check(layers[i], path + ".layers[" + std::to_string(i) + "]");
  }
}

}  // namespace content_check
