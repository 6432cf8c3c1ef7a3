#pragma once
// ITracingHandler: the callbacks of the tracing controllers, implemented by every tracing game.
// - EndTracing(): the whole item (every sub-shape) is traced.
// - MistakeTracing(): an active stroke was abandoned and reset (one error).
// - CompleteTracedLetter(i): a shape or sub-shape is completed; i counts the shapes completed before it since the
//   last EndTracing.
// - CompleteTracedPartOfLetter(i): one more stroke of the current shape is completed; i = its completed strokes - 1.
// For an item of two sub-shapes with two strokes each the order is: Part(0); Part(1), Letter(0); Part(0);
// Part(1), Letter(1), EndTracing().
class ITracingHandler {
 public:
  virtual ~ITracingHandler() = default;
  virtual void EndTracing() = 0;
  virtual void MistakeTracing() = 0;
  virtual void CompleteTracedLetter(int i) = 0;
  virtual void CompleteTracedPartOfLetter(int i) = 0;
};
