#pragma once
// SampleDrag: the sample game of the drag framework and the pattern the drag games follow. Pieces (dragObjects)
// are dragged onto their slots (rightPlaces); when every piece is placed the part ends.
//
// StartGame() takes the PartialLevel of its own object, stores itself in `drags`, runs the set-up step and
// StartDrag(). Its frame step runs only while hasStarted (designer-set). EndGame() ends the part once, with a
// result naming the level; NextDrag() and InitLevel() only keep what they are given.
//
// Helpers acting on the piece at selectedIndex (bound to animation events or buttons by content):
// ChangeSortingOrder(start) raises it to targetSortingOrder and back; ChangeScale(start) multiplies the scale by
// targetScaleIndex and back; UseAnimator(move) sets the animator bool "Move"; PlaySound(1) loops the piece's
// moveAudioClips entry, PlaySound(2) plays its rightAudioClips entry once, PlaySound(3) a random wrongAudioClips
// entry once (on the component's own AudioSource); BackToOriginalPlace() puts it at originalPosition. Missing
// pieces, components or list entries make a helper do nothing.
//
// Designer fields: those of DragHandler, plus hasStarted, targetSortingOrder, targetScaleIndex, moveAudioClips,
// rightAudioClips, wrongAudioClips, originalPosition.

#include "engine/assets/audio_clip.h"
#include "engine/math/vector3.h"
#include "gamekit/drag/drag_handler.h"
#include "gamekit/level/level_protocol.h"

#include <vector>

class SampleDrag : public DragHandler<SampleDrag>, public IDragHandler, public IGameHandler {
  ENGINE_COMPONENT(SampleDrag, DragHandler<SampleDrag>)

 public:
  static void Describe(engine::TypeBuilder<SampleDrag>& t);

  void StartGame() override;
  void InitLevel(LevelAssetPtr data) override { level_ = std::move(data); }
  void EndGame() override;
  void NextDrag(int /*i*/) override {}

  void BeginDrag(engine::Vector3 touchPos) override { DragHandlerBase::BeginDrag(touchPos); }
  void MoveDrag(engine::Vector3 touchPos) override { DragHandlerBase::MoveDrag(touchPos); }
  void EndDrag(engine::Vector3 touchPos) override { DragHandlerBase::EndDrag(touchPos); }
  void CancelDrag(engine::Vector3 touchPos) override { DragHandlerBase::CancelDrag(touchPos); }

  void ChangeSortingOrder(bool start);
  void ChangeScale(bool start);
  void UseAnimator(bool move);
  void PlaySound(int identifier);
  void BackToOriginalPlace();

  bool hasStarted = false;
  int targetSortingOrder = 10;
  float targetScaleIndex = 1.2f;
  std::vector<engine::AudioClipRef> moveAudioClips;
  std::vector<engine::AudioClipRef> rightAudioClips;
  std::vector<engine::AudioClipRef> wrongAudioClips;
  engine::Vector3 originalPosition;

 protected:
  void Update() override;

 private:
  engine::GameObject* SelectedPiece() const;

  LevelAssetPtr level_;
  engine::Ref<Game::Asset::IPartialLevel> partialLevel_;
  bool ended_ = false;
  int rememberedSortingOrder_ = 0;
  engine::Vector3 rememberedScale_{1.0f, 1.0f, 1.0f};
};
