/*
 * Draws a line between two transforms and runs a coroutine that shifts its texture in steps.
 * MakeLine starts that coroutine and HideLine stops it through the handle kept in lineAnimation_.
 */
#include "gamekit/scene/line_maker.h"

#include <array>

#include "engine/game_object.h"
#include "engine/log.h"

void LineMaker::Describe(engine::TypeBuilder<LineMaker>& t) {
  t.Field("startPoint", &LineMaker::startPoint).Field("endPoint", &LineMaker::endPoint);
  t.Method("MakeLine", &LineMaker::MakeLine);
  t.Method("HideLine", &LineMaker::HideLine);
}

void LineMaker::Start() { TakeLineRenderer(); }

engine::LineRenderer* LineMaker::TakeLineRenderer() {
  // Looks the component up again whenever the reference is empty, so MakeLine does not depend on
  // Start having run.
  if (lineRenderer_.Get() == nullptr) lineRenderer_ = GetComponent<engine::LineRenderer>();
  return lineRenderer_.Get();
}

void LineMaker::MakeLine() {
  engine::LineRenderer* line = TakeLineRenderer();
  engine::Transform* from = startPoint.Get();
  engine::Transform* to = endPoint.Get();
  if (line == nullptr || from == nullptr || to == nullptr) {
    engine::Debug::LogWarning("LineMaker on " + name() + ": no line renderer or a line end is not set; no line");
    return;
  }
  // The positions are read once here, so the line does not follow the end points if they move
  // later.
  const std::array<engine::Vector3, 2> points{from->position(), to->position()};
  line->SetPositions(points);
  lineAnimation_ = StartCoroutine(Scroll());
}

void LineMaker::HideLine() {
  if (engine::LineRenderer* line = lineRenderer_.Get()) line->SetPositionCount(0);
  StopCoroutine(lineAnimation_);
}

engine::Routine LineMaker::Scroll() {
  while (true) {
    // Waiting comes first, so the offset is unchanged for the first half second.
    co_await engine::WaitForSeconds(kScrollPeriod);
    // The renderer may have been removed while the line showed; the scroll then just waits on.
    if (engine::LineRenderer* line = lineRenderer_.Get()) line->material()->textureOffset.x += kScrollStep;
  }
}
