#include "engine/driver/screen_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/camera.h"
#include "engine/driver/clip_rule.h"
#include "engine/driver/numeral_rule.h"
#include "engine/driver/off_mark_rule.h"
#include "engine/driver/object_path.h"
#include "engine/driver/placing_rules.h"
#include "engine/driver/probe_hooks.h"
#include "engine/driver/probes.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider_pointer_events.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_field.h"
#include "engine/ui/loop_list_view.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/utf8.h"
#include "engine/world.h"

namespace engine::driver {

ScreenBox ScreenBox::ClippedTo(float w, float h) const {
  ScreenBox c{std::max(x0, 0.0f), std::max(y0, 0.0f), std::min(x1, w), std::min(y1, h)};
  if (c.x1 < c.x0) c.x1 = c.x0;
  if (c.y1 < c.y0) c.y1 = c.y0;
  return c;
}

namespace {

std::string Point(float x, float y) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(x), static_cast<double>(y));
  return buffer;
}

std::string BoxText(const ScreenBox& b) { return Point(b.x0, b.y0) + " to " + Point(b.x1, b.y1); }

// A rule broken and what was found; no text: the rule holds.
struct Fault {
  const char* rule = "";
  std::string text;
};

bool InFamily(const GameObject* shown, const GameObject& object) {
  return shown != nullptr && shown->transform().IsChildOf(object.transform());
}

bool IsUiElement(const GameObject& object) {
  return dynamic_cast<const RectTransform*>(&object.transform()) != nullptr &&
         object.GetComponentInParent<Canvas>() != nullptr;
}

// The last draw of the object and its active children (0: none drew).
std::uint32_t LastDrawOfFamily(const GameObject& object, const DrawnScreen& screen) {
  std::uint32_t last = 0;
  if (auto extent = screen.ExtentOf(object)) last = extent->lastDraw;
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (child.activeInHierarchy()) last = std::max(last, LastDrawOfFamily(child, screen));
  }
  return last;
}

int PixelIndex(float v, int size) { return std::clamp(static_cast<int>(std::floor(v)), 0, std::max(size - 1, 0)); }

// A drawn screen's colours and draws read straight from its rows when it keeps them (the checks read many pixels of
// every sample the watch takes), else one by one; 0 outside the screen, as DrawAt and ColourAt give.
class Pixels {
 public:
  explicit Pixels(const DrawnScreen& screen)
      : screen_(screen), rows_(screen.Rows()), width_(screen.width()), height_(screen.height()) {}
  std::uint32_t Draw(int x, int y) const {
    if (rows_.draws == nullptr) return screen_.DrawAt(x, y);
    return On(x, y) ? rows_.draws[Index(x, y)] & 0xFFFFFFu : 0;
  }
  std::uint32_t Colour(int x, int y) const {
    if (rows_.colours == nullptr) return screen_.ColourAt(x, y);
    return On(x, y) ? rows_.colours[Index(x, y)] & 0xFFFFFFu : 0;
  }

 private:
  bool On(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(rows_.pitch) + static_cast<std::size_t>(x);
  }
  const DrawnScreen& screen_;
  PixelRows rows_;
  int width_;
  int height_;
};

// What covers the object at the screen point, or nullptr (the rule in the header).
const GameObject* CoverAt(const GameObject& object, float x, float y, const DrawnScreen& screen) {
  const std::uint32_t draw = screen.DrawAt(PixelIndex(x, screen.width()), PixelIndex(y, screen.height()));
  const GameObject* shown = screen.ObjectOfDraw(draw);
  if (shown == nullptr || InFamily(shown, object) || screen.IsSparks(draw)) return nullptr;
  std::uint32_t last = LastDrawOfFamily(object, screen);
  for (const Transform* p = object.transform().parent(); last == 0 && p != nullptr; p = p->parent()) {
    if (auto extent = screen.ExtentOf(p->gameObject())) last = extent->lastDraw;
  }
  if (last == 0) return IsUiElement(*shown) ? shown : nullptr;
  return draw > last ? shown : nullptr;
}

