#include "engine/driver/placing_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "engine/driver/object_path.h"
#include "engine/game_object.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace engine::driver {

namespace {

PlacingHook& Registered() {
  static PlacingHook hook;
  return hook;
}

bool InFamilyOf(const GameObject* shown, const GameObject& object) {
  return shown != nullptr && shown->transform().IsChildOf(object.transform());
}

// The box of every draw of the object and its active children but their sparks, or nothing when none drew.
std::optional<ScreenBox> FamilyDrawnBox(const GameObject& object, const DrawnScreen& screen) {
  std::optional<ScreenBox> box;
  if (auto extent = screen.ExtentOf(object)) box = extent->solidBox;
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (auto b = FamilyDrawnBox(child, screen)) {
      box = box ? ScreenBox{std::min(box->x0, b->x0), std::min(box->y0, b->y0), std::max(box->x1, b->x1),
                            std::max(box->y1, b->y1)}
                : *b;
    }
  }
  return box;
}

// The mean colour (0..255 each) of the pixels the object's family shows on the screen, and how many there are.
struct Look {
  double r = 0, g = 0, b = 0;
  long pixels = 0;
};

Look LookOf(const GameObject& object, const DrawnScreen& screen) {
  Look look;
  const auto box = FamilyDrawnBox(object, screen);
  if (!box) return look;
  const ScreenBox on = box->ClippedTo(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  const int x0 = static_cast<int>(std::floor(on.x0)), x1 = static_cast<int>(std::ceil(on.x1));
  const int y0 = static_cast<int>(std::floor(on.y0)), y1 = static_cast<int>(std::ceil(on.y1));
  std::uint32_t lastDraw = 0;
  bool lastOurs = false;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t draw = screen.DrawAt(x, y);
      if (draw == 0) continue;
      if (draw != lastDraw) {
        lastDraw = draw;
        lastOurs = !screen.IsSparks(draw) && InFamilyOf(screen.ObjectOfDraw(draw), object);
      }
      if (!lastOurs) continue;
      const std::uint32_t c = screen.ColourAt(x, y);
      look.r += static_cast<double>((c >> 16) & 0xFF);
      look.g += static_cast<double>((c >> 8) & 0xFF);
      look.b += static_cast<double>(c & 0xFF);
      ++look.pixels;
    }
  }
  if (look.pixels > 0) {
    const double n = static_cast<double>(look.pixels);
    look.r /= n, look.g /= n, look.b /= n;
  }
  return look;
}

std::uint32_t Packed(const Look& look) {
  auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
  return channel(look.r) << 16 | channel(look.g) << 8 | channel(look.b);
}

std::string ColourText(const Look& look) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", look.r, look.g, look.b);
  return text;
}

std::string LooksFilled(const WaitingPlace& waiting, const DrawnScreen& screen) {
  const Look place = LookOf(*waiting.place, screen);
  const Look piece = LookOf(*waiting.piece, screen);
  if (place.pixels == 0 || piece.pixels == 0) return "";
  const double contrast = ContrastRatio(RelativeLuminance(Packed(place)), RelativeLuminance(Packed(piece)));
  const double distance = std::sqrt((place.r - piece.r) * (place.r - piece.r) + (place.g - piece.g) * (place.g - piece.g) +
                                    (place.b - piece.b) * (place.b - piece.b));
  if (contrast >= kPlainLookContrast || distance >= kPlainColourDistance) return "";
  char text[320];
  std::snprintf(text, sizeof text,
                "a place still to fill looks filled: it shows %s, its piece %s (%s): %.2f:1 and %.0f apart, under "
                "%.1f:1 and %.0f",
                ColourText(place).c_str(), ColourText(piece).c_str(), ObjectPathOf(*waiting.piece).c_str(), contrast,
                distance, kPlainLookContrast, kPlainColourDistance);
  return text;
}

std::string BoxText(const ScreenBox& b) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f) to (%.1f, %.1f)", static_cast<double>(b.x0), static_cast<double>(b.y0),
                static_cast<double>(b.x1), static_cast<double>(b.y1));
  return text;
}

std::string OutsideHolder(const HeldPiece& held, const DrawnScreen& screen) {
  const auto piece = FamilyDrawnBox(*held.piece, screen);
  const auto holder = FamilyDrawnBox(*held.holder, screen);
  if (!piece || !holder) return "";
  if (piece->x0 >= holder->x0 - kHoldSlackPixels && piece->y0 >= holder->y0 - kHoldSlackPixels &&
      piece->x1 <= holder->x1 + kHoldSlackPixels && piece->y1 <= holder->y1 + kHoldSlackPixels) {
    return "";
  }
  return "it is drawn past what holds it: it lies at " + BoxText(*piece) + ", " + ObjectPathOf(*held.holder) +
         " at " + BoxText(*holder);
}

// The faintest colour alpha under half of an enabled sprite or image of the family that has a picture (1: none).
float FaintestAlpha(const GameObject& object) {
  float faintest = 1.0f;
  auto consider = [&faintest](bool enabled, bool pictured, float alpha) {
    if (enabled && pictured && alpha > 0.0f && alpha < 0.5f) faintest = std::min(faintest, alpha);
  };
  if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
    consider(sprite->enabled(), sprite->sprite() != nullptr, sprite->color().a);
  }
  if (const auto* image = object.GetComponent<Image>()) {
    consider(image->enabled(), image->sprite() != nullptr, image->color().a);
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (child.activeInHierarchy()) faintest = std::min(faintest, FaintestAlpha(child));
  }
  return faintest;
}

}  // namespace

void RegisterPlacing(PlacingHook hook) { Registered() = std::move(hook); }

PlacingHook RegisteredPlacing() { return Registered(); }

std::vector<ScreenFault> PlacingFaults(const DrawnScreen& screen, const PlacingHook& placing) {
  std::vector<ScreenFault> faults;
  if (!placing) return faults;
  Placing named;
  placing(named);
  for (const WaitingPlace& waiting : named.waiting) {
    if (waiting.place == nullptr || waiting.piece == nullptr || !waiting.place->activeInHierarchy() ||
        !waiting.piece->activeInHierarchy()) {
      continue;
    }
    std::string text = LooksFilled(waiting, screen);
    if (!text.empty()) faults.push_back({waiting.place, ObjectPathOf(*waiting.place), kRuleLooksFilled, std::move(text)});
  }
  for (const HeldPiece& held : named.held) {
    if (held.piece == nullptr || held.holder == nullptr || !held.piece->activeInHierarchy() ||
        !held.holder->activeInHierarchy()) {
      continue;
    }
    std::string text = OutsideHolder(held, screen);
    if (!text.empty()) faults.push_back({held.piece, ObjectPathOf(*held.piece), kRuleOutsideHolder, std::move(text)});
  }
  return faults;
}

std::string FaintFault(const GameObject& picture, const DrawnScreen& screen) {
  if (!picture.activeInHierarchy() || FamilyDrawnBox(picture, screen)) return "";
  const float alpha = FaintestAlpha(picture);
  if (alpha >= 0.5f) return "";
  char text[160];
  std::snprintf(text, sizeof text,
                "it is drawn too faint to make out: at an opacity of %.2f, under half, it shows nowhere on the screen",
                static_cast<double>(alpha));
  return text;
}

}  // namespace engine::driver
