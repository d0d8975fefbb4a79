#pragma once
// round(x): nearest integer, an exact half going to the even neighbour. A result that
// does not fit the target integer is a failure (GuastoLettura).
#include <cstdint>

namespace scenario {

int32_t arrotonda(double x);
int16_t arrotonda16(double x);

}  // namespace scenario