std::optional<ScreenBox> WorldBoxOnScreen(const Bounds& bounds) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return std::nullopt;
  const Vector3 a = camera->WorldToScreenPoint(bounds.min());
  const Vector3 b = camera->WorldToScreenPoint(bounds.max());
  return ScreenBox{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<ScreenBox> ColliderBox(const GameObject& object) {
  if (auto bounds = hooks::ColliderBounds(object)) return WorldBoxOnScreen(*bounds);
  return std::nullopt;
}

std::string CoverText(const GameObject& cover, float x, float y) {
  return "covered at " + Point(x, y) + " by " + ObjectPathOf(cover);
}

// An sRGB channel 0..255 in linear light, from a table made once.
double Linear(std::uint32_t channel) {
  static const auto table = [] {
    std::array<double, 256> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
      const double c = static_cast<double>(i) / 255.0;
      t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return table[channel & 0xFF];
}

// The text's colour as drawn (alpha included), or nothing when the object has no text component.
std::optional<Color> TextColour(const GameObject& object) {
  if (const auto* text = object.GetComponent<Text>(); text != nullptr && text->isActiveAndEnabled()) {
    Color c = text->color();
    c.a *= CanvasGroup::GroupAlpha(*text);
    return c;
  }
  if (const auto* mesh = object.GetComponent<TextMesh>()) return mesh->color();
  return std::nullopt;
}

std::uint32_t Pack(double r, double g, double b) {
  auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// The luminance of the colour laid with its alpha over a background of mean colour `back` (0..1 channels).
double LuminanceOver(Color colour, const double back[3]) {
  const double a = std::clamp(static_cast<double>(colour.a), 0.0, 1.0);
  return RelativeLuminance(Pack(colour.r * a + back[0] * (1 - a), colour.g * a + back[1] * (1 - a),
                                colour.b * a + back[2] * (1 - a)));
}

// Whether the object's text is in the middle of a fade (its opacity, its colour's alpha times the canvas groups'
// above it, changed in the frame just drawn) and under kReadWhileFadingAlpha now: going away, or coming but not
// nearly there yet. A child is not meant to read it now; a text standing at any opacity is read.
bool MidFade(const GameObject& object) {
  float now = 1.0f, before = 1.0f;
  if (const auto* text = object.GetComponent<Text>(); text != nullptr && text->isActiveAndEnabled()) {
    now = text->color().a * CanvasGroup::GroupAlpha(*text);
    before = text->alphaAtFrameStart() * CanvasGroup::GroupAlphaAtFrameStart(*text);
  } else if (const auto* mesh = object.GetComponent<TextMesh>()) {
    now = mesh->color().a;
    before = mesh->alphaAtFrameStart();
  }
  return now != before && now < kReadWhileFadingAlpha;
}

// Whether the object is, or lies on, a control that cannot be used now (a resend button while its timer runs):
// such a caption is drawn faint on purpose.
bool OnInactiveControl(const GameObject& object) {
  const auto* control = object.GetComponentInParent<Selectable>();
  return control != nullptr && !control->IsInteractable();
}

// Whether some pixel of the object's glyphs' box on the screen shows one of its own draws: a text scrolled out of
// its list, wholly off the screen or wholly under a panel is not seen, so not read.
bool ShowsOnScreen(const GameObject& object, const DrawnScreen& screen) {
  const auto extent = screen.ExtentOf(object);
  if (!extent) return false;
  const ScreenBox on = extent->box.ClippedTo(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  if (on.width() <= 0.0f || on.height() <= 0.0f) return false;
  const Pixels pixels(screen);
  for (int y = PixelIndex(on.y0, screen.height()); y <= PixelIndex(on.y1, screen.height()); ++y) {
    for (int x = PixelIndex(on.x0, screen.width()); x <= PixelIndex(on.x1, screen.width()); ++x) {
      const std::uint32_t draw = pixels.Draw(x, y);
      if (draw >= extent->firstDraw && draw <= extent->lastDraw && screen.ObjectOfDraw(draw) == &object) return true;
    }
  }
  return false;
}

}  // namespace

double RelativeLuminance(std::uint32_t rgb) {
  return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) + 0.0722 * Linear(rgb & 0xFF);
}

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::string VisibleFault(const GameObject& object, const DrawnScreen& screen) {
  if (!object.activeInHierarchy()) return "it is inactive";
  std::optional<ScreenBox> box;
  if (auto extent = screen.ExtentOf(object)) box = extent->box;
  if (!box) box = ColliderBox(object);
  if (!box) return "it draws nothing (no sprite, image, text or line drawn at least half opaque) and has no collider";
  const float w = static_cast<float>(screen.width());
  const float h = static_cast<float>(screen.height());
  const ScreenBox on = box->ClippedTo(w, h);
  const float area = box->area();
  const bool enough = area > 0.0f ? on.area() >= 0.5f * area
                                  : on.x0 == box->x0 && on.x1 == box->x1 && on.y0 == box->y0 && on.y1 == box->y1;
  if (!enough) {
    char share[32];
    std::snprintf(share, sizeof share, "%.0f%%", area > 0.0f ? 100.0 * on.area() / area : 0.0);
    return "it lies at " + BoxText(*box) + ", " + share + " of it on the " + std::to_string(screen.width()) + "x" +
           std::to_string(screen.height()) + " screen";
  }
  const float cx = (on.x0 + on.x1) * 0.5f;
  const float cy = (on.y0 + on.y1) * 0.5f;
  if (const GameObject* cover = CoverAt(object, cx, cy, screen)) return "it is " + CoverText(*cover, cx, cy);
  return "";
}

std::string ReadableFault(const GameObject& object, const DrawnScreen& screen) {
  if (!object.activeInHierarchy()) return "it is inactive";
  const std::optional<Color> colour = TextColour(object);
  if (!colour) return "it has no enabled Text or TextMesh";
  const auto extent = screen.ExtentOf(object);
  if (!extent) return "no glyph of it is drawn (an empty text, or fainter than half opaque)";
  const ScreenBox box = extent->box;
  const int w = screen.width();
  const int h = screen.height();
  if (box.x0 < -0.5f || box.y0 < -0.5f || box.x1 > static_cast<float>(w) + 0.5f ||
      box.y1 > static_cast<float>(h) + 0.5f) {
    return "its glyphs lie at " + BoxText(box) + ", not all on the " + std::to_string(w) + "x" + std::to_string(h) +
           " screen";
  }
  const GameObject* cover = nullptr;
  long covered = 0, inked = 0, total = 0, background = 0;
  double sum[3] = {0, 0, 0};
  double luminance = 0;
  const int gx0 = PixelIndex(box.x0 - 2, w), gx1 = PixelIndex(box.x1 + 2, w);
  const int gy0 = PixelIndex(box.y0 - 2, h), gy1 = PixelIndex(box.y1 + 2, h);
  const Pixels pixels(screen);
  for (int y = gy0; y <= gy1; ++y) {
    for (int x = gx0; x <= gx1; ++x) {
      const std::uint32_t draw = pixels.Draw(x, y);
      const GameObject* shown = screen.ObjectOfDraw(draw);
      const bool inBox = static_cast<float>(x) + 0.5f > box.x0 && static_cast<float>(x) + 0.5f < box.x1 &&
                         static_cast<float>(y) + 0.5f > box.y0 && static_cast<float>(y) + 0.5f < box.y1;
      if (shown == &object) {
        ++inked;
        continue;
      }
      if (inBox) {
        ++total;
        if (draw > extent->lastDraw && !InFamily(shown, object) && !screen.IsSparks(draw)) {
          ++covered;
          if (cover == nullptr) cover = shown;
          continue;
        }
      }
      if (screen.IsSparks(draw)) continue;  // sparks pass over in a moment: the text is read against what they hide
      const std::uint32_t rgb = pixels.Colour(x, y);
      sum[0] += static_cast<double>((rgb >> 16) & 0xFF) / 255.0;
      sum[1] += static_cast<double>((rgb >> 8) & 0xFF) / 255.0;
      sum[2] += static_cast<double>(rgb & 0xFF) / 255.0;
      luminance += RelativeLuminance(rgb);
      ++background;
    }
  }
  if (cover != nullptr) {
    char share[32];
    std::snprintf(share, sizeof share, "%.0f%%", total > 0 ? 100.0 * static_cast<double>(covered) / total : 0.0);
    return "it is covered by " + ObjectPathOf(*cover) + " (" + share + " of its glyphs' box)";
  }
  if (inked == 0) return "none of its glyphs shows";
  if (extent->fontPixels > 0.0f && extent->fontPixels < kMinTextPixels) {
    char text[96];
    std::snprintf(text, sizeof text, "its letters are %.0f px tall (font size on the screen), under %.0f px",
                  static_cast<double>(extent->fontPixels), static_cast<double>(kMinTextPixels));
    return text;
  }
  if (background == 0) return "";  // nothing but its own glyphs around: no background to read it against
  const double back[3] = {sum[0] / background, sum[1] / background, sum[2] / background};
  const double ratio = ContrastRatio(LuminanceOver(*colour, back), luminance / background);
  if (ratio >= kMinTextContrast) return "";
  char text[96];
  std::snprintf(text, sizeof text, "its contrast with the pixels behind it is %.2f:1, under %.0f:1", ratio,
                kMinTextContrast);
  return text;
}

namespace {

bool IsControl(const Component& c) {
  const auto* s = dynamic_cast<const Selectable*>(&c);
  return s != nullptr && s->isActiveAndEnabled() && s->IsInteractable() &&
         (dynamic_cast<const Button*>(&c) != nullptr || dynamic_cast<const Toggle*>(&c) != nullptr ||
          dynamic_cast<const InputField*>(&c) != nullptr);
}

bool HasPointerHandler(const GameObject& o) {
  return ExecuteEvents::CanHandle<IPointerDownHandler>(&o) || ExecuteEvents::CanHandle<IPointerUpHandler>(&o) ||
         ExecuteEvents::CanHandle<IPointerClickHandler>(&o) || ExecuteEvents::CanHandle<IBeginDragHandler>(&o) ||
         ExecuteEvents::CanHandle<IDragHandler>(&o) || ExecuteEvents::CanHandle<IEndDragHandler>(&o);
}

bool IsTouchable(const GameObject& o) {
  bool collider = false;
  for (int i = 0; i < o.componentCount(); ++i) {
    const Component* c = o.GetComponentAtIndex(i);
    if (c == nullptr) continue;
    if (IsControl(*c)) return true;
    if (const auto* col = dynamic_cast<const Collider2D*>(c); col != nullptr && col->isActiveAndEnabled()) collider = true;
  }
  return collider && HasPointerHandler(o);
}

// Whether a tap at the point reaches the object; "" when it does, else what it reaches.
std::string TapReach(World& world, const GameObject& target, Vector2 point) {
  if (IsUiElement(target)) {
    auto* ui = world.FindService<UiPointerInput>();
    if (ui == nullptr) return "reaches nothing (no canvas has a GraphicRaycaster)";
    const RaycastResult hit = ui->Raycast(point);
    GameObject* shown = hit.gameObject.Get();
    if (shown == nullptr) return "reaches no UI element (its canvas has no enabled GraphicRaycaster, or no graphic is hit)";
    GameObject* taker = ExecuteEvents::GetEventHandler<IPointerClickHandler>(shown);
    if (taker == nullptr) taker = ExecuteEvents::GetEventHandler<IPointerDownHandler>(shown);
    if (taker == nullptr) taker = ExecuteEvents::GetEventHandler<IDragHandler>(shown);
    if (taker == &target) return "";
    return "reaches " + ObjectPathOf(taker != nullptr ? *taker : *shown);
  }
  const GameObject* under = ColliderPointerEvents::ObjectUnder(point);
  if (under != nullptr && under->transform().IsChildOf(target.transform())) return "";
  return under != nullptr ? "reaches " + ObjectPathOf(*under) : "reaches no collider";
}

std::optional<ScreenBox> TouchBox(const GameObject& o, const DrawnScreen& screen) {
  if (auto ui = hooks::UiRectScreenBox(o)) return ui;
  if (auto collider = ColliderBox(o)) return collider;
  if (auto extent = screen.ExtentOf(o)) return extent->box;
  return std::nullopt;
}

// True when the object sits in a list's content outside the list's viewport: scrolled away, not lost.
bool ScrolledAway(const GameObject& o) {
  const LoopListView* list = o.GetComponentInParent<LoopListView>();
  if (list == nullptr || list->content() == nullptr || !o.transform().IsChildOf(*list->content())) return false;
  const RectTransform* viewport = list->viewport();
  const auto centre = hooks::UiRectCentre(o);
  const auto box = viewport != nullptr ? hooks::UiRectScreenBox(viewport->gameObject()) : std::nullopt;
  return centre && box && (centre->x < box->x0 || centre->x > box->x1 || centre->y < box->y0 || centre->y > box->y1);
}

// True when the text sits in a list's content and its glyphs cross the list's viewport: the list carries it past
// its edge (a row scrolled, or held by a finger, part way out of view), not a text laid out off the screen.
bool PassingListEdge(const GameObject& o, const DrawnScreen& screen) {
  const LoopListView* list = o.GetComponentInParent<LoopListView>();
  if (list == nullptr || list->content() == nullptr || !o.transform().IsChildOf(*list->content())) return false;
  const RectTransform* viewport = list->viewport();
  const auto box = viewport != nullptr ? hooks::UiRectScreenBox(viewport->gameObject()) : std::nullopt;
  const auto glyphs = screen.ExtentOf(o);
  return box && glyphs &&
         (glyphs->box.x0 < box->x0 || glyphs->box.x1 > box->x1 || glyphs->box.y0 < box->y0 || glyphs->box.y1 > box->y1);
}

// A target only the program names, with the program's pick: reached when the pick takes it or one of its children.
std::string PickReach(const GameObject& target, Vector2 point, const TouchPick& touchPick) {
  const GameObject* taken = touchPick(point);
  if (taken != nullptr && taken->transform().IsChildOf(target.transform())) return "";
  return taken != nullptr ? "reaches " + ObjectPathOf(*taken) + " (the program's touch reader)"
                          : "reaches nothing the program's touch reader takes";
}

Fault TargetFault(World& world, const GameObject& o, const DrawnScreen& screen, const TouchPick* pick) {
  std::string error;
  const auto tap = TapPointOf(o, &error);
  if (!tap) return {kRuleTapPoint, error};
  const float x = tap->screen.x, y = tap->screen.y;
  if (const GameObject* cover = CoverAt(o, x, y, screen)) return {kRuleCovered, CoverText(*cover, x, y)};
  std::string reach = pick != nullptr ? PickReach(o, tap->screen, *pick) : TapReach(world, o, tap->screen);
  if (!reach.empty()) return {kRuleTap, "a tap at " + Point(x, y) + " " + reach};
  if (auto box = TouchBox(o, screen)) {
    const float shortSide = std::min(box->width(), box->height());
    if (shortSide < kMinTouchPixels) {
      char text[96];
      std::snprintf(text, sizeof text, "%.0f x %.0f px, under %.0f px on its short side", box->width(),
                    box->height(), kMinTouchPixels);
      return {kRuleTouchSize, text};
    }
  }
  return {};
}

}  // namespace

namespace {

// A yes or no about a draw number, asked of `ask` once per draw (draws are numbered from 1 in the order drawn).
template <class Ask>
class DrawMemo {
 public:
  explicit DrawMemo(Ask ask) : ask_(std::move(ask)) {}
  bool Of(std::uint32_t draw) {
    if (draw >= known_.size()) known_.resize(draw + 1, kUnknown);
    std::int8_t& known = known_[draw];
    if (known == kUnknown) known = ask_(draw) ? 1 : 0;
    return known == 1;
  }

 private:
  static constexpr std::int8_t kUnknown = -1;
  Ask ask_;
  std::vector<std::int8_t> known_;
};

// Whether what shows at a pixel is a draw of the object's family (sparks are nobody's).
class FamilyDraws {
 public:
  FamilyDraws(const GameObject& object, const DrawnScreen& screen)
      : pixels_(screen), memo_([&object, &screen](std::uint32_t draw) {
          return draw != 0 && !screen.IsSparks(draw) && InFamily(screen.ObjectOfDraw(draw), object);
        }) {}
  bool At(int x, int y) { return memo_.Of(pixels_.Draw(x, y)); }

 private:
  using Ask = std::function<bool(std::uint32_t)>;
  const Pixels pixels_;
  DrawMemo<Ask> memo_;
};

}  // namespace

std::optional<ScreenBox> FamilyBox(const GameObject& object, const DrawnScreen& screen) {
  std::optional<ScreenBox> box;
  if (auto extent = screen.ExtentOf(object)) box = extent->solidBox;
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (auto b = FamilyBox(child, screen)) {
      box = box ? ScreenBox{std::min(box->x0, b->x0), std::min(box->y0, b->y0), std::max(box->x1, b->x1),
                            std::max(box->y1, b->y1)}
                : *b;
    }
  }
  return box;
}

namespace {

// Whether what shows belongs to one of the controls and pictures of play other than the object.
bool InPlay(const GameObject* shown, const GameObject& object, const std::vector<const GameObject*>& play) {
  return std::any_of(play.begin(), play.end(),
                     [&](const GameObject* o) { return o != nullptr && o != &object && InFamily(shown, *o); });
}

constexpr int kRimDepth = 2;  // how far outside and inside its rim an object's surroundings and edge are read

}  // namespace

std::string SurroundContrastFault(const GameObject& object, const DrawnScreen& screen,
                                  const std::vector<const GameObject*>& play) {
  const auto box = FamilyBox(object, screen);
  if (!box) return "";
  const int w = screen.width();
  const int h = screen.height();
  const ScreenBox on = box->ClippedTo(static_cast<float>(w), static_cast<float>(h));
  if (on.area() <= 0.0f) return "";
  FamilyDraws draws(object, screen);
  const Pixels pixels(screen);
  // Around it, the other controls and pictures of play are left out, and sparks (they pass over in a moment).
  DrawMemo leftOut([&](std::uint32_t draw) {
    return screen.IsSparks(draw) || InPlay(screen.ObjectOfDraw(draw), object, play);
  });
  const int x0 = PixelIndex(on.x0, w), x1 = PixelIndex(on.x1, w);
  const int y0 = PixelIndex(on.y0, h), y1 = PixelIndex(on.y1, h);
  // Which pixels its family shows, read once over its box and the rim around it.
  const int mx0 = std::max(x0 - kRimDepth - 1, 0), mx1 = std::min(x1 + kRimDepth + 1, w - 1);
  const int my0 = std::max(y0 - kRimDepth - 1, 0), my1 = std::min(y1 + kRimDepth + 1, h - 1);
  const int maskWidth = mx1 - mx0 + 1;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskWidth) * static_cast<std::size_t>(my1 - my0 + 1));
  long drawn = 0;  // the pixels it shows in its box
  for (int y = my0; y <= my1; ++y) {
    for (int x = mx0; x <= mx1; ++x) {
      const bool shown = draws.At(x, y);
      mask[static_cast<std::size_t>((y - my0) * maskWidth + (x - mx0))] = shown;
      if (shown && x >= x0 && x <= x1 && y >= y0 && y <= y1) ++drawn;
    }
  }
  auto family = [&](int x, int y) {
    if (x < mx0 || x > mx1 || y < my0 || y > my1) return draws.At(x, y);
    return mask[static_cast<std::size_t>((y - my0) * maskWidth + (x - mx0))] != 0;
  };
  // What lies around it: the pixels just outside its rim, past soft edges; its edge: those just inside.
  double outside = 0, edge = 0;
  long rim = 0;
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  auto onScreen = [w, h](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!family(x, y)) continue;
      for (const auto& d : kSteps) {
        const int qx = x + d[0], qy = y + d[1];
        if (!onScreen(qx, qy) || family(qx, qy)) continue;
        int ox = qx + kRimDepth * d[0], oy = qy + kRimDepth * d[1];
        if (!onScreen(ox, oy) || family(ox, oy)) ox = qx, oy = qy;
        int ix = x - kRimDepth * d[0], iy = y - kRimDepth * d[1];
        if (!onScreen(ix, iy) || !family(ix, iy)) ix = x, iy = y;
        if (leftOut.Of(pixels.Draw(ox, oy))) continue;
        outside += RelativeLuminance(pixels.Colour(ox, oy));
        edge += RelativeLuminance(pixels.Colour(ix, iy));
        ++rim;
      }
    }
  }
  if (rim == 0) return "";  // it fills the screen around its rim: nothing to stand out against
  const double around = outside / static_cast<double>(rim);
  const double edgeRatio = ContrastRatio(edge / static_cast<double>(rim), around);
  if (edgeRatio >= kMinPlayContrast) return "";  // an outline that stands out
  // How much of what it drew stands out from that: a pixel does when its luminance lies outside the band within
  // kMinPlayContrast of it (a share of kStandOutShare ends the count).
  const double brighter = kMinPlayContrast * (around + 0.05) - 0.05;
  const double darker = (around + 0.05) / kMinPlayContrast - 0.05;
  const long enough = static_cast<long>(std::ceil(kStandOutShare * static_cast<double>(drawn)));
  long standing = 0;
  for (int y = y0; y <= y1 && standing < enough; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!family(x, y)) continue;
      const double luminance = RelativeLuminance(pixels.Colour(x, y));
      if (luminance >= brighter - 1e-12 || luminance <= darker + 1e-12) ++standing;
    }
  }
  if (drawn == 0 || standing >= enough) return "";
  const double share = static_cast<double>(standing) / static_cast<double>(drawn);
  char text[200];
  std::snprintf(text, sizeof text,
                "it does not stand out from what lies around it: its edge is %.2f:1 against it and %.0f%% of what it "
                "draws at least %.0f:1, under %.0f%%",
                edgeRatio, 100.0 * share, kMinPlayContrast, 100.0 * kStandOutShare);
  return text;
}

