/*
 * Gathers the active Toggles and then the controls the program's hook adds into one list, and
 * tests each control that is off in two steps. It first counts the screen pixels shown by the on
 * mark and its children; when those are too few, it walks the control's own tree for another
 * object that shows the mark's picture. Both steps count with ShownPixels, and the first find ends
 * the test, so a control gets at most one fault.
 */
#include "engine/driver/off_mark_rule.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/driver/object_path.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace engine::driver {

namespace {

OnOffControls& ProgramControls() {
  // A local static is built on first use, so a hook set during another file's static
  // initialisation still finds it ready.
  static OnOffControls controls;
  return controls;
}

// The picture the object shows itself: its image's or sprite renderer's sprite (null: none). `shownOnly`: only an
// enabled one's (a Toggle's checkmark is disabled while off, and still names the mark's picture).
const Sprite* PictureOf(const GameObject& o, bool shownOnly) {
  // The Image goes first: if it qualifies but has no sprite, the result is null and the
  // SpriteRenderer is not asked. A disabled Image is passed over only when shownOnly is set.
  if (const Image* image = o.GetComponent<Image>(); image != nullptr && (image->enabled() || !shownOnly)) {
    return image->sprite().get();
  }
  if (const SpriteRenderer* sprite = o.GetComponent<SpriteRenderer>();
      sprite != nullptr && (sprite->enabled() || !shownOnly)) {
    return sprite->sprite().get();
  }
  return nullptr;
}

bool SamePicture(const Sprite* a, const Sprite* b) {
  if (a == nullptr || b == nullptr) return false;
  if (a == b) return true;
  // Two Sprite objects can hold one picture, so different pointers are compared by `image`, or by
  // name when `a` has no image.
  return !a->image.empty() ? a->image == b->image : a->name == b->name;
}

// The pixels of the screen that show the object's own draws (its children's are theirs), and the first found.
struct Shown {
  long pixels = 0;
  int x = 0, y = 0;
};

Shown ShownPixels(const GameObject& o, const DrawnScreen& screen) {
  Shown shown;
  const auto extent = screen.ExtentOf(o);
  if (!extent) return shown;
  const ScreenBox on = extent->box.ClippedTo(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  const int x0 = static_cast<int>(std::floor(on.x0)), x1 = static_cast<int>(std::ceil(on.x1));
  const int y0 = static_cast<int>(std::floor(on.y0)), y1 = static_cast<int>(std::ceil(on.y1));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t draw = screen.DrawAt(x, y);
      // The draw range is a quick filter; a number inside it can still belong to another object,
      // so its owner is checked next.
      if (draw < extent->firstDraw || draw > extent->lastDraw || screen.IsSparks(draw)) continue;
      if (screen.ObjectOfDraw(draw) != &o) continue;
      if (shown.pixels++ == 0) {
        shown.x = x;
        shown.y = y;
      }
    }
  }
  return shown;
}

std::string At(const Shown& shown) {
  return "(" + std::to_string(shown.x) + ", " + std::to_string(shown.y) + "), " + std::to_string(shown.pixels) + " px";
}

// The first object of the family under `t` (the mark's family left out) that shows a picture of the mark.
std::string MarkCopyIn(const Transform& t, const GameObject* mark, const Sprite* picture, const DrawnScreen& screen) {
  const GameObject& o = t.gameObject();
  // Returning here skips the whole branch below. The mark's own family was already judged by
  // MarkShown and would otherwise match its own picture.
  if (&o == mark || !o.activeInHierarchy()) return "";
  if (SamePicture(PictureOf(o, true), picture)) {
    const Shown shown = ShownPixels(o, screen);
    if (shown.pixels >= kLeastMarkPixels) {
      return "it is off but " + ObjectPathOf(o) + " shows its on mark's picture \"" + picture->name + "\" at " +
             At(shown);
    }
  }
  for (int i = 0; i < t.childCount(); ++i) {
    std::string found = MarkCopyIn(*t.GetChild(i), mark, picture, screen);
    if (!found.empty()) return found;
  }
  return "";
}

// Whether the mark's family shows on the screen, and where first.
Shown MarkShown(const Transform& t, const DrawnScreen& screen) {
  if (!t.gameObject().activeInHierarchy()) return {};
  Shown shown = ShownPixels(t.gameObject(), screen);
  for (int i = 0; i < t.childCount() && shown.pixels < kLeastMarkPixels; ++i) {
    const Shown more = MarkShown(*t.GetChild(i), screen);
    // The position comes from the first object that shows a pixel, and later ones add to the count
    // alone. With 1 px on the mark and 5 on its first child the sum is 6, and the loop stops, so
    // the count reported can be less than the full total.
    if (shown.pixels == 0) shown = more;
    else shown.pixels += more.pixels;
  }
  return shown;
}

std::string OffMarkFault(const OnOffControl& c, const DrawnScreen& screen) {
  if (c.isOn || c.control == nullptr || !c.control->activeInHierarchy()) return "";
  if (c.onMark != nullptr) {
    const Shown shown = MarkShown(c.onMark->transform(), screen);
    if (shown.pixels >= kLeastMarkPixels) {
      return "it is off but its on mark " + ObjectPathOf(*c.onMark) + " shows at " + At(shown);
    }
  }
  // Disabled components count here, since a mark that is off is often disabled and its picture is
  // still needed to find copies.
  const Sprite* picture = c.onMark != nullptr ? PictureOf(*c.onMark, false) : nullptr;
  if (picture == nullptr) return "";
  return MarkCopyIn(c.control->transform(), c.onMark, picture, screen);
}

}  // namespace

void SetOnOffControls(OnOffControls controls) { ProgramControls() = std::move(controls); }

std::vector<ScreenFault> OffMarkFaults(const DrawnScreen& screen) {
  std::vector<OnOffControl> controls;
  for (const Toggle* toggle : Object::FindObjectsOfType<Toggle>()) {
    if (!toggle->isActiveAndEnabled()) continue;
    const Graphic* mark = toggle->graphic();
    controls.push_back({&toggle->gameObject(), mark != nullptr ? &mark->gameObject() : nullptr, toggle->isOn()});
  }
  // Calling an empty std::function would throw, so an unset hook is skipped and the Toggles are
  // checked alone.
  if (ProgramControls()) ProgramControls()(controls);
  std::vector<ScreenFault> faults;
  for (const OnOffControl& c : controls) {
    std::string text = OffMarkFault(c, screen);
    if (!text.empty()) faults.push_back({c.control, ObjectPathOf(*c.control), kRuleOffMark, std::move(text)});
  }
  return faults;
}

}  // namespace engine::driver
