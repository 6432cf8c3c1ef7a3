/*
 * Ties the tracing controller's events to the pen: Start registers this object as handler before
 * tracing begins, and the callbacks then log and, for a mistake or a finished stroke, recolour
 * through SetPen.
 */
#include "games/tracing/sample/sample_tracing.h"

#include "app/log_facade.h"
#include "engine/log.h"

namespace {
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
}  // namespace

void SampleTracing::Describe(engine::TypeBuilder<SampleTracing>& t) {
  t.Method("SelectedShap", &SampleTracing::SelectedShap);
  t.Method("SetMode", &SampleTracing::SetMode);
  t.Method("EndTracing", &SampleTracing::EndTracing);
  t.Method("MistakeTracing", &SampleTracing::MistakeTracing);
  t.Method("CompleteTracedLetter", &SampleTracing::CompleteTracedLetter);
  t.Method("CompleteTracedPartOfLetter", &SampleTracing::CompleteTracedPartOfLetter);
}

void SampleTracing::Start() {
  TracingController::Start();
  if (IsDuplicate()) return;
  SetTracingMode(false);
  SetRefrence(this);
  StartTracing();
}

void SampleTracing::SelectedShap(int id) { ShapesManager::Shape::selectedShapeID = id; }

void SampleTracing::StartTracing() {
  TracingController::StartTracing();
  // Runs on each start, so a call after a mistake also turns a red pen blue again.
  SetPen(kBlue);
}

void SampleTracing::EndTracing() { LOG::Log("End"); }

void SampleTracing::MistakeTracing() {
  LOG::Log("Mistake Tracing");
  SetWidth(0.3f);
  SetPen(kRed);
}

void SampleTracing::CompleteTracedLetter(int i) { LOG::Log("Complete Letter ", i); }

void SampleTracing::CompleteTracedPartOfLetter(int i) {
  LOG::Log("Complete Part  ", i, " Of Letteer");
  SetPen(kBlue);
}

void SampleTracing::SetPen(engine::Color colour) {
  // front() on an empty vector is undefined behaviour, so without a colour the pen is left alone;
  // the flag keeps repeated mistakes from filling the log.
  if (PencilColor.empty()) {
    if (!warnedNoPen_) engine::Debug::LogWarning(gameObject().Path() + ": PencilColor has no colour for the pen");
    warnedNoPen_ = true;
    return;
  }
  PencilColor.front() = colour;
}
