/*
 * Keeps a video player, a seek bar and two move buttons in step with one index into a list of
 * addresses. Start, Previous and Next all pass through LoadCurrentLink, which corrects the index
 * before the player gets an address, and UpdateButtons then works from the corrected index. Update
 * runs the other path: setbar decides whether the bar drives the player's time or the time drives
 * the bar.
 */
#include "analytics/video/video_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "platform/persian_digits.h"

void VideoManager::Describe(engine::TypeBuilder<VideoManager>& t) {
  t.Field("an", &VideoManager::an)
      .Field("timeS", &VideoManager::timeS)
      .Field("time", &VideoManager::time)
      .Field("scrolbarVid", &VideoManager::scrolbarVid)
      .Field("nowlength", &VideoManager::nowlength)
      .Field("totalLength", &VideoManager::totalLength)
      .Field("timeAllVid", &VideoManager::timeAllVid)
      .Field("setbar", &VideoManager::setbar)
      .Field("links", &VideoManager::links)
      .Field("currentLink", &VideoManager::currentLink)
      .Field("listButtonManage", &VideoManager::listButtonManage);
  t.Method("Previous", &VideoManager::Previous)
      .Method("Next", &VideoManager::Next)
      .Method("Play", &VideoManager::Play)
      .Method("Mute", &VideoManager::Mute)
      .Method("SetScrollbar", &VideoManager::SetScrollbar);
}

bool VideoManager::LoadCurrentLink(const char* operation) {
  // The empty test comes first because last would be -1 below, and std::clamp needs its lower
  // bound not above the upper one. With 3 links, a currentLink of 7 becomes 2.
  if (links.empty()) {
    engine::Debug::LogWarning(std::string("VideoManager ") + operation + " on '" + gameObject().Path() +
                              "': the video list is empty");
    return false;
  }
  const int last = static_cast<int>(links.size()) - 1;
  currentLink = std::clamp(currentLink, 0, last);
  if (engine::VideoPlayer* player = an.Get()) player->SetUrl(links[static_cast<std::size_t>(currentLink)]);
  return true;
}

void VideoManager::ShowButton(std::size_t index, bool shown) {
  if (index >= listButtonManage.size()) return;
  if (engine::GameObject* button = listButtonManage[index].Get()) button->SetActive(shown);
}

void VideoManager::UpdateButtons() {
  const int count = static_cast<int>(links.size());
  // With 3 links, index 0 shows only the next button, index 1 shows both and index 2 only the
  // previous one.
  ShowButton(0, count > 0 && currentLink > 0);
  ShowButton(1, count > 0 && currentLink < count - 1);
}

void VideoManager::Start() {
  const bool loaded = LoadCurrentLink("Start");
  // Runs even after a failed load, so that an empty list hides both buttons.
  UpdateButtons();
  if (!loaded) return;
  const engine::VideoPlayer* player = an.Get();
  const double length = player != nullptr ? player->length() : 0.0;
  totalLength = length > 0 ? static_cast<float>(1.0 / length) : 0.0f;
}

void VideoManager::Previous() {
  if (links.empty()) {
    // Called only for its warning: with no links it returns before it touches the player.
    LoadCurrentLink("Previous");
    return;
  }
  currentLink = currentLink > 0 ? currentLink - 1 : 0;
  LoadCurrentLink("Previous");
  UpdateButtons();
}

void VideoManager::Next() {
  if (links.empty()) {
    LoadCurrentLink("Next");
    return;
  }
  const int last = static_cast<int>(links.size()) - 1;
  // A negative designer index also steps first and is clamped afterwards: -4 becomes -3, then 0.
  currentLink = currentLink < last ? currentLink + 1 : last;
  LoadCurrentLink("Next");
  UpdateButtons();
}

void VideoManager::Play(engine::Text* txt) {
  engine::VideoPlayer* player = an.Get();
  if (player == nullptr) return;
  if (player->isPlaying()) {
    player->Pause();
    if (txt != nullptr) txt->SetText("Play");
  } else {
    player->Play();
    if (txt != nullptr) txt->SetText("Pause");
  }
}

void VideoManager::Mute() {
  engine::VideoPlayer* player = an.Get();
  if (player == nullptr || player->controlledAudioTrackCount() < 1) return;
  player->SetDirectAudioMute(0, !player->GetDirectAudioMute(0));
}

std::string VideoManager::ShowTime() {
  const engine::VideoPlayer* player = an.Get();
  const double seconds = player != nullptr ? player->time() : 0.0;
  timeS = platform::PersianDigits(static_cast<long long>(std::trunc(seconds)));
  return timeS;
}

void VideoManager::Update() {
  const std::string shown = ShowTime();
  if (engine::Text* label = time.Get()) label->SetText(shown);
  engine::VideoPlayer* player = an.Get();
  if (player == nullptr) return;
  const double length = player->length();
  engine::Scrollbar* bar = scrolbarVid.Get();
  if (setbar) {
    if (bar == nullptr) return;
    nowlength = bar->value();
    // A bar at 0.25 on a 200 second video seeks to second 50, again on each frame while setbar is
    // on.
    player->SetTime(length * nowlength);
    return;
  }
  nowlength = length > 0 ? static_cast<float>(player->time() / length) : 0.0f;
  if (nowlength > 0.0001f && bar != nullptr) bar->SetValueWithoutNotify(nowlength);
}
