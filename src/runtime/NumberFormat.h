#pragma once
#include <cstdint>
#include <string>

namespace runtime {

// The one rule by which numbers become text: an int in plain decimal, a float with at most
// 15 significant digits ("%.15g"), no trailing zeros and no decimal point when whole.
std::string toString(int32_t value);
std::string toString(double value);

}  // namespace runtime
