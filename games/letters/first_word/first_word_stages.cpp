/*
 * Gives a stage's scale and its list of places, whose length also decides how many boxes
 * SetLevelAct3 switches on.
 */
#include "games/letters/first_word/first_word_stages.h"

namespace first_word {

StageLayout StageOf(int n) {
  switch (n) {
    case 1: return {1.8f, {{2.12f, -0.35f, 0}}};
    case 2: return {1.6f, {{3.7f, -0.6f, 0}, {-3.7f, 1.9f, 0}}};
    case 3: return {1.4f, {{2.2f, -2, 0}, {2.2f, 1.8f, 0}, {-2.2f, 1.8f, 0}}};
    case 4: return {1.4f, {{0.7f, -2, 0}, {5, -2, 0}, {3, 2, 0}, {-1.3f, 2, 0}}};
    case 5: return {1.4f, {{0.7f, -2.3f, 0}, {5, -2.3f, 0}, {5, 1.6f, 0}, {0.7f, 1.6f, 0}, {-3.6f, 2.18f, 0}}};
    case 6:
      return {1.2f, {{1.5f, -2.4f, 0}, {5, -2.4f, 0}, {5, 1.5f, 0}, {1.5f, 1.5f, 0}, {-2, 1.5f, 0}, {-5.5f, 1.5f, 0}}};
    // The default has no places, so the caller shows no box for it.
    default: return {};
  }
}

}  // namespace first_word
