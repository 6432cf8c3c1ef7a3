/*
 * Joins two asynchronous halves for each level part: loading its content and the request to start
 * it. Init issues a ticketed load whose completion lands in OnPartArrived; StartGame either goes
 * on through UsePrefab and StartPart or leaves a waiting mark that the arrival consumes. A started
 * part receives this object as its owner, so its end comes back through EndLevel, which moves on
 * to the next part or hands over to the level controller. partialLevelsObj and partLoads_ share
 * one index and are sized together by PrepareTables.
 */
#include "gamekit/level/part_sequencer.h"

#include "engine/content/content_system.h"
#include "engine/log.h"
#include "engine/world.h"
#include "gamekit/level/destroy_asset.h"
#include "gamekit/level/level_controler.h"

#include <string>

engine::Ref<Levels> Levels::instance_;

void Levels::Describe(engine::TypeBuilder<Levels>& t) {
  t.Field("partReferences", &Levels::partReferences);
  t.Field("firstObj", &Levels::firstObj);
  t.Method("Init", &Levels::Init);
  t.Method("StartGame", &Levels::StartGame);
  t.Method("UsePrefab", &Levels::UsePrefab);
  t.Method("InitAfterAsset", &Levels::InitAfterAsset);
  t.Method("Reset", &Levels::Reset);
}

Levels* Levels::Instance() { return instance_.Get(); }

void Levels::Start() {
  if (gameObject().IsBeingDestroyed()) return;  // replaced by a newer level before it began
  // A sequencer marked for destroy can still be reachable through instance_. Without the second
  // test, the new level's sequencer would destroy itself in favour of a dying one.
  if (!instance_ || instance_->gameObject().IsBeingDestroyed()) {
    instance_ = engine::Ref<Levels>(this);
  } else if (instance_.Get() != this) {
    Destroy(&gameObject());
    return;
  }
  if (auto* controller = Game::Controller::LevelControler::Instance()) data = controller->levelAsset;
  if (GetComponent<Game::Asset::DestroyAsset>() == nullptr) gameObject().AddComponent<Game::Asset::DestroyAsset>();
  PrepareTables();
  selectedPartial = -1;
  isActiveParts.assign(partReferences.size() + 1, false);
  StartPart(firstObj.Get(), -1);
}

// resize keeps existing entries, so the repeated calls from Init lose neither loaded parts nor
// their tickets.
void Levels::PrepareTables() {
  partialLevelsObj.resize(partReferences.size());
  partLoads_.resize(partReferences.size());
}

void Levels::StartPart(engine::GameObject* part, int id) {
  if (part == nullptr && id < 0) {
    engine::Debug::Log("Levels on '" + gameObject().name() + "': no first part; its game runs outside the parts");
    return;
  }
  if (part == nullptr) {
    engine::Debug::LogError("Levels on '" + gameObject().name() + "': part " + std::to_string(id) + " is missing");
    return;
  }
  auto* partial = part->GetComponent<Game::Asset::IPartialLevel>();
  if (partial == nullptr) {
    engine::Debug::LogError("Levels on '" + gameObject().name() + "': part '" + part->name() +
                            "' has no PartialLevel");
    return;
  }
  part->SetActive(true);
  partial->StartPartialGame(engine::Ref<Game::Controller::IassetReference>(this), id, data);
}

void Levels::Init(int i) {
  isComplete = false;
  if (i < 0 || i >= PartCount()) return;
  PrepareTables();
  selectedPartial = i;
  // Counting up before use makes the first ticket 1, which keeps 0 free for a part never asked
  // for. If two Inits of part 1 take tickets 4 and 5, the arrival carrying 4 no longer matches the
  // table.
  const std::uint64_t ticket = ++lastTicket_;
  partLoads_[static_cast<std::size_t>(i)] = PartLoad{ticket, false};
  auto& content = engine::World::Current()->GetService<engine::ContentSystem>();
  auto handle = content.InstantiateAsync(partReferences[static_cast<std::size_t>(i)], transform().position());
  // The callback captures a Ref instead of the bare pointer because the load may complete after
  // this object is destroyed.
  handle->Completed += [self = engine::Ref<Levels>(this), i, ticket](engine::ContentOperation<engine::GameObject*>& op) {
    engine::GameObject* part = op.Result();
    if (part == nullptr) return;  // the failure is the content system's log line
    if (Levels* sequencer = self.Get()) {
      sequencer->OnPartArrived(i, ticket, part);
    } else {
      Game::Asset::ReleaseContentInstance(part);
    }
  };
}

