#pragma once
// A designer's reference to downloadable content: the catalogue key of a package (or of an asset inside one).
// It is plain data; the content system resolves it. An empty or malformed key is "not valid": the content system
// refuses it at once instead of looking it up.

#include <string>
#include <utility>

namespace engine {

class ContentReference {
 public:
  ContentReference() = default;
  explicit ContentReference(std::string key) : key_(std::move(key)) {}

  // The key's text form, as written in the catalogue.
  const std::string& RuntimeKey() const { return key_; }
  // True for a non-empty key of printable characters without spaces (any catalogue key is such a key).
  bool RuntimeKeyIsValid() const;

  friend bool operator==(const ContentReference&, const ContentReference&) = default;

 private:
  std::string key_;
};

}  // namespace engine
