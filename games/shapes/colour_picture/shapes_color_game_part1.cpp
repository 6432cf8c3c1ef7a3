/*
 * Runs one round of colouring: StartGame checks the scene's data, builds the pencil records and
 * wires the buttons, and from then on input drives everything. Piece taps come from two places,
 * the pointer test in Update and the pieces' buttons, and both end in ClickPiese, which has
 * JudgePieceTap decide and then acts on the verdict. Pencil taps only change currentTitle, which
 * ClickPiese and the hint read. The hint is a coroutine that never ends by itself, so Update
 * starts and stops it through helpHandRoutine. Once idle_ is set, the tap handlers and Update
 * return at once.
 */
#include "games/shapes/colour_picture/shapes_color_game_part1.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "gamekit/audio_manager.h"
#include "games/shapes/colour_picture/colour_rules.h"
#include "games/shapes/colour_picture/piesespaint_part1.h"
#include "games/shapes/colour_picture/shapes_color_game_instancer.h"
#include "games/shapes/feed_the_aliens/feed_the_aliens.h"

ShapesColorGamePart1* ShapesColorGamePart1::Instance = nullptr;

void ShapesColorGamePart1::Describe(engine::TypeBuilder<ShapesColorGamePart1>& t) {
  t.Field("Mistakes", &ShapesColorGamePart1::Mistakes);
  t.Field("titleColor", &ShapesColorGamePart1::titleColor);
  t.Field("titleSprite", &ShapesColorGamePart1::titleSprite);
  t.Field("titles", &ShapesColorGamePart1::titles);
  t.Field("Pencils", &ShapesColorGamePart1::Pencils);
  t.Field("totallPaintPiese", &ShapesColorGamePart1::totallPaintPiese);
  t.Field("currentTitle", &ShapesColorGamePart1::currentTitle);
  t.Field("pass", &ShapesColorGamePart1::pass);
  t.Field("tashvighs", &ShapesColorGamePart1::tashvighs);
  t.Field("Eshtebahs", &ShapesColorGamePart1::Eshtebahs);
  t.Field("helpingHand", &ShapesColorGamePart1::helpingHand);
  t.Field("TouchTime", &ShapesColorGamePart1::TouchTime);
  t.Field("isGameRunning", &ShapesColorGamePart1::isGameRunning);
  t.Field("ignoreInput", &ShapesColorGamePart1::ignoreInput);
  t.Method("RandomSubTitle", &ShapesColorGamePart1::RandomSubTitle);
  t.Method("ClickButton", &ShapesColorGamePart1::ClickButton);
  t.Method("ClickPiese", &ShapesColorGamePart1::ClickPiese);
  t.Routine("HelpHand", &ShapesColorGamePart1::HelpHand);
}

// An object named "Hand" in the scene takes the place of whatever helpingHand held; if there is
// none, the designer's reference stays.
void ShapesColorGamePart1::Awake() {
  Instance = this;
  if (engine::GameObject* hand = engine::GameObject::Find("Hand")) {
    helpingHand = engine::Ref<engine::SpriteRenderer>(hand->GetComponent<engine::SpriteRenderer>());
  }
  // Counting from now rather than from 0 keeps the time before this component existed out of the
  // idle time.
  TouchTime = engine::Time::time();
}

void ShapesColorGamePart1::OnDestroy() {
  // A newer component may have taken over Instance already, and clearing it unconditionally would
  // take that one away from the pieces.
  if (Instance == this) Instance = nullptr;
}

engine::Routine ShapesColorGamePart1::StartGame(engine::Ref<ShapesColorGameInstancer> inp,
                                                std::vector<engine::AudioClipRef> InitAudioClipInp) {
  const std::vector<piesespaintPart1*> pieces = engine::Object::FindObjectsOfType<piesespaintPart1>();
  if (!CheckDesignerData(pieces)) {
    // Nothing has been built or bound at this point, so an idle game has no records, no started
    // pieces and no listeners from here.
    idle_ = true;
    pass = inp;
    co_return;
  }
  // The records are complete before the first piece starts, so a piece can look up its colour in
  // titles.
  RandomSubTitle();
  for (piesespaintPart1* piece : pieces) piece->StartGame();
  Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance();
  if (audio != nullptr && !InitAudioClipInp.empty()) {
    // The upper bound is excluded: three clips give r from 0 to 2, which is always a valid index.
    const int r = engine::Random::Range(0, static_cast<int>(InitAudioClipInp.size()));
    audio->PlayDialogue(InitAudioClipInp[static_cast<std::size_t>(r)], false, false);
    isGameRunning = true;
  }
  BindButtons(pieces);
  pass = inp;
  co_await engine::NextFrame{};
}

