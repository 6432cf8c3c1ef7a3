/*
 * Puts a picture for the level on screen, hands play over to ShapesColorGamePart1 and reports the
 * result at the end. InitLevel turns the level name into termIndex and prepares the result,
 * StartGame creates the picture and starts the play component's routine, and EndGame celebrates
 * before it closes the level. The result object is shared along this path and gets its mistake
 * count last.
 */
#include "games/shapes/colour_picture/shapes_color_game_instancer.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "games/shapes/common/effects.h"
#include "games/shapes/feed_the_aliens/feed_the_aliens.h"
#include "levels/list/level_number.h"

void ShapesColorGameInstancer::Describe(engine::TypeBuilder<ShapesColorGameInstancer>& t) {
  t.Field("partial", &ShapesColorGameInstancer::partial);
  t.Field("termIndex", &ShapesColorGameInstancer::termIndex);
  t.Field("mode", &ShapesColorGameInstancer::mode);
  t.Field("inputs", &ShapesColorGameInstancer::inputs);
  t.Field("pass", &ShapesColorGameInstancer::pass);
  t.Field("result", &ShapesColorGameInstancer::result);
  t.Field("InitAudioClip", &ShapesColorGameInstancer::InitAudioClip);
  t.Field("wins", &ShapesColorGameInstancer::wins);
  t.Field("tashvigh", &ShapesColorGameInstancer::tashvigh);
  t.Method("StartGame", &ShapesColorGameInstancer::StartGame);
  t.Routine("EndGame", &ShapesColorGameInstancer::EndGame);
  t.Method("Play_Wins", &ShapesColorGameInstancer::Play_Wins);
}

void ShapesColorGameInstancer::InitLevel(LevelAssetPtr data) {
  const std::optional<int> number = data != nullptr ? ParseLevelNumber(data->levelName) : std::nullopt;
  // Kept apart from termIndex, because the fallback 0 is also a valid level number and would
  // otherwise select group 0.
  levelNameIsNumber_ = number.has_value();
  termIndex = number.value_or(0);
  result = std::make_shared<LevelResult>();
  result->levelAsset = std::move(data);
}

void ShapesColorGameInstancer::StartGame() {
  partial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  // Covers a start without InitLevel, since EndGame writes to result without a test.
  if (result == nullptr) result = std::make_shared<LevelResult>();
  // Comes before the search, so that a play component arriving with the picture can be found.
  InstantiatePicture();
  ShapesColorGamePart1* play = engine::Object::FindObjectOfType<ShapesColorGamePart1>();
  pass = engine::Ref<ShapesColorGamePart1>(play);
  if (play == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": ShapesColorGameInstancer finds no play component");
    return;
  }
  // The routine is started on the play component, not on this one, and receives this object so
  // that it can refer back to it.
  play->StartCoroutine(play->StartGame(engine::Ref<ShapesColorGameInstancer>(this), InitAudioClip));
}

void ShapesColorGameInstancer::InstantiatePicture() {
  // Level 12, for example, gives group 12 / 5 = 2 in either mode. The random draw is used only
  // where the table leaves a choice.
  const std::optional<int> group =
      levelNameIsNumber_ ? colour_picture::PictureGroup(mode, termIndex,
                                                        [](int min, int max) { return engine::Random::Range(min, max); })
                         : std::nullopt;
  std::string problem;
  if (!group.has_value()) {
    problem = levelNameIsNumber_ ? "level " + std::to_string(termIndex) + " has no picture group"
                                 : "the level name is not a number";
  } else if (*group >= static_cast<int>(inputs.size())) {
    // Groups count from 0, so group 6 needs at least seven entries in inputs.
    problem = "group " + std::to_string(*group) + " is not in inputs (" + std::to_string(inputs.size()) + ")";
  } else {
    const std::vector<engine::Prefab>& pictures = inputs[static_cast<std::size_t>(*group)].pictures;
    // Eight pictures give a draw among the first five, three pictures a draw among all three.
    const int drawn = std::min(colour_picture::kPicturesDrawn, static_cast<int>(pictures.size()));
    if (drawn == 0) {
      problem = "group " + std::to_string(*group) + " has no pictures";
    } else {
      const engine::Prefab& picture = pictures[static_cast<std::size_t>(engine::Random::Range(0, drawn))];
      if (picture) {
        engine::Instantiate(picture, &transform());
        return;
      }
      problem = "group " + std::to_string(*group) + " has an empty picture";
    }
  }
  // Reached only on failure, as a created picture returns above. StartGame still goes on to look
  // for a play component.
  engine::Debug::LogWarning(gameObject().Path() + ": ShapesColorGameInstancer shows no picture: " + problem);
}

engine::Routine ShapesColorGameInstancer::EndGame(int Mistake) {
  if (tashvigh) {
    engine::Instantiate(tashvigh, shape_games::ViewTopCentre(engine::Camera::main()), engine::Quaternion::identity,
                        &transform());
  }
  // The waits set the pace: the win sound comes after 1 second and the level ends 3 seconds later,
  // 4 in all.
  co_await engine::WaitForSeconds(1.0f);
  FeedTheAliens::PlayFromAudioClipContainer(wins);
  co_await engine::WaitForSeconds(3.0f);
  result->mistakeCount = Mistake;
  if (Game::Asset::IPartialLevel* part = partial.Get()) part->EndLevel(result);
}

// Plays from the same clips as EndGame but leaves the level running.
void ShapesColorGameInstancer::Play_Wins() { FeedTheAliens::PlayFromAudioClipContainer(wins); }
