/*
 * Holds one process-wide handle to a component and hands it out as an ILetterIndexAudio; each
 * registration replaces the one before.
 */
#include "levels/list/letter_index_audio.h"

#include "engine/component.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace {
engine::Ref<engine::Component>& LiveAudio() {
  static engine::Ref<engine::Component> audio;
  return audio;
}
}  // namespace

void LetterIndexAudio::Register(engine::Component* audio) {
  if (audio != nullptr && dynamic_cast<ILetterIndexAudio*>(audio) == nullptr) {
    engine::Debug::LogError("LetterIndexAudio: " + audio->gameObject().Path() +
                            " does not implement ILetterIndexAudio; no audio registered");
    // The null is still stored below, so a rejected component also drops the one registered
    // earlier.
    audio = nullptr;
  }
  LiveAudio() = engine::Ref<engine::Component>(audio);
}

void LetterIndexAudio::Unregister(const engine::Component* audio) {
  // If B registered after A, a late Unregister(A) leaves B in place.
  if (audio != nullptr && LiveAudio().Get() == audio) LiveAudio() = {};
}

ILetterIndexAudio* LetterIndexAudio::Live() { return dynamic_cast<ILetterIndexAudio*>(LiveAudio().Get()); }
