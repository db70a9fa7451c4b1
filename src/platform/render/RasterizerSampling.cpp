/*
 * Searches out, for each alpha, a multiplier and offset that replace a rounded division exactly,
 * and shares the finished table through one accessor.
 */
#include "platform/render/RasterizerSampling.h"

#include <algorithm>

namespace platform::render::raster {

Unpremultiply::Unpremultiply() {
    m[0] = b[0] = 0;
    for (uint32_t a = 1; a < 256; ++a) {
        const uint32_t base = 255u * 65536u / a;
        for (uint32_t cand = base - 3; cand <= base + 3; ++cand) {
            // The offsets that suit every x so far form [lo, hi): each x needs want·65536 <=
            // x·cand + b < (want + 1)·65536.
            uint32_t lo = 0, hi = 1u << 31;
            for (uint32_t x = 0; x <= a; ++x) {
                const uint32_t want = (x * 255 + a / 2) / a;
                const int64_t l = static_cast<int64_t>(want) * 65536 - static_cast<int64_t>(x) * cand;
                const int64_t h = static_cast<int64_t>(want + 1) * 65536 - static_cast<int64_t>(x) * cand;
                lo = static_cast<uint32_t>(std::max<int64_t>(lo, l));
                hi = static_cast<uint32_t>(std::min<int64_t>(hi, h));
            }
            // The first multiplier with a non-empty range wins, with its smallest offset: a = 255
            // gives m = 65533, b = 765.
            if (lo < hi) {
                m[a] = cand;
                b[a] = lo;
                break;
            }
        }
    }
}

const Unpremultiply& unpremultiply() {
    // Built on the first call; C++ makes concurrent first callers wait for it.
    static const Unpremultiply table;
    return table;
}

}  // namespace platform::render::raster
