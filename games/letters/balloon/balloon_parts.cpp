/*
 * Registers the balloon-letter game's small components and plays its sounds. Playback goes through
 * the shared audio manager, board clips as effects and spoken clips as dialogue, and both paths
 * stay silent when there is no manager.
 */
#include "games/letters/balloon/balloon_parts.h"

#include "gamekit/audio_manager.h"
#include "games/letters/build_letter/build_letter_rules.h"

#include <cstddef>

void Memorize_WordBloob_Arrow::Describe(engine::TypeBuilder<Memorize_WordBloob_Arrow>& t) {
  t.Field("StartAttack", &Memorize_WordBloob_Arrow::StartAttack);
  t.Field("FirstPos", &Memorize_WordBloob_Arrow::FirstPos);
  t.Method("StartAttackBull", &Memorize_WordBloob_Arrow::StartAttackBull);
}

// Stored in the parent's space, so the value still marks the same spot on the parent after the
// parent has moved.
void Memorize_WordBloob_Arrow::Start() { FirstPos = transform().localPosition(); }

void Memorize_WordBloob_Kalame::Describe(engine::TypeBuilder<Memorize_WordBloob_Kalame>& t) {
  t.Field("spr", &Memorize_WordBloob_Kalame::spr);
  t.Field("Audio", &Memorize_WordBloob_Kalame::Audio);
}

void Memorize_WordBloob_TableSound::Describe(engine::TypeBuilder<Memorize_WordBloob_TableSound>& t) {
  t.Field("OpenSound", &Memorize_WordBloob_TableSound::OpenSound);
  t.Field("CloseSound", &Memorize_WordBloob_TableSound::CloseSound);
  t.Method("OpenTableSoundStart", &Memorize_WordBloob_TableSound::OpenTableSoundStart);
  t.Method("CloseTableSoundStart", &Memorize_WordBloob_TableSound::CloseTableSoundStart);
}

void Memorize_WordBloob_TableSound::OpenTableSoundStart() {
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlaySFXClip(OpenSound, true);
}

void Memorize_WordBloob_TableSound::CloseTableSoundStart() {
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlaySFXClip(CloseSound, true);
}

namespace balloon {

void Speak(const std::vector<engine::AudioClipRef>& clips, bool stopFirst) {
  auto* audio = Game::Asset::AudioManager::Instance();
  if (audio == nullptr) return;
  // Stopping comes before the empty check, so with `stopFirst` an empty list still cuts off the
  // running dialogue.
  if (stopFirst) {
    if (engine::AudioSource* dialogue = audio->DialogueSource()) dialogue->Stop();
  }
  if (clips.empty()) return;
  // The list holds at least one clip here, so the index is asked for with a count of 1 or more.
  audio->PlayDialogue(clips[static_cast<std::size_t>(build_letter::SpokenClipIndex(static_cast<int>(clips.size())))],
                      false, false);
}

}  // namespace balloon
