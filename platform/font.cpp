#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {
namespace {

// The process's fontconfig configuration, FreeType library and font cache; every use holds `mutex`.
struct FontSystem {
  std::mutex mutex;
  FcConfig* config = nullptr;
  FT_Library library = nullptr;
  std::map<std::string, FontRef, std::less<>> fonts;

  FontSystem() {
    config = FcInitLoadConfigAndFonts();
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
};

// Releases fontconfig's configuration at exit (fontconfig keeps parts of it where leak checkers cannot see
// them). Fonts made before keep working: their fallback lists hold their own references; a lookup after it finds
// no font.
struct ConfigRelease {
  FontSystem* system;
  ~ConfigRelease() {
    std::lock_guard lock(system->mutex);
    if (system->config != nullptr) FcConfigDestroy(system->config);
    system->config = nullptr;
  }
};

// Made once and never destroyed: components may hold fonts until the very end of the process, and their faces
// must not outlive the FreeType library.
FontSystem& System() {
  static FontSystem* system = new FontSystem;
  static ConfigRelease release{system};
  return *system;
}

// For text shaped as given: ligature, contextual and joining features stay off, each code point is drawn as
// itself (presentation forms carry their own joining).
constexpr std::array<const char*, 12> kFeaturesOff = {"-liga", "-clig", "-dlig", "-rlig", "-calt", "-init",
                                                      "-medi", "-fina", "-isol", "-med2", "-fin2", "-fin3"};

// U+06F4, U+06F6 and U+06F7, whose Urdu forms differ from the Persian ones.
bool IsPersianDigitWithUrduForm(char32_t c) { return c == U'\u06F4' || c == U'\u06F6' || c == U'\u06F7'; }

bool IsMark(char32_t c) {
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

}  // namespace

struct Face {
  std::string file;
  int index = 0;
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  float unitsPerEm = 1.0f;

  ~Face() {
    if (hb != nullptr) hb_font_destroy(hb);  // drops the hb face's own reference to the FT face
    if (ft != nullptr) FT_Done_Face(ft);
  }
};

struct Font::Impl {
  std::string requested;
  std::string family;
  FontMetrics metrics;
  bool available = false;          // the family's face was loaded (set once, before the font is shared)
  FcFontSet* fallbacks = nullptr;  // fontconfig's sorted list for the request
  mutable std::mutex mutex;        // guards faces and faceOf
  mutable std::vector<std::unique_ptr<Face>> faces;
  mutable std::unordered_map<char32_t, int> faceOf;
  std::vector<hb_feature_t> features;

  ~Impl() {
    faces.clear();
    if (fallbacks != nullptr) FcFontSetDestroy(fallbacks);
  }

  // Called with System().mutex held.
  static std::unique_ptr<Face> Load(FT_Library library, const std::string& file, int index) {
    auto face = std::make_unique<Face>();
    face->file = file;
    face->index = index;
    if (library == nullptr || FT_New_Face(library, file.c_str(), index, &face->ft) != 0) return nullptr;
    if (face->ft->units_per_EM == 0) return nullptr;
    face->unitsPerEm = static_cast<float>(face->ft->units_per_EM);
    hb_face_t* hbFace = hb_ft_face_create_referenced(face->ft);
    face->hb = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_font_set_scale(face->hb, face->ft->units_per_EM, face->ft->units_per_EM);
    return face;
  }

