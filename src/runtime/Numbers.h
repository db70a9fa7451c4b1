#pragma once
#include <cmath>
#include <cstdint>

// The number rules, in one audited place, so that no conversion has undefined behaviour:
// Int is a 32-bit integer that wraps around; Float is a double; converting a Float to an Int
// truncates toward zero and wraps modulo 2^32; NaN and the infinities become 0.
namespace runtime {

inline int32_t wrapInt32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Float to Int: truncation toward zero, wrap-around modulo 2^32, 0 for NaN and infinities.
inline int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<int32_t>(t);
    double m = std::fmod(t, 4294967296.0);  // exact for doubles; keeps the dividend's sign
    if (m < 0) m += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

// Int arithmetic wraps at 32 bits.
inline int32_t addInt32(int32_t a, int32_t b) { return wrapInt32(static_cast<int64_t>(a) + b); }
inline int32_t subInt32(int32_t a, int32_t b) { return wrapInt32(static_cast<int64_t>(a) - b); }
inline int32_t mulInt32(int32_t a, int32_t b) { return wrapInt32(static_cast<int64_t>(a) * b); }
inline int32_t negInt32(int32_t a) { return wrapInt32(-static_cast<int64_t>(a)); }

// Integer division and remainder; division by zero gives 0 rather than trapping.
inline int32_t divInt32(int32_t a, int32_t b) { return b == 0 ? 0 : wrapInt32(static_cast<int64_t>(a) / b); }
inline int32_t modInt32(int32_t a, int32_t b) { return b == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(a) % b); }

// Floor, ceil and round (floor(v + 0.5)) to an Int, with the same wrap-around rule.
inline int32_t floorInt(double v) { return toInt32(std::floor(v)); }
inline int32_t ceilInt(double v) { return toInt32(std::ceil(v)); }
inline int32_t roundInt(double v) { return toInt32(std::floor(v + 0.5)); }

}  // namespace runtime
