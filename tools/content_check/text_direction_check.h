#pragma once
// Persian text drawn backwards: Arabic-script letters that reach the screen without right-to-left shaping, so the
// child meets them unjoined and in mirrored order.
//
// - A `Text` draws its text as given unless `rightToLeft` is on: Arabic-script letters in it need `rightToLeft`.
// - A `TextMesh` always draws its text as given (engine/rendering/text_mesh.h): it must hold the display form
//   (presentation forms in visual order, platform::ShapeAndReorder), never Arabic-script letters in reading order.
// - A text picture (a `text` recipe of content/art/pictures.json, or a text-<style>-<code points> picture a sprite
//   names) is shaped by the asset step from the letters in reading order; presentation forms in it are drawn as
//   they stand, in reversed order. A joined form is asked for with U+200D, not with a presentation form.
//
// Digits, Latin text and punctuation need no shaping and pass; so does text with no Arabic-script letter.

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/content_check/object_trees.h"

namespace content_check {

using TextFault = std::function<void(const std::string& path, const std::string& what)>;

// Calls `fault(jsonPath, what)` for each text component of the object drawn unshaped, e.g.
// ("$.objects[0].components[1].fields.text", "a TextMesh draws its text as given: ...").
void CheckTextDirection(const TreeObject& object, const TextFault& fault);

// The same for the text pictures the package's or scene's sprite assets name.
void CheckTextPictureAssets(const nlohmann::json& document, const TextFault& fault);

// The same for the `text` recipes of a picture table (content/art/pictures.json); nothing when there is no table.
void CheckPictureTableTextDirection(const std::filesystem::path& table, const TextFault& fault);

}  // namespace content_check
