#pragma once
// The numerals the number games show, for the driver's numeral rule (engine/driver/numeral_rule.h): each built
// numeral character (games/numbers/numeral/number.h), its digits' body pictures, and each built silhouette, its
// digit outlines, most significant digit first. A silhouette a numeral stands on is left out (it shows only where
// the numeral does not cover it).

#include <vector>

#include "engine/driver/numeral_rule.h"

void NumeralsOfPlay(std::vector<engine::driver::ShownNumeral>& out);
