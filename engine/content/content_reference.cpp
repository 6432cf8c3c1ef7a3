#include "engine/content/content_reference.h"

namespace engine {

bool ContentReference::RuntimeKeyIsValid() const {
  if (key_.empty() || key_.size() > 512) return false;
  for (unsigned char c : key_) {
    if (c <= 0x20 || c == 0x7f) return false;  // control characters and spaces
  }
  return true;
}

}  // namespace engine
