#pragma once
// The recipe tables (content/art/pictures.json and voices.json) and the text grammar of picture keys
// (docs/assets.md, "Naming a picture or a sound").

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace assets {

class Recipes {
 public:
  // Reads both tables of `artFolder`, and its word table words.json, whose words' voices ("word-<key>") it adds;
  // a missing table is empty. Throws std::runtime_error on a table that is not a JSON object, on a word table that
  // does not read, on a word voice that voices.json gives too and on a word's picture that pictures.json lacks.
  explicit Recipes(const std::filesystem::path& artFolder);

  // A picture's recipe: its table entry, an outlined entry's (OutlinedKeyRecipe), or for a text-<style>[-white|-rimmed]-<code points> key {"text": ...,
  // "style": ...} (with a white "color" and a grey "rim" for the white ink, a wide dark "rim" for the rimmed one).
  std::optional<nlohmann::json> Picture(const std::string& key) const;
  std::optional<nlohmann::json> Voice(const std::string& key) const;
  const std::filesystem::path& artFolder() const { return artFolder_; }

 private:
  std::filesystem::path artFolder_;
  nlohmann::json pictures_;
  nlohmann::json voices_;
};

// The recipe of a text-<style>[-white|-rimmed]-<code points> key, or nothing when the key is not of that form.
std::optional<nlohmann::json> TextKeyRecipe(const std::string& key);

// The outline a "<key>-outlined" picture is drawn in: a dark brown that stands 3:1 from light cards and grounds.
inline constexpr const char* kOutlineColour = "#3E2723";

// The recipe of a "<key>-outlined" key: the table's emoji or SVG drawing `key` in a rim of kOutlineColour (its own
// rim, when it has one), for a picture whose own light colours would melt into a light card; nothing for another
// key, a key the table lacks, a silhouette or layers.
std::optional<nlohmann::json> OutlinedKeyRecipe(const nlohmann::json& table, const std::string& key);

}  // namespace assets
