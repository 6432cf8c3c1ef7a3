// ListItem's rendering of the lists that are not level lists (Country, Day, Month, Year, Game, Course) and the
// course row's layout at creation. The contract is in levels/list/list_item.h.
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "levels/list/list_item.h"

namespace {

// Gives null both for a null object and for one whose transform is not a RectTransform, so callers
// need only one test.
engine::RectTransform* RectOf(engine::GameObject* object) {
  return object != nullptr ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* target = text.Get()) target->SetText(std::move(value));
}

}  // namespace

// The sprite is assigned even when the data holds no flag, so a row object drawn again does not
// keep an earlier country's flag.
void ListItem::RenderCountryRow(const ItemData& data, int itemIndex) {
  if (engine::Image* flag = flagCountries.Get()) flag->SetSprite(data.flagCountries);
  SetText(countryName, data.countryName);
  // Striping follows the position in the list, not the country: rows 0 and 2 take the even colour,
  // rows 1 and 3 the odd one.
  if (engine::Image* box = bgBox.Get()) box->SetColor(itemIndex % 2 == 0 ? kCountryEvenColor : kCountryOddColor);
}

void ListItem::RenderCalendarRow(const ItemData& data) {
  isVisible = data.isViible;
  // A blank row writes an empty string instead of skipping the text, which clears whatever number
  // the row object showed before.
  SetText(calendarText, data.isViible ? std::to_string(data.mId) : std::string());
  ShowWheelRowFace(data.isViible);
}

void ListItem::RenderMonthRow(const ItemData& data) {
  isVisible = data.isViible;
  // Both limits matter: mId 1 reads entry 0 and mId 12 entry 11, while a solarMonth list with
  // fewer names leaves the later months without text. The lower test also keeps mId 0 from
  // indexing before the start.
  const bool named = data.mId >= 1 && data.mId <= 12 && static_cast<std::size_t>(data.mId) <= solarMonth.size();
  SetText(calendarText, data.isViible && named ? solarMonth[static_cast<std::size_t>(data.mId - 1)] : std::string());
  ShowWheelRowFace(data.isViible);
}

// Only the image and button on the row's own object are switched. The object stays active, so a
// blank row keeps its place in the wheel but shows no face and takes no tap.
void ListItem::ShowWheelRowFace(bool real) {
  if (auto* face = GetComponent<engine::Image>()) face->SetEnabled(real);
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(real);
}

void ListItem::RenderGameRow(const ItemData& data) {
  SetText(mNameText, data.mName);
  SetText(mDescText, data.Word);
  isVisible = data.isViible;
  if (engine::GameObject* lock = lockObj.Get()) lock->SetActive(false);
  if (engine::Text* desc = mDescText.Get(); desc != nullptr && !LevelColors.empty()) {
    // The pick is used directly as an index, so this relies on Range leaving out its upper bound:
    // three colours must give 0, 1 or 2. The colour is drawn anew on each render.
    const int pick = engine::Random::Range(0, static_cast<int>(LevelColors.size()));
    desc->SetColor(LevelColors[static_cast<std::size_t>(pick)]);
  }
  if (engine::GameObject* root = mContentRootObj.Get()) {
    if (auto* image = root->GetComponent<engine::Image>()) image->SetColor(engine::Color::white);
  }
}

void ListItem::RenderCourseRow(const ItemData& data) {
  engine::GameObject* root = mContentRootObj.Get();
  if (root == nullptr) {
    engine::Debug::LogWarning("ListItem: course row " + gameObject().Path() + " has no content root");
    return;
  }
  // The screen shown before leaves the row first: each screen belongs to one row at a time.
  std::vector<engine::Transform*> shown;
  // The children are collected before any is moved. Detaching one inside this loop would shift the
  // remaining indices and skip its neighbour.
  for (int i = 0; i < root->transform().childCount(); ++i) shown.push_back(root->transform().GetChild(i));
  for (engine::Transform* child : shown) {
    child->SetParent(nullptr, true);
    child->SetPosition(kParkedScreenPosition);
  }
  const bool known = data.mId >= 0 && static_cast<std::size_t>(data.mId) < screens.size();
  engine::GameObject* screen = known ? screens[static_cast<std::size_t>(data.mId)].Get() : nullptr;
  // By now the earlier screen has already left, so an unknown mId leaves the row empty.
  if (screen == nullptr) {
    engine::Debug::LogWarning("ListItem: no course screen " + std::to_string(data.mId));
    return;
  }
  // Attached with false, the screen keeps its local values, so its parked position has to be
  // zeroed below or it would sit far from the row's origin.
  screen->transform().SetParent(&root->transform(), false);
  if (engine::RectTransform* rect = RectOf(screen)) {
    rect->SetAnchoredPosition({0.0f, 0.0f});
  } else {
    screen->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
}

void ListItem::LayoutCourseRow() {
  const engine::RectTransform* canvas = canvasTransform.Get();
  if (canvas == nullptr) {
    engine::Debug::LogWarning("ListItem: course row " + gameObject().Path() + " has no canvas (canvasTransform)");
    return;
  }
  const engine::Rect area = canvas->rect();
  const engine::Vector2 size{area.width, area.height};
  if (engine::RectTransform* row = RectOf(&gameObject())) row->SetSizeDelta({size.x, 0.0f});
  for (const engine::Ref<engine::GameObject>& screen : screens) {
    if (engine::RectTransform* rect = RectOf(screen.Get())) {
      // With both anchors on one point the size delta is the full size, not a difference from the
      // parent's size.
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetSizeDelta(size);
    }
  }
  // The backgrounds sit one canvas width to either side: with centre x 540 and width 1080, left
  // goes to -540 and right to 1620.
  const engine::Vector2 centre = canvas->anchoredPosition();
  if (engine::RectTransform* left = RectOf(leftBg.Get())) {
    left->SetSizeDelta(size);
    left->SetAnchoredPosition({centre.x - size.x, centre.y});
  }
  if (engine::RectTransform* right = RectOf(rightBg.Get())) {
    right->SetSizeDelta(size);
    right->SetAnchoredPosition({centre.x + size.x, centre.y});
  }
}