namespace {

Fault WholeFaultOf(const GameObject& object, const DrawnScreen& screen, const std::vector<const GameObject*>& play) {
  const auto box = FamilyBox(object, screen);
  if (!box) return {kRuleWhole, "it draws nothing (no sprite, image, text or line drawn at least half opaque)"};
  const float w = static_cast<float>(screen.width());
  const float h = static_cast<float>(screen.height());
  if (box->x0 < -0.5f || box->y0 < -0.5f || box->x1 > w + 0.5f || box->y1 > h + 0.5f) {
    return {kRuleWhole, "it lies at " + BoxText(*box) + ", not whole on the " + std::to_string(screen.width()) + "x" +
                            std::to_string(screen.height()) + " screen"};
  }
  const float cx = (box->x0 + box->x1) * 0.5f;
  const float cy = (box->y0 + box->y1) * 0.5f;
  const GameObject* cover = CoverAt(object, cx, cy, screen);
  if (cover != nullptr && !InPlay(cover, object, play)) return {kRuleCovered, "it is " + CoverText(*cover, cx, cy)};
  return {};
}

// Whether the text holds something to draw: a code point that is no space, control or invisible format mark.
bool HoldsALetter(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = utf8::Next(text, at);
    const bool blank = c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x34F || c == 0x1680 ||
                       (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
                       c == 0x3000 || c == 0xFEFF;
    if (!blank) return true;
  }
  return false;
}

// The start of a text for a message: at most 40 bytes, cut between code points, line breaks as spaces.
std::string Excerpt(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size() && at <= 40;) {
    end = at;
    utf8::Next(text, at);
    if (at <= 40) end = at;
  }
  std::string excerpt(text.substr(0, end));
  std::replace(excerpt.begin(), excerpt.end(), '\n', ' ');
  return end < text.size() ? excerpt + "..." : excerpt;
}

