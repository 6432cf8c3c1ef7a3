// The ordered transform lists with constant-time removal (see engine/detail/sibling_list.h).
#include "engine/detail/sibling_list.h"

#include <algorithm>

#include "engine/transform.h"

namespace engine::detail {

// The new item goes last. Its siblingSlot_ must match its place in items_, because the other
// methods find an item by that number alone, without a search.
void SiblingList::Add(Transform* t) {
  t->siblingSlot_ = static_cast<std::uint32_t>(items_.size());
  items_.push_back(t);
}

void SiblingList::Remove(Transform* t) {
  const std::size_t slot = t->siblingSlot_;
  // An item that is not in this list fails the match, whatever slot number it carries, and the
  // call changes nothing.
  if (slot >= items_.size() || items_[slot] != t) return;
  // Leaving a null keeps later items in their slots, so nothing needs renumbering here.
  items_[slot] = nullptr;
  ++holes_;
  if (slot + 1 == items_.size()) {  // holes at the end go at once
    while (!items_.empty() && items_.back() == nullptr) {
      items_.pop_back();
      --holes_;
    }
  } else if (holes_ > 16 && holes_ * 2 > items_.size()) {
    // With 40 slots the 21st hole gets here (42 > 40) and the 20th does not. With 16 holes or
    // fewer the list is left as it is.
    Squeeze();
  }
}

void SiblingList::Replace(Transform* old, Transform* replacement) {
  const std::size_t slot = old->siblingSlot_;
  if (slot >= items_.size() || items_[slot] != old) return;
  items_[slot] = replacement;
  replacement->siblingSlot_ = static_cast<std::uint32_t>(slot);
}

Transform* SiblingList::At(std::size_t index) const {
  // Once the holes are gone, slot and index are the same number.
  if (holes_ > 0) Squeeze();
  return index < items_.size() ? items_[index] : nullptr;
}

std::size_t SiblingList::IndexOf(const Transform* t) const {
  if (holes_ > 0) Squeeze();
  const std::size_t slot = t->siblingSlot_;
  return slot < items_.size() && items_[slot] == t ? slot : 0;
}

void SiblingList::Move(Transform* t, std::size_t index) {
  if (holes_ > 0) Squeeze();
  const std::size_t from = t->siblingSlot_;
  if (from >= items_.size() || items_[from] != t) return;
  // The check above proved the list is not empty, so size() - 1 cannot wrap.
  index = std::min(index, items_.size() - 1);
  if (index < from) {
    // Moving d in [a b c d] to index 1 gives [a d b c]; only slots 1 to 3 changed and get
    // renumbered.
    std::rotate(items_.begin() + static_cast<std::ptrdiff_t>(index), items_.begin() + static_cast<std::ptrdiff_t>(from),
                items_.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    Renumber(index, from + 1);
  } else if (index > from) {
    std::rotate(items_.begin() + static_cast<std::ptrdiff_t>(from), items_.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                items_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    Renumber(from, index + 1);
  }
}

std::vector<Transform*> SiblingList::Snapshot() const {
  std::vector<Transform*> out;
  out.reserve(size());
  ForEach([&out](Transform* t) { out.push_back(t); });
  return out;
}

void SiblingList::Squeeze() const {
  std::erase(items_, nullptr);
  holes_ = 0;
  Renumber(0, items_.size());
}

void SiblingList::Renumber(std::size_t from, std::size_t to) const {
  // The range excludes `to` and must hold no holes, since each item is dereferenced.
  for (std::size_t i = from; i < to; ++i) items_[i]->siblingSlot_ = static_cast<std::uint32_t>(i);
}

}  // namespace engine::detail
