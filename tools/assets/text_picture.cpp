#include "tools/assets/text_picture.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <limits>
#include <map>
#include <vector>

#include "platform/font.h"
#include "platform/rtl_text.h"
#include "platform/text_runs.h"

namespace assets {

namespace {

constexpr int kDesignPixels = 256;  // the size glyph outlines are read at (pixels per em)
constexpr char32_t kKeshide = 0x0640;

// One closed contour of a glyph, in design pixels, y up.
struct Contour {
  struct Segment {
    bool cubic = false;  // else a line to `to`
    double c1x = 0, c1y = 0, c2x = 0, c2y = 0, toX = 0, toY = 0;
  };
  double startX = 0, startY = 0;
  std::vector<Segment> segments;
  double left = std::numeric_limits<double>::max(), bottom = left, right = -left, top = -left;
  double signedArea = 0;  // of the control polygon; its sign is the contour's direction
  bool dot = false;       // a dot, a keshide or another small mark apart from the body
  void Extend(double x, double y) {
    left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
  }
  double BoxArea() const { return (right - left) * (top - bottom); }
};

struct Decomposer {
  std::vector<Contour>* contours;
  double originX, originY;
  double lastX = 0, lastY = 0;
  double X(const FT_Vector* v) const { return originX + v->x / 64.0; }
  double Y(const FT_Vector* v) const { return originY + v->y / 64.0; }
  void Point(double x, double y) {
    Contour& c = contours->back();
    c.signedArea += lastX * y - x * lastY;
    c.Extend(x, y);
    lastX = x, lastY = y;
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  d->contours->emplace_back();
  d->contours->back().startX = d->X(to), d->contours->back().startY = d->Y(to);
  d->lastX = d->X(to), d->lastY = d->Y(to);
  d->contours->back().Extend(d->lastX, d->lastY);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  Contour::Segment s;
  s.toX = d->X(to), s.toY = d->Y(to);
  d->contours->back().segments.push_back(s);
  d->Point(s.toX, s.toY);
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  Contour::Segment s{true, d->X(c1), d->Y(c1), d->X(c2), d->Y(c2), d->X(to), d->Y(to)};
  d->contours->back().segments.push_back(s);
  d->contours->back().Extend(s.c1x, s.c1y);
  d->contours->back().Extend(s.c2x, s.c2y);
  d->Point(s.toX, s.toY);
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  // A quadratic curve as the cubic that traces it.
  const double x0 = d->lastX, y0 = d->lastY, cx = d->X(control), cy = d->Y(control), x3 = d->X(to), y3 = d->Y(to);
  Contour::Segment s{true, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x3 + 2.0 / 3.0 * (cx - x3),
                     y3 + 2.0 / 3.0 * (cy - y3), x3, y3};
  d->contours->back().segments.push_back(s);
  d->contours->back().Extend(cx, cy);
  d->Point(x3, y3);
  return 0;
}

// A contour whose box is under this on both sides is a dot whatever the body's size (the dot of the small Zal is
// more than an eighth of its body's box); the letters' strokes take the same size for a dot.
constexpr double kDotSize = 0.14 * kDesignPixels;

// Marks the small outer contours of one glyph (dots; a hamza or madda counts too) and every contour of a keshide.
void MarkDots(std::vector<Contour>& contours, std::size_t first, bool keshide) {
  if (first >= contours.size()) return;
  std::size_t largest = first;
  for (std::size_t i = first; i < contours.size(); ++i) {
    if (contours[i].BoxArea() > contours[largest].BoxArea()) largest = i;
  }
  const bool outerSign = contours[largest].signedArea > 0;
  const double bodyArea = contours[largest].BoxArea();
  for (std::size_t i = first; i < contours.size(); ++i) {
    Contour& c = contours[i];
    const bool small = c.BoxArea() < 0.12 * bodyArea || (c.right - c.left < kDotSize && c.top - c.bottom < kDotSize);
    c.dot = keshide || (i != largest && (c.signedArea > 0) == outerSign && small);
  }
}

void AddPath(cairo_t* cr, const Contour& c, const Fit& fit, double inkLeft, double inkTop) {
  const auto x = [&](double v) { return fit.offsetX + (v - inkLeft) * fit.scale; };
  const auto y = [&](double v) { return fit.offsetY + (inkTop - v) * fit.scale; };
  cairo_move_to(cr, x(c.startX), y(c.startY));
  for (const Contour::Segment& s : c.segments) {
    if (s.cubic) {
      cairo_curve_to(cr, x(s.c1x), y(s.c1y), x(s.c2x), y(s.c2y), x(s.toX), y(s.toY));
    } else {
      cairo_line_to(cr, x(s.toX), y(s.toY));
    }
  }
  cairo_close_path(cr);
}

// The glyph contours of `text` laid out as the app lays out its text (platform/text_runs.h: bidi runs shaped in their
// own direction), in design pixels, y up, the first line's pen starting at (0, 0).
std::vector<Contour> TextContours(FT_Library library, const platform::Font& font, const std::string& text) {
  // The faces the shaped glyphs come from (the family's own, or a fallback), opened on first need.
  std::map<int, FT_Face> faces;
  const auto faceOf = [&](int index) -> FT_Face {
    if (auto found = faces.find(index); found != faces.end()) return found->second;
    const platform::Font::FaceFile file = font.FaceFileOf(index);
    FT_Face face = nullptr;
    if (file.file.empty() || FT_New_Face(library, file.file.c_str(), file.index, &face) != 0) face = nullptr;
    if (face != nullptr) FT_Set_Pixel_Sizes(face, 0, kDesignPixels);
    faces.emplace(index, face);
    return face;
  };
  const platform::RtlLayout layout = platform::LayOutRtlText(text, platform::TextDirection::kRightToLeft);
  std::vector<platform::ShapedGlyph> glyphs;
  std::vector<Contour> contours;
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  for (std::size_t l = 0; l < layout.lines.size(); ++l) {
    glyphs.clear();
    platform::ShapeLine(layout, layout.lines[l], font, glyphs);
    const double baseline = -static_cast<double>(l) * font.metrics().lineHeight * kDesignPixels;
    double penX = 0;
    for (const platform::ShapedGlyph& glyph : glyphs) {
      FT_Face face = faceOf(glyph.face);
      if (face != nullptr && FT_Load_Glyph(face, glyph.glyphId, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
          face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        Decomposer d{&contours, penX + glyph.offsetX * kDesignPixels, baseline + glyph.offsetY * kDesignPixels};
        const std::size_t first = contours.size();
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &d);
        const bool keshide = layout.characters[static_cast<std::size_t>(glyph.cluster)].codePoint == kKeshide;
        MarkDots(contours, first, keshide);
      }
      penX += glyph.advance * kDesignPixels;
    }
  }
  for (const auto& [index, face] : faces)
    if (face != nullptr) FT_Done_Face(face);
  return contours;
}

struct InkBox {
  double left = std::numeric_limits<double>::max(), bottom = left, right = -left, top = -left;
  explicit InkBox(const std::vector<Contour>& contours) {
    for (const Contour& c : contours) {
      left = std::min(left, c.left), right = std::max(right, c.right);
      bottom = std::min(bottom, c.bottom), top = std::max(top, c.top);
    }
  }
};

}  // namespace

bool ParseTextStyle(const std::string& name, TextStyle* style) {
  if (name == "fill") *style = TextStyle::Fill;
  else if (name == "outline") *style = TextStyle::Outline;
  else if (name == "body") *style = TextStyle::Body;
  else if (name == "dots") *style = TextStyle::Dots;
  else return false;
  return true;
}

bool DrawText(const std::string& family, const std::string& text, TextStyle style, Rgba colour, const TextRim& textRim,
              Picture& picture, std::string* error, const std::string& frameText) {
  const Rgba rim = textRim.colour;
  const platform::FontRef font = platform::Font::Find(family);
  if (!font->available()) {
    *error = "no font for the family " + family;
    return false;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "cannot start FreeType";
    return false;
  }
  const std::vector<Contour> contours = TextContours(library, *font, text);
  const std::vector<Contour> frameContours =
      frameText.empty() ? std::vector<Contour>{} : TextContours(library, *font, frameText);
  FT_Done_FreeType(library);

  if (contours.empty()) return true;  // nothing to draw: a space
  // Framed by its own ink; with a frame text, in height by the span of both inks: texts of one frame text drawn
  // into boxes of one height share one scale and one baseline.
  const InkBox ink(contours);
  const InkBox frame(frameContours.empty() ? contours : frameContours);
  const double top = std::max(ink.top, frame.top), bottom = std::min(ink.bottom, frame.bottom), left = ink.left;
  // The outline's line and the margin round the ink come from the shorter side, so every ink of one text is
  // framed alike; a broad rim comes from the longer side, so a thin letter's is not a hair, and where it runs past
  // the margin the picture's edge cuts it.
  const double shorter = std::min(picture.width(), picture.height());
  const double lineWidth = std::max(2.0, 0.035 * shorter);
  // The rim's line: stroked under the ink, so only its part outside the ink shows.
  const double rimLine = textRim.width > 0.0 ? 2.0 * textRim.width * std::max(picture.width(), picture.height())
                                             : std::max(2.0, 0.5 * lineWidth * textRim.weight);
  const Fit fit = FitBox(ink.right - left, top - bottom, picture.width(), picture.height(), lineWidth + 1.0);
  cairo_t* cr = picture.context();
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (const Contour& c : contours) {
    if ((style == TextStyle::Body && c.dot) || (style == TextStyle::Dots && !c.dot)) continue;
    AddPath(cr, c, fit, left, top);
  }
  if (style == TextStyle::Outline) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a * 0.25);
    cairo_fill_preserve(cr);
    if (rim.a > 0.0) {
      // Half the rim's line on each side of the outline's line.
      cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, rim.a);
      cairo_set_line_width(cr, lineWidth + rimLine);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    if (rim.a > 0.0) {
      // Stroked first and covered by the fill, so only its outer half shows, round the whole ink: glyphs that
      // overlap where letters join show no line between them.
      cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, rim.a);
      cairo_set_line_width(cr, rimLine);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_fill(cr);
  }
  return true;
}

}  // namespace assets
