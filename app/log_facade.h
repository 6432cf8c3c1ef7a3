#pragma once
// LOG: the app's own logging hook. It accepts any values and writes nothing, so the app's own log calls produce
// no output (and can never leak a token, password or code). The few places that must be seen in the log write to
// the engine log (engine/log.h) directly; those never pass a secret either.

struct LOG {
  LOG() = delete;  // nothing creates a LOG

  template <typename... Values>
  static void Log(const Values&... /*values*/) {}
};
