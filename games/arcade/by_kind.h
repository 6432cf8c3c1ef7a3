#pragma once
// The runners keep one designer list per kind of item (letters, numbers, shapes), numbered 0, 1, 2 by their kind
// enums. ByKind picks the list of a kind; any other number picks the letters'.

namespace arcade {

template <class Kind, class T>
const T& ByKind(Kind kind, const T& letters, const T& numbers, const T& shapes) {
  switch (static_cast<int>(kind)) {
    case 1: return numbers;
    case 2: return shapes;
    default: return letters;
  }
}

}  // namespace arcade
