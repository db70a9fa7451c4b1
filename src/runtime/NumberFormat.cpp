/*
 * Formats numbers as text; 0.1 + 0.2 gives "0.3", as digits past the fifteenth are rounded away.
 */
#include "runtime/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace runtime {

std::string toString(int32_t value) { return std::to_string(value); }

std::string toString(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    // Negative zero would otherwise keep its sign.
    if (text == "-0") text = "0";
    return text;
}

}  // namespace runtime
