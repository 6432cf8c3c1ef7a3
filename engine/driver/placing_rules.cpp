/*
 * Asks a hook which places wait for a piece and which pieces lie in a holder, then measures each
 * named pair on the drawn screen. A waiting place is compared with its piece pixel by pixel, and a
 * held piece by its box against the holder's. FaintFault stands apart from the hook: it takes one
 * picture that drew no box and searches its tree for a low alpha that explains it. The registered
 * hook is kept here, but PlacingFaults uses the one passed to it.
 */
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

// Which pixels of the screen the object's family shows, in its drawn box.
class FamilyPixels {
 public:
  FamilyPixels(const GameObject& object, const DrawnScreen& screen) : object_(object), screen_(screen) {}
  // Remembers the answer for the last draw number, as a run of pixels often shares one; this is
  // why the method is not const. Sparks count as not the family's.
  bool Shows(int x, int y) {
    const std::uint32_t draw = screen_.DrawAt(x, y);
    if (draw == 0) return false;
    if (draw != lastDraw_) {
      lastDraw_ = draw;
      lastOurs_ = !screen_.IsSparks(draw) && InFamilyOf(screen_.ObjectOfDraw(draw), object_);
    }
    return lastOurs_;
  }

 private:
  const GameObject& object_;
  const DrawnScreen& screen_;
  std::uint32_t lastDraw_ = 0;
  bool lastOurs_ = false;
};

// floor rather than a plain cast, which would round -0.5 up to pixel 0 instead of -1.
int Pixel(float v) { return static_cast<int>(std::floor(v)); }

// A place and its piece are drawn from pictures framed alike (the piece put there covers the place), so each pixel
// the place shows is compared with the piece's pixel at the same share of its drawn box: the share of them whose
// luminances stand kPlainLookContrast or more apart.
std::string LooksFilled(const WaitingPlace& waiting, const DrawnScreen& screen) {
  const auto placeBox = FamilyBox(*waiting.place, screen);
  const auto pieceBox = FamilyBox(*waiting.piece, screen);
  // The place's width and height divide below, so an empty box has to leave here.
  if (!placeBox || !pieceBox || placeBox->width() <= 0 || placeBox->height() <= 0) return "";
  const ScreenBox on = placeBox->ClippedTo(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  // Each family has its own reader, so switching between place and piece in the loop does not
  // throw away the remembered draw.
  FamilyPixels place(*waiting.place, screen), piece(*waiting.piece, screen);
  long compared = 0, differing = 0;
  for (int y = Pixel(on.y0); y < static_cast<int>(std::ceil(on.y1)); ++y) {
    for (int x = Pixel(on.x0); x < static_cast<int>(std::ceil(on.x1)); ++x) {
      if (!place.Shows(x, y)) continue;
      // The share is taken from the pixel's centre and the unclipped box, so a place partly off
      // the screen still lines up with its piece. With a place from x = 100 to 200 and a piece
      // from 400 to 450, pixel 150 gives u = 0.505 and px = 425.
      const float u = (static_cast<float>(x) + 0.5f - placeBox->x0) / placeBox->width();
      const float v = (static_cast<float>(y) + 0.5f - placeBox->y0) / placeBox->height();
      const int px = Pixel(pieceBox->x0 + u * pieceBox->width()), py = Pixel(pieceBox->y0 + v * pieceBox->height());
      // A pixel counts only when both families show there, so covered parts weigh neither for nor
      // against.
      if (!piece.Shows(px, py)) continue;
      ++compared;
      const double ratio = ContrastRatio(RelativeLuminance(screen.ColourAt(x, y)), RelativeLuminance(screen.ColourAt(px, py)));
      if (ratio >= kPlainLookContrast) ++differing;
    }
  }
  if (compared < kLeastCompared) return "";
  const double share = static_cast<double>(differing) / static_cast<double>(compared);
  // The limit itself passes: of 50 compared pixels, 15 that differ make 0.3 and pass, while 14
  // make 0.28 and give the fault.
  if (share >= kPlainLookShare) return "";
  char text[320];
  std::snprintf(text, sizeof text,
                "a place still to fill looks filled: %.0f%% of what it shows stands %.1f:1 or more from its piece "
                "(%s) at the same place in it, under %.0f%%",
                100.0 * share, kPlainLookContrast, ObjectPathOf(*waiting.piece).c_str(), 100.0 * kPlainLookShare);
  return text;
}

std::string BoxText(const ScreenBox& b) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f) to (%.1f, %.1f)", static_cast<double>(b.x0), static_cast<double>(b.y0),
                static_cast<double>(b.x1), static_cast<double>(b.y1));
  return text;
}

std::string OutsideHolder(const HeldPiece& held, const DrawnScreen& screen) {
  const auto piece = FamilyBox(*held.piece, screen);
  const auto holder = FamilyBox(*held.holder, screen);
  if (!piece || !holder) return "";
  // Each side is tested alone and the slack is inclusive: with a holder starting at x = 100, a
  // piece at 97 passes and one at 96.9 does not.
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
    // An alpha of 0 is taken as hidden on purpose rather than faint, and 0.5 is already enough.
    // The result is therefore either 1 or a value above 0 and under 0.5; alphas of 0.3 and 0.45 in
    // one family give 0.3.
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
  // An empty hook means the program names nothing, so there are no faults.
  if (!placing) return faults;
  Placing named;
  placing(named);
  for (const WaitingPlace& waiting : named.waiting) {
    // The null tests come first because the hook may leave a pointer unset. A pair with an
    // inactive half is skipped, as its look on the screen says nothing about the placing.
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
  // A box means something of the family was drawn visibly, which settles the rule whatever other
  // alphas it holds.
  if (!picture.activeInHierarchy() || FamilyBox(picture, screen)) return "";
  const float alpha = FaintestAlpha(picture);
  // Here the picture shows nowhere but no faint alpha accounts for it, for example because its
  // sprites are disabled or fully transparent; that is not this rule's fault to report.
  if (alpha >= 0.5f) return "";
  char text[160];
  std::snprintf(text, sizeof text,
                "it is drawn too faint to make out: at an opacity of %.2f, under half, it shows nowhere on the screen",
                static_cast<double>(alpha));
  return text;
}

}  // namespace engine::driver