// The checks form one chain and the piece loop stops at its first bad piece, so only the first
// problem found is reported. With three colours and five pieces, totallPaintPiese must be 5 and
// each colorIndex 0, 1 or 2.
bool ShapesColorGamePart1::CheckDesignerData(const std::vector<piesespaintPart1*>& pieces) {
  std::string problem;
  const std::size_t colours = titleColor.size();
  if (colours == 0) {
    problem = "there are no colours";
  } else if (titleSprite.size() != colours || Pencils.size() != colours) {
    problem = "titleColor, titleSprite and Pencils differ in length (" + std::to_string(colours) + ", " +
              std::to_string(titleSprite.size()) + ", " + std::to_string(Pencils.size()) + ")";
  } else if (pieces.empty() || totallPaintPiese != static_cast<int>(pieces.size())) {
    // ClickPiese counts this number down by one per coloured piece and ends the game at 0. Set to
    // 6 for five pieces, it would stop at 1 and the win would never come.
    problem = "totallPaintPiese is " + std::to_string(totallPaintPiese) + " but the picture has " +
              std::to_string(pieces.size()) + " pieces";
  } else {
    for (const piesespaintPart1* piece : pieces) {
      if (piece->colorIndex < 0 || piece->colorIndex >= static_cast<int>(colours)) {
        problem = "piece " + piece->gameObject().Path() + " wants colour " + std::to_string(piece->colorIndex) +
                  " of " + std::to_string(colours);
        break;
      }
    }
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": ShapesColorGamePart1 cannot start: " + problem);
  return false;
}

// Builds the records in list order; nothing here is drawn at random. The method can also be called
// by name, without the data check, so it stops at the shortest list: lengths 3, 2 and 3 give two
// records.
void ShapesColorGamePart1::RandomSubTitle() {
  titles.clear();
  const std::size_t count = std::min(titleColor.size(), std::min(titleSprite.size(), Pencils.size()));
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* pencil = Pencils[i].Get();
    // A missing pencil still gets its record, which keeps titles[i].index equal to i and the
    // records in step with Pencils.
    titles.emplace_back(titleColor[i], titleSprite[i], static_cast<int>(i), pencil);
    if (pencil == nullptr || pencil->transform().childCount() == 0) continue;
    if (auto* symbol = pencil->transform().GetChild(0)->GetComponent<engine::Image>()) {
      symbol->SetSprite(titleSprite[i]);
      symbol->SetPreserveAspect(true);
    }
  }
}

void ShapesColorGamePart1::BindButtons(const std::vector<piesespaintPart1*>& pieces) {
  const engine::Ref<engine::Object> owner(this);
  for (piesespaintPart1* piece : pieces) {
    auto* button = piece->GetComponent<engine::Button>();
    if (button == nullptr) continue;
    // The listener keeps a Ref and resolves it at the click; if that gives null, ClickPiese
    // returns without effect.
    const engine::Ref<piesespaintPart1> tapped(piece);
    button->onClick().AddListener(owner, [this, tapped]() { ClickPiese(tapped.Get()); });
  }
  for (std::size_t i = 0; i < Pencils.size(); ++i) {
    engine::GameObject* pencil = Pencils[i].Get();
    auto* button = pencil != nullptr ? pencil->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) continue;
    // The list position is captured by value, so skipping a pencil without a button does not shift
    // the numbers of those after it.
    const int index = static_cast<int>(i);
    button->onClick().AddListener(owner, [this, index]() { ClickButton(index); });
  }
}

void ShapesColorGamePart1::SetSelected(const SubTitle& record, bool selected) {
  if (engine::Animator* animator = record.animator.Get()) animator->SetBool("Selected", selected);
}

// Works as a toggle with at most one pencil selected. With 1 selected, a tap on 2 raises 2, lowers
// 1 and stores 2; a second tap on 2 lowers it and leaves nothing selected.
void ShapesColorGamePart1::ClickButton(int index) {
  if (idle_) return;
  if (index < 0 || index >= static_cast<int>(titles.size())) {
    if (!warnedBadPencil_) {
      warnedBadPencil_ = true;
      engine::Debug::LogWarning(gameObject().Path() + ": ShapesColorGamePart1 has no pencil " +
                                std::to_string(index) + " (" + std::to_string(titles.size()) + " pencils)");
    }
    return;
  }
  const SubTitle& tapped = titles[static_cast<std::size_t>(index)];
  // Raising comes before lowering on purpose: when both are the same pencil, the later false wins
  // and the pencil ends up deselected.
  SetSelected(tapped, true);
  if (currentTitle != nullptr) {
    SetSelected(*currentTitle, false);
    if (currentTitle->index == tapped.index) {
      currentTitle.reset();
      return;
    }
  }
  // This is a copy, not a pointer into titles, so the selection survives a rebuild of that vector.
  currentTitle = std::make_shared<SubTitle>(tapped);
}

void ShapesColorGamePart1::ClickPiese(piesespaintPart1* inp) {
  if (idle_ || inp == nullptr) return;
  // An empty optional stands for no pencil selected, which keeps that case apart from pencil 0.
  const std::optional<int> selected =
      currentTitle != nullptr ? std::optional<int>(currentTitle->index) : std::nullopt;
  switch (colour_picture::JudgePieceTap(selected, ignoreInput, inp->colorIndex, inp->isColored)) {
    case colour_picture::PieceTap::Ignored:
      return;
    case colour_picture::PieceTap::Mistake:
      ++Mistakes;
      FeedTheAliens::PlayFromAudioClipContainer(Eshtebahs);
      return;
    case colour_picture::PieceTap::Colour:
      FeedTheAliens::PlayFromAudioClipContainer(tashvighs);
      inp->MakeColorful();
      --totallPaintPiese;
      if (totallPaintPiese <= 0) {
        // The win routine is started on the entry component, so it belongs to that object and not
        // to this one.
        if (ShapesColorGameInstancer* entry = pass.Get()) entry->StartCoroutine(entry->EndGame(Mistakes));
      }
      return;
  }
}