// A text meant to show now whose string holds a letter but that drew none: at least half opaque (its colour's alpha
// times its canvas groups'), in no fade, not scrolled out of its list, and (a UI Text) under a canvas.
Fault NoGlyphFault(const GameObject& o, const DrawnScreen& screen) {
  const std::string* string = nullptr;
  int fontSize = 0;
  if (const auto* text = o.GetComponent<Text>(); text != nullptr && text->isActiveAndEnabled()) {
    if (text->canvas() == nullptr) return {};  // drawn nowhere: a rule of its own
    string = &text->text();
    fontSize = text->fontSize();
  } else if (const auto* mesh = o.GetComponent<TextMesh>()) {
    string = &mesh->text();
    fontSize = mesh->fontSize();
  }
  if (string == nullptr || screen.ExtentOf(o) || !HoldsALetter(*string)) return {};
  const std::optional<Color> colour = TextColour(o);
  if (!colour || colour->a < 0.5f || MidFade(o) || ScrolledAway(o)) return {};
  std::string box;
  if (auto rect = hooks::UiRectScreenBox(o)) {
    char size[64];
    std::snprintf(size, sizeof size, ", its box %.0f x %.0f px", static_cast<double>(rect->width()),
                  static_cast<double>(rect->height()));
    box = size;
  }
  return {kRuleNoGlyph, "it holds \"" + Excerpt(*string) + "\" but draws no letter of it (cut away by its box, of no "
                        "size, or every line cut): font size " + std::to_string(fontSize) + box};
}

