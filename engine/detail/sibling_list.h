#pragma once
// Internal: an ordered list of transforms (a parent's children, a world's roots) with removal in constant time.
// A removed transform leaves a hole at its place, so the order of the others never changes; holes are squeezed
// out once they are half of the list, or before an access by position. Each member knows its place
// (`Transform::siblingSlot_`), so removal needs no search.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::detail {

class SiblingList {
 public:
  std::size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }

  void Add(Transform* t);
  void Remove(Transform* t);
  void Replace(Transform* old, Transform* replacement);  // at the same place
  Transform* At(std::size_t index) const;                // nullptr out of range
  std::size_t IndexOf(const Transform* t) const;
  void Move(Transform* t, std::size_t index);             // clamped to the list

  // The members in order (a copy: handlers called while it is walked may change the list).
  std::vector<Transform*> Snapshot() const;
  template <class F>
  void ForEach(F&& f) const {
    for (Transform* t : items_) {
      if (t != nullptr) f(t);
    }
  }

 private:
  void Squeeze() const;
  void Renumber(std::size_t from, std::size_t to) const;

  mutable std::vector<Transform*> items_;
  mutable std::size_t holes_ = 0;
};

}  // namespace engine::detail
