/*
 * Writes one log line and ends with the success code.
 */
#include "engine/log.h"

int main() {
  engine::Debug::Log("kidlearn: demo scene not built yet");
  return 0;
}