// A particle system's sparks drawn as bare squares (no picture on them).
Fault BareSparksFault(const GameObject& o, const DrawnScreen& screen) {
  if (o.GetComponent<ParticleSystem>() == nullptr) return {};
  const auto extent = screen.ExtentOf(o);
  if (!extent) return {};
  for (std::uint32_t draw = extent->firstDraw; draw <= extent->lastDraw; ++draw) {
    if (screen.ObjectOfDraw(draw) == &o && screen.IsBareSparks(draw)) {
      return {kRuleBareSparks, "its particles are drawn without a picture (no texture on its material): solid squares"};
    }
  }
  return {};
}

constexpr int kPictureInset = 2;

// The pixel of what the object and its children show nearest the middle of their box, where the picture is solid
// a finger-tip round it (kPictureInset pixels each way: not the faint last pixels of a sliver or a point); the
// nearest shown pixel at all when no such spot exists; nothing when none shows.
std::optional<Vector2> PicturePoint(const GameObject& object, const DrawnScreen& screen) {
  const auto box = FamilyBox(object, screen);
  if (!box) return std::nullopt;
  const int w = screen.width(), h = screen.height();
  const ScreenBox on = box->ClippedTo(static_cast<float>(w), static_cast<float>(h));
  if (on.area() <= 0.0f) return std::nullopt;
  FamilyDraws family(object, screen);
  const int cx = PixelIndex((on.x0 + on.x1) * 0.5f, w), cy = PixelIndex((on.y0 + on.y1) * 0.5f, h);
  const int x0 = PixelIndex(on.x0, w), x1 = PixelIndex(on.x1, w), y0 = PixelIndex(on.y0, h), y1 = PixelIndex(on.y1, h);
  const int most = std::max({cx - x0, x1 - cx, cy - y0, y1 - cy});
  auto nearest = [&](auto&& shows) -> std::optional<Vector2> {
    auto found = [&shows](int x, int y) -> std::optional<Vector2> {
      if (!shows(x, y)) return std::nullopt;
      return Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    };
    for (int r = 0; r <= most; ++r) {  // square rings around the middle, nearest first
      for (int y = std::max(cy - r, y0); y <= std::min(cy + r, y1); ++y) {
        if (y == cy - r || y == cy + r) {  // the ring's top and bottom rows
          for (int x = std::max(cx - r, x0); x <= std::min(cx + r, x1); ++x) {
            if (auto point = found(x, y)) return point;
          }
          continue;
        }
        for (int x : {cx - r, cx + r}) {  // its sides
          if (x < x0 || x > x1) continue;
          if (auto point = found(x, y)) return point;
        }
      }
    }
    return std::nullopt;
  };
  const auto solid = [&family](int x, int y) {
    if (!family.At(x, y)) return false;
    for (int dy = -kPictureInset; dy <= kPictureInset; ++dy) {
      for (int dx = -kPictureInset; dx <= kPictureInset; ++dx) {
        if (!family.At(x + dx, y + dy)) return false;
      }
    }
    return true;
  };
  if (auto point = nearest(solid)) return point;
  return nearest([&family](int x, int y) { return family.At(x, y); });
}