  // The face that draws `c`: the family's when it maps it, else the first fallback that does (loaded on first
  // need), else the family's (its missing glyph). -1 when there is no face at all. Called with `mutex` held.
  int FaceFor(char32_t c) const {
    if (faces.empty()) return -1;
    if (FT_Get_Char_Index(faces[0]->ft, c) != 0) return 0;
    if (auto found = faceOf.find(c); found != faceOf.end()) return found->second;
    int chosen = 0;
    if (fallbacks != nullptr) {
      FontSystem& system = System();
      std::lock_guard systemLock(system.mutex);
      for (int i = 0; i < fallbacks->nfont && chosen == 0; ++i) {
        FcPattern* pattern = fallbacks->fonts[i];
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch ||
            FcCharSetHasChar(charset, c) == FcFalse || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
          continue;
        FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
        const std::string path = reinterpret_cast<const char*>(file);
        for (std::size_t f = 0; f < faces.size() && chosen == 0; ++f)
          if (faces[f]->file == path && faces[f]->index == index) chosen = static_cast<int>(f);
        if (chosen != 0) break;
        if (auto face = Load(system.library, path, index); face != nullptr && FT_Get_Char_Index(face->ft, c) != 0) {
          faces.push_back(std::move(face));
          chosen = static_cast<int>(faces.size()) - 1;
        }
      }
    }
    faceOf.emplace(c, chosen);
    return chosen;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

const std::string& Font::requestedFamily() const { return impl_->requested; }
const std::string& Font::family() const { return impl_->family; }
bool Font::available() const { return impl_->available; }
const FontMetrics& Font::metrics() const { return impl_->metrics; }

bool Font::HasGlyph(char32_t codePoint) const {
  std::lock_guard lock(impl_->mutex);
  const int face = impl_->FaceFor(codePoint);
  return face >= 0 && FT_Get_Char_Index(impl_->faces[static_cast<std::size_t>(face)]->ft, codePoint) != 0;
}

Font::FaceFile Font::FaceFileOf(int face) const {
  std::lock_guard lock(impl_->mutex);
  if (face < 0 || static_cast<std::size_t>(face) >= impl_->faces.size()) return {};
  const Face& found = *impl_->faces[static_cast<std::size_t>(face)];
  return {found.file, found.index};
}

FontRef Font::Find(std::string_view family) {
  FontSystem& system = System();
  std::lock_guard lock(system.mutex);
  if (auto found = system.fonts.find(family); found != system.fonts.end()) return found->second;

  auto impl = std::make_unique<Impl>();
  impl->requested = std::string(family);
  for (const char* text : kFeaturesOff) {
    hb_feature_t feature;
    if (hb_feature_from_string(text, -1, &feature) != 0) impl->features.push_back(feature);
  }
  if (system.config != nullptr) {
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(impl->requested.c_str()));
    const std::string fallbackFamily(kDefaultFontFamily);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fallbackFamily.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("fa"));
    FcConfigSubstitute(system.config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(system.config, pattern, &result); match != nullptr) {
      FcChar8* file = nullptr;
      FcChar8* name = nullptr;
      int index = 0;
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        if (auto face = Impl::Load(system.library, reinterpret_cast<const char*>(file), index)) {
          if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            impl->family = reinterpret_cast<const char*>(name);
          impl->faces.push_back(std::move(face));
        }
      }
      FcPatternDestroy(match);
    }
    impl->fallbacks = FcFontSort(system.config, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
  }
  impl->available = !impl->faces.empty();
  if (impl->available) {
    const FT_Face ft = impl->faces[0]->ft;
    const float em = impl->faces[0]->unitsPerEm;
    impl->metrics.ascender = static_cast<float>(ft->ascender) / em;
    impl->metrics.descender = static_cast<float>(-ft->descender) / em;
    impl->metrics.lineHeight = static_cast<float>(ft->height) / em;
    if (impl->metrics.lineHeight <= 0.0f) impl->metrics.lineHeight = impl->metrics.ascender + impl->metrics.descender;
  }
  FontRef font(new Font(std::move(impl)));
  system.fonts.emplace(std::string(family), font);
  return font;
}

void Font::Shape(std::u32string_view visual, std::vector<ShapedGlyph>& out) const {
  ShapeRun(visual, 0, static_cast<int>(visual.size()), false, false, out);
}

void Font::ShapeRun(std::u32string_view text, int offset, int length, bool rightToLeft, bool joined,
                    std::vector<ShapedGlyph>& out) const {
  const int size = static_cast<int>(text.size());
  offset = std::clamp(offset, 0, size);
  length = std::clamp(length, 0, size - offset);
  const int endOfRun = offset + length;
  std::lock_guard lock(impl_->mutex);
  if (!impl_->available) {
    for (int k = 0; k < length; ++k) {
      const int i = rightToLeft ? endOfRun - 1 - k : offset + k;
      ShapedGlyph glyph;
      glyph.cluster = i;
      glyph.advance = kFallbackAdvance;
      if (!u_isUWhiteSpace(static_cast<UChar32>(text[static_cast<std::size_t>(i)]))) {
        glyph.inkRight = kFallbackAdvance;
        glyph.inkBottom = -impl_->metrics.descender;
        glyph.inkTop = impl_->metrics.ascender;
      }
      out.push_back(glyph);
    }
    return;
  }
  // Tabs are shaped as spaces; the layout widens them. The whole text goes into the buffer as context, so
  // letters join across the run's ends and across a change of face.
  thread_local std::u32string shapedText;
  shapedText.assign(text);
  for (char32_t& c : shapedText)
    if (c == U'\t') c = U' ';

  // Pieces of one face each, in reading order.
  thread_local std::vector<std::array<int, 3>> pieces;  // start, end, face
  pieces.clear();
  int start = offset;
  while (start < endOfRun) {
    const int face = impl_->FaceFor(shapedText[static_cast<std::size_t>(start)]);
    int end = start + 1;
    while (end < endOfRun) {
      const char32_t c = shapedText[static_cast<std::size_t>(end)];
      int next = impl_->FaceFor(c);
      // A mark stays with its base when the base's face has it.
      if (next != face && IsMark(c) && FT_Get_Char_Index(impl_->faces[static_cast<std::size_t>(face)]->ft, c) != 0)
        next = face;
      if (next != face) break;
      ++end;
    }
    pieces.push_back({start, end, face});
    start = end;
  }

  hb_buffer_t* buffer = hb_buffer_create();
  const hb_language_t persian = hb_language_from_string("fa", -1);
  thread_local std::vector<hb_feature_t> features;
  features.clear();
  if (!joined) features = impl_->features;
  // The Persian four, six and seven keep the font's own (Persian) glyphs: the Naskh font of the system swaps them
  // for its Urdu and Arabic forms in every language through 'locl', so a seven would be drawn as an L.
  for (int i = offset; i < endOfRun; ++i) {
    if (IsPersianDigitWithUrduForm(shapedText[static_cast<std::size_t>(i)])) {
      features.push_back({HB_TAG('l', 'o', 'c', 'l'), 0, static_cast<unsigned>(i), static_cast<unsigned>(i + 1)});
    }
  }
  const auto featureCount = static_cast<unsigned>(features.size());
  // Right to left, the last piece in reading order is drawn leftmost.
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const auto [pieceStart, pieceEnd, face] = pieces[rightToLeft ? pieces.size() - 1 - p : p];
    const Face& drawing = *impl_->faces[static_cast<std::size_t>(face)];
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(shapedText.data()), size,
                        static_cast<unsigned>(pieceStart), pieceEnd - pieceStart);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, persian);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(drawing.hb, buffer, features.data(), featureCount);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const float scale = 1.0f / drawing.unitsPerEm;
    for (unsigned i = 0; i < count; ++i) {
      ShapedGlyph glyph;
      glyph.glyphId = infos[i].codepoint;
      glyph.face = face;
      glyph.cluster = static_cast<int>(infos[i].cluster);
      glyph.advance = static_cast<float>(positions[i].x_advance) * scale;
      glyph.offsetX = static_cast<float>(positions[i].x_offset) * scale;
      glyph.offsetY = static_cast<float>(positions[i].y_offset) * scale;
      hb_glyph_extents_t extents{};
      if (hb_font_get_glyph_extents(drawing.hb, glyph.glyphId, &extents) != 0 && extents.width != 0 &&
          extents.height != 0) {
        glyph.inkLeft = static_cast<float>(extents.x_bearing) * scale;
        glyph.inkRight = static_cast<float>(extents.x_bearing + extents.width) * scale;
        glyph.inkTop = static_cast<float>(extents.y_bearing) * scale;
        glyph.inkBottom = static_cast<float>(extents.y_bearing + extents.height) * scale;
      }
      out.push_back(glyph);
    }
  }
  hb_buffer_destroy(buffer);
}

}  // namespace platform