void ShapesColorGamePart1::Update() {
  if (idle_) return;
  const float now = engine::Time::time();
  // Until play is running the clock is pinned to the current time, so the idle time stays 0 and no
  // hint can start.
  if (!isGameRunning) TouchTime = now;
  if (GetMouseButtonDown()) {
    TouchTime = now;
    // A ray of zero direction tests just the point under the pointer.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(GetMousePosition(), {0.0f, 0.0f});
    if (auto* piece = hit.collider != nullptr ? hit.collider->GetComponent<piesespaintPart1>() : nullptr) {
      ClickPiese(piece);
      // The hold is set after the tap because ClickPiese hands ignoreInput to the judge; set
      // earlier, it would apply to this very press.
      ignoreInput = true;
    }
  } else if (GetMouseButtonUp()) {
    ignoreInput = false;
  }
  // The comparison is strict: after a press at 10 s, the hint is still off at 14.0 s and may start
  // at 14.1 s.
  const bool idleLongEnough = now - TouchTime > kIdleSeconds;
  if (idleLongEnough && !helpHandRoutine) {
    helpHandRoutine = StartCoroutine(HelpHand());
  } else if (!idleLongEnough && helpHandRoutine) {
    StopCoroutine(helpHandRoutine);
    // The handle doubles as the "hint is running" flag. Unless it is emptied here, the next idle
    // spell could not start a new hint.
    helpHandRoutine = {};
    HideHand();
  }
}

// The target is the first child's position, not the object's own; without a child the hand stays
// where it was.
void ShapesColorGamePart1::ShowHandOnFirstChildOf(const engine::GameObject* object) {
  engine::SpriteRenderer* hand = helpingHand.Get();
  if (hand == nullptr || object == nullptr || object->transform().childCount() == 0) return;
  hand->transform().SetPosition(object->transform().GetChild(0)->position());
}

void ShapesColorGamePart1::HideHand() {
  if (engine::SpriteRenderer* hand = helpingHand.Get()) hand->SetEnabled(false);
}

// The first pass picks a pencil and a matching piece; later passes replay the pair. With from 2
// and to 5, the hand goes to pencil 2, waits 2 s, goes to piece 5, waits 2 s, and starts over.
engine::Routine ShapesColorGamePart1::HelpHand() {
  if (engine::SpriteRenderer* hand = helpingHand.Get()) hand->SetEnabled(true);
  // The list outlives many frames, so it holds Refs that are resolved again at each use.
  std::vector<engine::Ref<piesespaintPart1>> pieces;
  for (piesespaintPart1* piece : engine::Object::FindObjectsOfType<piesespaintPart1>()) pieces.emplace_back(piece);
  const int pencils = static_cast<int>(std::min(titles.size(), Pencils.size()));
  int from = 0;
  int to = 0;
  while (true) {
    if (pencils == 0) {
      // This wait is what lets the empty case yield; without it the loop would spin forever inside
      // one frame.
      co_await engine::WaitForSeconds(kHintStepSeconds);
      continue;
    }
    if (from == 0 && to == 0) {
      from = currentTitle != nullptr ? currentTitle->index : engine::Random::Range(0, pencils);
      // The selected index may lie beyond the pencils if the lists have changed, and it is used as
      // a subscript just below.
      if (from < 0 || from >= pencils) from = 0;
      ShowHandOnFirstChildOf(Pencils[static_cast<std::size_t>(from)].Get());
      co_await engine::WaitForSeconds(kHintStepSeconds);
      // Read again after the wait, so a selection made in the meantime decides the colour.
      const int colour = currentTitle != nullptr ? currentTitle->index : titles[static_cast<std::size_t>(from)].index;
      // Taking the first match in a shuffled order gives a random uncoloured piece of that colour.
      for (int k : FeedTheAliens::ShuffleIndexes(static_cast<int>(pieces.size()))) {
        const piesespaintPart1* piece = pieces[static_cast<std::size_t>(k)].Get();
        if (piece == nullptr || piece->colorIndex != colour || piece->isColored) continue;
        ShowHandOnFirstChildOf(&piece->gameObject());
        to = k;
        break;
      }
      co_await engine::WaitForSeconds(kHintStepSeconds);
    } else {
      ShowHandOnFirstChildOf(Pencils[static_cast<std::size_t>(from)].Get());
      co_await engine::WaitForSeconds(kHintStepSeconds);
      if (to < static_cast<int>(pieces.size())) {
        if (const piesespaintPart1* piece = pieces[static_cast<std::size_t>(to)].Get()) {
          ShowHandOnFirstChildOf(&piece->gameObject());
        }
      }
      co_await engine::WaitForSeconds(kHintStepSeconds);
    }
  }
}
