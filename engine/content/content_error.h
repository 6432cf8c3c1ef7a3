#pragma once
// The one error every content loader raises: which file, where in its JSON, and what is wrong. Loaders throw it
// internally and turn it into a failed load result at their entry point; it never crosses a frame.

#include <stdexcept>
#include <string>

namespace engine::content {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string jsonPath, std::string message)
      : std::runtime_error(Format(file, jsonPath, message)),
        file_(std::move(file)),
        jsonPath_(std::move(jsonPath)),
        message_(std::move(message)) {}

  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return jsonPath_; }  // "$.objects[2].components[0].fields.speed"
  const std::string& message() const { return message_; }

 private:
  static std::string Format(const std::string& file, const std::string& path, const std::string& message) {
    return (file.empty() ? std::string("<content>") : file) + ": " + path + ": " + message;
  }
  std::string file_, jsonPath_, message_;
};

}  // namespace engine::content