// A tap on what a draggable shows must reach it, as one at its tap point does.
Fault PictureTapFault(World& world, const GameObject& o, const DrawnScreen& screen, const TouchPick* pick) {
  const auto point = PicturePoint(o, screen);
  if (!point) return {};
  const std::string reach = pick != nullptr ? PickReach(o, *point, *pick) : TapReach(world, o, *point);
  if (reach.empty()) return {};
  return {kRulePictureTap, "a tap on its picture at " + Point(point->x, point->y) + " " + reach};
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > kBareColourSlack || d < -kBareColourSlack) return false;
  }
  return true;
}

bool Holds(const std::vector<GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

bool Looked(const std::vector<const GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

// Whether the object lies in a list's content and what it drew reaches past the list's viewport: the list carries
// it in or out of view (how a list shows its content at its edge is a rule of its own).
bool CrossesListViewport(const GameObject& o, const ScreenBox& drawn) {
  const LoopListView* list = o.GetComponentInParent<LoopListView>();
  if (list == nullptr || list->content() == nullptr || !o.transform().IsChildOf(*list->content())) return false;
  const RectTransform* viewport = list->viewport();
  const auto box = viewport != nullptr ? hooks::UiRectScreenBox(viewport->gameObject()) : std::nullopt;
  return box && (drawn.x0 < box->x0 || drawn.x1 > box->x1 || drawn.y0 < box->y0 || drawn.y1 > box->y1);
}

// Whether the object is part of the world behind play, as the program names it.
bool OfTheWorld(const GameObject& o, const PlayObjects& play) { return play.isWorld && play.isWorld(o); }

// Every drawn thing that is not the world is looked at as the pictures of play are: each active object, no control,
// named picture, held piece or text, that draws something solid on the screen now (a backdrop that holds the whole
// screen is the world whatever it shows) must be whole on the screen, uncovered at its middle by the world, and,
// drawn over at most kMostStandOutShare of the screen, stand out from what lies around it (the controls and
// pictures of play left out, as for them).
constexpr float kMostStandOutShare = 1.0f / 3.0f;
template <class Add>
void LookAtDrawnThings(const std::vector<GameObject*>& all, const DrawnScreen& screen, const PlayObjects& play,
                       const std::vector<const GameObject*>& inPlay, Add& add) {
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  for (GameObject* o : all) {
    if (!o->activeInHierarchy() || TextColour(*o) || Looked(inPlay, o) || InPlay(o, *o, inPlay)) continue;
    if (std::any_of(play.held.begin(), play.held.end(), [o](const GameObject* held) {
          return held != nullptr && InFamily(o, *held);
        })) {
      continue;  // looked at with the family it belongs to
    }
    const auto extent = screen.ExtentOf(*o);
    if (!extent || !extent->solidBox) continue;
    const ScreenBox& box = *extent->solidBox;
    if (box.x1 <= 0.0f || box.y1 <= 0.0f || box.x0 >= w || box.y0 >= h) continue;
    if (box.x0 <= 0.5f && box.y0 <= 0.5f && box.x1 >= w - 0.5f && box.y1 >= h - 0.5f) continue;
    if (OfTheWorld(*o, play) || CrossesListViewport(*o, box)) continue;
    Fault fault = WholeFaultOf(*o, screen, inPlay);
    if (fault.rule == kRuleCovered) {
      // Only the world covers a drawn thing: the others lie on each other as play does.
      const GameObject* cover = screen.ObjectOfDraw(screen.DrawAt(
          PixelIndex((box.x0 + box.x1) * 0.5f, screen.width()), PixelIndex((box.y0 + box.y1) * 0.5f, screen.height())));
      if (cover == nullptr || !OfTheWorld(*cover, play)) fault = {};
    }
    // A panel that large is the ground play stands on, seen whatever its rim.
    if (fault.text.empty() && box.area() <= kMostStandOutShare * w * h)
      fault = {kRuleStandOut, SurroundContrastFault(*o, screen, inPlay)};
    add(*o, std::move(fault));
  }
}

// A piece a finger holds must stand out at every sample it is held: a child follows it to where it goes.
template <class Add>
void LookAtHeldPieces(const DrawnScreen& screen, const PlayObjects& play, const std::vector<const GameObject*>& inPlay,
                      Add& add) {
  for (const GameObject* o : play.held) {
    if (o == nullptr || !o->activeInHierarchy()) continue;
    std::string fault = SurroundContrastFault(*o, screen, inPlay);
    if (!fault.empty()) add(*o, Fault{kRuleCarried, "while a finger carries it, " + fault});
  }
}

// The rules on how what is looked at is drawn: its picture keeps its shape, and a control shows what it does.
template <class Add>
void LookAtHowDrawn(const GameObject& o, const DrawnScreen& screen, const PlayObjects& play, Add& add) {
  if (OfTheWorld(o, play)) return;
  add(o, {kRuleSqueezed, SqueezedFault(o, screen)});
  const auto* control = o.GetComponent<Selectable>();
  if (control != nullptr && control->isActiveAndEnabled() && control->IsInteractable() &&
      (dynamic_cast<const Button*>(control) != nullptr || dynamic_cast<const Toggle*>(control) != nullptr)) {
    add(o, {kRuleBlankControl, BlankControlFault(o, screen)});
  }
}

}  // namespace

std::string WholeFault(const GameObject& object, const DrawnScreen& screen, const std::vector<const GameObject*>& play) {
  return WholeFaultOf(object, screen, play).text;
}

namespace {

// Whether a text of the object's active family drew a glyph.
bool CaptionDrawn(const GameObject& object, const DrawnScreen& screen) {
  if (TextColour(object)) {
    const auto extent = screen.ExtentOf(object);
    if (extent && extent->fontPixels > 0.0f) return true;
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (child.activeInHierarchy() && CaptionDrawn(child, screen)) return true;
  }
  return false;
}

constexpr int kMiddleStep = 2;  // a blank control's middle is read on every other pixel each way: a share, not a shape

}  // namespace

std::string SqueezedFault(const GameObject& object, const DrawnScreen& screen) {
  const auto extent = screen.ExtentOf(object);
  if (!extent || !(extent->ownAspect > 0.0f) || !(extent->drawnAspect > 0.0f)) return "";
  const double own = extent->ownAspect, drawn = extent->drawnAspect;
  const double difference = std::max(own, drawn) / std::min(own, drawn) - 1.0;
  if (difference <= kMostSqueeze) return "";
  char text[200];
  std::snprintf(text, sizeof text,
                "its picture is drawn squeezed: at an aspect of %.2f (width over height) on the screen, its own %.2f, "
                "%.0f%% off (at most %.0f%%)",
                drawn, own, 100.0 * difference, 100.0 * kMostSqueeze);
  return text;
}

std::string BlankControlFault(const GameObject& control, const DrawnScreen& screen) {
  const auto box = FamilyBox(control, screen);
  if (!box) return "";
  const int w = screen.width(), h = screen.height();
  const ScreenBox on = box->ClippedTo(static_cast<float>(w), static_cast<float>(h));
  if (on.area() <= 0.0f) return "";
  const Pixels pixels(screen);
  // One look at each draw number met: whether it is the family's, and a text's.
  std::uint32_t lastDraw = 0;
  bool lastInFamily = false;
  auto inFamily = [&](std::uint32_t draw) {
    if (draw == 0 || screen.IsSparks(draw)) return false;
    if (draw != lastDraw) {
      lastDraw = draw;
      lastInFamily = InFamily(screen.ObjectOfDraw(draw), control);
    }
    return lastInFamily;
  };
  const int x0 = std::clamp(static_cast<int>(std::floor(on.x0)), 0, w - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(on.x1)) - 1, 0, w - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(on.y0)), 0, h - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(on.y1)) - 1, 0, h - 1);
  if (CaptionDrawn(control, screen)) return "";
  // Its middle: the mean luminance of the pixels it shows there, then the share that stand apart from it.
  const int mx = (x1 - x0) / 5, my = (y1 - y0) / 5;
  double sum = 0;
  long shown = 0;
  for (int y = y0 + my; y <= y1 - my; y += kMiddleStep) {
    for (int x = x0 + mx; x <= x1 - mx; x += kMiddleStep) {
      if (!inFamily(pixels.Draw(x, y))) continue;
      sum += RelativeLuminance(pixels.Colour(x, y));
      ++shown;
    }
  }
  if (shown == 0) return "";
  const double mean = sum / static_cast<double>(shown);
  long marks = 0;
  for (int y = y0 + my; y <= y1 - my; y += kMiddleStep) {
    for (int x = x0 + mx; x <= x1 - mx; x += kMiddleStep) {
      if (!inFamily(pixels.Draw(x, y))) continue;
      if (ContrastRatio(RelativeLuminance(pixels.Colour(x, y)), mean) >= kMarkContrast) ++marks;
    }
  }
  const double share = static_cast<double>(marks) / static_cast<double>(shown);
  if (share >= kLeastMarkShare) return "";
  char text[200];
  std::snprintf(text, sizeof text,
                "it shows no picture and no caption: no text of it shows and %.1f%% of its middle stands %.1f:1 from "
                "the rest (at least %.0f%%): a blank %.0f x %.0f px",
                100.0 * share, kMarkContrast, 100.0 * kLeastMarkShare, static_cast<double>(box->width()),
                static_cast<double>(box->height()));
  return text;
}