void Levels::OnPartArrived(int i, std::uint64_t ticket, engine::GameObject* part) {
  if (!HasPart(i) || ticket != partLoads_[static_cast<std::size_t>(i)].ticket) {
    Game::Asset::ReleaseContentInstance(part);  // a newer Init of this part superseded the load
    return;
  }
  PartLoad& load = partLoads_[static_cast<std::size_t>(i)];
  load.arrived = true;
  partialLevelsObj[static_cast<std::size_t>(i)] = engine::Ref<engine::GameObject>(part);
  part->transform().SetParent(&transform());
  part->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  // Kept inactive until StartPart, so that a part preloaded ahead does not show over the one being
  // played.
  part->SetActive(false);
  if (isLate && latePart_ == i) {
    // Cleared before UsePrefab because the part may end inside its own start. That re-enters
    // EndLevel and StartGame, which may set isLate for the following part; clearing it afterwards
    // would drop that wait.
    isLate = false;
    engine::Debug::Log("Islate");
    UsePrefab(i);
  } else if (i == selectedPartial) {
    isComplete = true;
  }
}

// Issues no load itself: without an Init for part i the start just waits. One start can wait at a
// time, since a later request overwrites latePart_.
void Levels::StartGame(int i) {
  if (HasPart(i) && partLoads_[static_cast<std::size_t>(i)].arrived) {
    engine::Debug::Log("Compelete");
    UsePrefab(i);
  } else {
    engine::Debug::Log("isLate");
    isLate = true;
    latePart_ = i;
  }
}

void Levels::UsePrefab(int i) {
  if (i < 0 || i >= static_cast<int>(partialLevelsObj.size())) return;
  StartPart(partialLevelsObj[static_cast<std::size_t>(i)].Get(), i);
}

void Levels::Reset() {
  isLate = false;
  isComplete = false;
  latePart_ = -1;
}

// Pass isinited as true when the part was already preloaded; a second Init would supersede that
// load and make the start wait for a new one.
void Levels::SetNewSegment(int i, bool isinited) {
  if (!isinited) Init(i);
  StartGame(i);
}

void Levels::KeepPartVisible(int partId) {
  const int entry = partId + 1;
  if (entry >= 0 && entry < static_cast<int>(isActiveParts.size())) {
    isActiveParts[static_cast<std::size_t>(entry)] = true;
  }
}

// With three references, the end of part 1 gives next = 2 and starts part 2; the end of part 2
// gives next = 3 and ends the level under the controller's levelId, not the part id. Only that
// last result is forwarded; those of earlier parts are dropped.
void Levels::EndLevel(int i, LevelResultPtr result) {
  if (gameObject().IsBeingDestroyed()) return;  // the level is over or replaced: it ends nothing more
  const int next = i + 1;
  if (next >= PartCount()) {
    if (auto* controller = Game::Controller::LevelControler::Instance()) {
      controller->EndLevel(controller->levelId, std::move(result));
    }
    return;
  }
  if (!HasPart(next) || partLoads_[static_cast<std::size_t>(next)].ticket == 0) Init(next);
  StartGame(next);
  const auto staysVisible = [this](int entry) {
    return entry >= 0 && entry < static_cast<int>(isActiveParts.size()) && isActiveParts[static_cast<std::size_t>(entry)];
  };
  if (i == -1) {
    if (engine::GameObject* first = firstObj.Get()) first->SetActive(staysVisible(0));
  } else if (i >= 0 && i < static_cast<int>(partialLevelsObj.size())) {
    engine::Debug::Log(std::to_string(next));
    if (engine::GameObject* finished = partialLevelsObj[static_cast<std::size_t>(i)].Get()) {
      // next is i + 1, which is also the finished part's own entry in isActiveParts, not that of
      // the part now starting.
      finished->SetActive(staysVisible(next));
    }
  }
}
