#pragma once
// VideoManager: a small player screen for a fixed designer list of online videos (`links`). One address plays at a
// time on the engine's video player `an`, with previous / next buttons, play / pause, mute, a seek bar and a
// seconds counter. Every entry point is bound to a control of the screen; nothing else calls it. Main thread only.
//
// - Start: the player's address = links[currentLink]; totalLength = 1 / the player's length (0 while the length
//   is not known yet); the two buttons are set as after a move (below).
// - Update, every frame: the counter `time` shows ShowTime(). While `setbar` (the seek bar is held): nowlength =
//   the bar's value and the player seeks to length x nowlength (the video follows the finger). Otherwise nowlength
//   = time / length (0 while the length is 0) and, once above 0.0001, the bar's value = nowlength without raising
//   the bar's change event (the bar follows the video; at the very start it is left where it is).
// - Previous() / Next(): currentLink one down / up, kept within the list (no wrap: the first and last video stay
//   where they are), then the player's address = links[currentLink] (which stops the player; Play starts it).
//   Buttons (listButtonManage[0] previous, [1] next): the previous button shows exactly when there is an earlier
//   video, the next button exactly when there is a later one, so a short list never hides both.
// - Play(txt): pauses a playing player and writes "Play" on txt, otherwise plays it and writes "Pause".
// - Mute(): toggles the mute of the player's direct audio track 0.
// - SetScrollbar(): toggles setbar (bound to the bar's press and to its release).
// - ShowTime(): the player's time truncated to whole seconds, as decimal text in Persian digits (a parent and a
//   child read them); also kept in timeS.
// Bad designer data is checked: an empty `links` makes Start, Previous and Next do nothing (logged once each
// call); a currentLink outside the list is brought into it; a missing player, label, bar or button is skipped.

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order

class VideoManager : public engine::Behaviour {
  ENGINE_COMPONENT(VideoManager, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<VideoManager>& t);

  void Previous();
  void Next();
  void Play(engine::Text* txt);
  void Mute();
  void SetScrollbar() { setbar = !setbar; }
  std::string ShowTime();

  engine::Ref<engine::VideoPlayer> an;
  std::string timeS;
  engine::Ref<engine::Text> time;
  engine::Ref<engine::Scrollbar> scrolbarVid;
  float nowlength = 0;
  float totalLength = 0;
  int timeAllVid = 0;  // not used
  bool setbar = false;
  std::vector<std::string> links;
  int currentLink = 0;
  std::vector<engine::Ref<engine::GameObject>> listButtonManage;  // [0] previous, [1] next

 protected:
  void Start() override;
  void Update() override;

 private:
  // Brings currentLink into the list and gives the player that address; false (logged) for an empty list.
  bool LoadCurrentLink(const char* operation);
  void UpdateButtons();
  void ShowButton(std::size_t index, bool shown);
};