std::string BareCornerFault(const DrawnScreen& screen, std::uint32_t rgb) {
  const int w = screen.width(), h = screen.height();
  const int side = std::min({kBareCornerPixels, w, h});
  if (side <= 0) return "";
  const Pixels pixels(screen);
  std::string bare;
  struct Corner {
    const char* name;
    int x0, y0;
  };
  const Corner corners[4] = {{"bottom left", 0, 0}, {"bottom right", w - side, 0}, {"top left", 0, h - side},
                             {"top right", w - side, h - side}};
  double worst = 0.0;
  for (const Corner& corner : corners) {
    long count = 0;
    for (int y = corner.y0; y < corner.y0 + side; ++y) {
      for (int x = corner.x0; x < corner.x0 + side; ++x) {
        count += pixels.Draw(x, y) == 0 && Near(pixels.Colour(x, y), rgb) ? 1 : 0;
      }
    }
    const double share = static_cast<double>(count) / static_cast<double>(side * side);
    if (share <= kMostBareCornerShare) continue;
    worst = std::max(worst, share);
    bare += std::string(bare.empty() ? "" : ", ") + corner.name;
  }
  if (bare.empty()) return "";
  char text[240];
  std::snprintf(text, sizeof text,
                "a screen corner shows the bare clear colour #%06X (up to %.0f%% of its %d px square, at most %.0f%%): %s",
                static_cast<unsigned>(rgb), 100.0 * worst, side, 100.0 * kMostBareCornerShare, bare.c_str());
  return text;
}

