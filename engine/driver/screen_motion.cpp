/*
 * Tells whether an object moves on the screen by comparing where it shows now with where it showed
 * in a stored snapshot. Note walks the active objects and overwrites the older of two snapshots,
 * so the previous one stays at hand. Moves picks the newest snapshot that is old enough, finds the
 * object by instance id and compares the six pose numbers. Both sides go through PoseOf, so stored
 * and fresh poses are measured alike.
 */
#include "engine/driver/screen_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/driver/probe_hooks.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine::driver {
namespace {

void NoteTree(const Transform &transform, std::vector<std::pair<int, ScreenMotion::Pose>> &out) {
  const GameObject &object = transform.gameObject();
  // An inactive object ends the walk here: nothing below it can be active in the hierarchy either.
  if (!object.activeInHierarchy()) return;
  ScreenMotion::Pose pose;
  if (ScreenMotion::PoseOf(object, pose)) out.emplace_back(object.GetInstanceID(), pose);
  for (int i = 0; i < transform.childCount(); ++i) {
    if (const Transform *child = transform.GetChild(i)) NoteTree(*child, out);
  }
}

bool ById(const std::pair<int, ScreenMotion::Pose> &a, int id) { return a.first < id; }

}  // namespace

bool ScreenMotion::PoseOf(const GameObject &object, Pose &pose) {
  if (auto box = hooks::UiRectScreenBox(object)) {
    pose = {box->x0, box->y0, box->x1, box->y1, 0.0f, 0.0f};
    return true;
  }
  const Camera *camera = Camera::main();
  if (camera == nullptr) return false;
  const Transform &t = object.transform();
  const Vector3 points[3] = {t.position(), t.TransformPoint({1.0f, 0.0f, 0.0f}), t.TransformPoint({0.0f, 1.0f, 0.0f})};
  for (int i = 0; i < 3; ++i) {
    const Vector3 screen = camera->WorldToScreenPoint(points[i]);
    pose[2 * i] = screen.x;
    pose[2 * i + 1] = screen.y;
  }
  return true;
}

void ScreenMotion::Note(World &world, std::int64_t frame) {
  newest_ = 1 - newest_;
  Snapshot &note = notes_[newest_];
  note.frame = frame;
  note.poses.clear();  // keeps its capacity: a note costs no allocation once the
                       // world's size is reached
  for (GameObject *root : world.RootObjects()) NoteTree(root->transform(), note.poses);
  // Moves looks ids up by binary search, which needs this order.
  std::sort(note.poses.begin(), note.poses.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
}

bool ScreenMotion::Moves(const GameObject &object, std::int64_t frame, std::int64_t sampleFrames) const {
  // With sampleFrames 6 a note must be at least 3 frames old: given notes at 100 and 106, a check
  // at 107 uses 100 and one at 109 uses 106.
  const std::int64_t oldest = frame - std::max<std::int64_t>(1, sampleFrames / 2);
  const Snapshot *note = nullptr;
  for (int i : {newest_, 1 - newest_}) {
    if (notes_[i].frame >= 0 && notes_[i].frame <= oldest) {
      note = &notes_[i];
      break;
    }
  }
  if (note == nullptr) return false;
  Pose now;
  if (!PoseOf(object, now)) return false;
  const int id = object.GetInstanceID();
  auto it = std::lower_bound(note->poses.begin(), note->poses.end(), id, ById);
  if (it == note->poses.end() || it->first != id) return true;  // it came in since
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Negated so that a NaN coordinate counts as movement.
    if (!(std::fabs(now[i] - it->second[i]) <= kMotionPixels)) return true;
  }
  return false;
}

void ScreenMotion::Clear() {
  for (Snapshot &note : notes_) {
    note.frame = -1;
    note.poses.clear();
  }
}

}  // namespace engine::driver