std::vector<ScreenFault> FindScreenFaults(World& world, const DrawnScreen& screen, const PlayObjects& play) {
  std::vector<const GameObject*> targets;
  std::vector<GameObject*> all = Object::FindObjectsOfType<GameObject>();
  for (GameObject* o : all) {
    if (o->activeInHierarchy() && IsTouchable(*o) && !ScrolledAway(*o)) targets.push_back(o);
  }
  const std::size_t engineControls = targets.size();
  for (const GameObject* o : play.touchTargets) {
    if (o != nullptr && o->activeInHierarchy() && std::find(targets.begin(), targets.end(), o) == targets.end())
      targets.push_back(o);
  }
  std::vector<const GameObject*> inPlay(targets);
  inPlay.insert(inPlay.end(), play.pictures.begin(), play.pictures.end());
  std::vector<ScreenFault> faults;
  auto add = [&faults](const GameObject& o, Fault fault) {
    if (!fault.text.empty()) faults.push_back({&o, ObjectPathOf(o), fault.rule, std::move(fault.text)});
  };
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const GameObject* o = targets[i];
    if (Holds(play.held, o)) continue;  // carried: below
    const bool named = i >= engineControls;
    const TouchPick* pick = named && play.touchPick ? &play.touchPick : nullptr;
    Fault fault = TargetFault(world, *o, screen, pick);
    if (fault.text.empty() && named) fault = PictureTapFault(world, *o, screen, pick);
    const bool cut = CutByListViewport(*o);  // its outline there is the list's edge
    if (fault.text.empty() && !cut) fault = {kRuleStandOut, SurroundContrastFault(*o, screen, inPlay)};
    add(*o, std::move(fault));
  }
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  for (const GameObject* o : play.pictures) {
    // A picture that draws nothing now (a card still closed), or nothing on the screen (a guide down the way the
    // camera has yet to go), is not shown, so not looked at.
    if (o == nullptr || !o->activeInHierarchy() || Holds(play.held, o)) continue;
    const auto box = FamilyBox(*o, screen);
    if (!box) add(*o, {kRuleFaint, FaintFault(*o, screen)});
    if (!box || box->x1 <= 0.0f || box->y1 <= 0.0f || box->x0 >= w || box->y0 >= h) continue;
    Fault fault = WholeFaultOf(*o, screen, inPlay);
    // A control's contrast is checked with it.
    const bool control = std::find(targets.begin(), targets.end(), o) != targets.end();
    if (fault.text.empty() && !control) fault = {kRuleStandOut, SurroundContrastFault(*o, screen, inPlay)};
    add(*o, std::move(fault));
  }
  LookAtHeldPieces(screen, play, inPlay, add);
  LookAtDrawnThings(all, screen, play, inPlay, add);
  for (GameObject* o : all) {
    if (!o->activeInHierarchy()) continue;
    LookAtHowDrawn(*o, screen, play, add);
    for (int i = 0; i < o->componentCount(); ++i) {
      const auto* graphic = dynamic_cast<const Graphic*>(o->GetComponentAtIndex(i));
      if (graphic != nullptr && graphic->isActiveAndEnabled() && graphic->canvas() == nullptr) {
        add(*o, {kRuleNoCanvas,
                 std::string("a UI ") + graphic->GetTypeInfo().name + " with no canvas above it: it is drawn nowhere"});
      }
    }
    add(*o, BareSparksFault(*o, screen));
    if (!TextColour(*o)) continue;
    add(*o, NoGlyphFault(*o, screen));
    if (!ShowsOnScreen(*o, screen) || OnInactiveControl(*o) || MidFade(*o) || PassingListEdge(*o, screen)) continue;
    add(*o, {kRuleReadable, ReadableFault(*o, screen)});
  }
  for (ScreenFault& fault : ClippedFaults(screen)) faults.push_back(std::move(fault));
  for (ScreenFault& fault : OffMarkFaults(screen)) faults.push_back(std::move(fault));
  for (ScreenFault& fault : PlacingFaults(screen, play.placing)) faults.push_back(std::move(fault));
  for (ScreenFault& fault : NumeralFaults(screen)) faults.push_back(std::move(fault));
  return faults;
}

std::vector<std::string> ScreenFaults(World& world, const DrawnScreen& screen, const PlayObjects& play) {
  std::vector<std::string> lines;
  for (const ScreenFault& fault : FindScreenFaults(world, screen, play)) lines.push_back(fault.Line());
  return lines;
}

std::optional<std::uint32_t> ClearColour() {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return std::nullopt;
  const Color c = camera->backgroundColor();
  return Pack(c.r, c.g, c.b);
}

std::string FlatBackgroundFault(const DrawnScreen& screen, std::uint32_t rgb, double mostShare, int step) {
  const int w = screen.width(), h = screen.height();
  if (w <= 0 || h <= 0) return "";
  step = std::max(step, 1);
  const Pixels pixels(screen);
  auto bare = [&pixels, rgb](int x, int y) { return pixels.Draw(x, y) == 0 && Near(pixels.Colour(x, y), rgb); };
  long count = 0, looked = 0;
  for (int y = step / 2; y < h; y += step) {
    for (int x = step / 2; x < w; x += step) count += bare(x, y) ? 1 : 0;
    looked += (w - step / 2 + step - 1) / step;
  }
  std::string bars;
  auto edge = [&](const char* name, int x, int y, int dx, int dy, int n) {
    int found = 0;
    for (int i = 0; i < n; ++i) found += bare(x + i * dx, y + i * dy) ? 1 : 0;
    if (2 * found > n) bars += std::string(bars.empty() ? "" : ", ") + name;
  };
  edge("left", 0, 0, 0, 1, h);
  edge("right", w - 1, 0, 0, 1, h);
  edge("top", 0, h - 1, 1, 0, w);
  edge("bottom", 0, 0, 1, 0, w);
  const double share = looked > 0 ? static_cast<double>(count) / static_cast<double>(looked) : 0.0;
  if (share <= mostShare && bars.empty()) return "";
  char text[200];
  std::snprintf(text, sizeof text, "%.1f%% of the screen is the bare clear colour #%06X (at most %.0f%%), bars of it: %s",
                100.0 * share, static_cast<unsigned>(rgb), 100.0 * mostShare, bars.empty() ? "none" : bars.c_str());
  return text;
}

}  // namespace engine::driver
