#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/render/Surface.h"

namespace platform::render {

// What is clear, opaque or neither in a source, per row and per 8-texel chunk (chunk c of a row
// holds the texels 8c .. 8c + 7).
struct OpacityMap {
    static constexpr uint8_t kNotOpaque = 1;  // some texel's alpha is below 255
    static constexpr uint8_t kNotClear = 2;   // some texel's alpha is above 0
    static constexpr uint8_t kPartial = 4;    // some texel's alpha is neither 0 nor 255

    int chunksPerRow = 0;
    std::vector<uint8_t> flags;  // row after row
    // Sources of at most 64 chunks a row: the same as three words a row (kNotOpaque, kNotClear,
    // kPartial), bit c for chunk c.
    std::vector<uint64_t> bits;

    // The chunks holding the texels x0 .. x1 (inclusive) of a row.
    struct Chunks {
        int c0, c1;
        uint64_t mask;
    };
    static Chunks chunks(int x0, int x1) {
        const int c0 = x0 >> 3, c1 = x1 >> 3;
        return {c0, c1, c1 - c0 < 64 && c0 < 64 ? (~0ull >> (63 - (c1 - c0))) << c0 : 0};
    }
    // The flags of those chunks in row y: what they say absent is absent from those texels.
    __attribute__((always_inline)) uint8_t span(int y, const Chunks& c) const {
        if (!bits.empty()) {
            const uint64_t* b = bits.data() + 3 * static_cast<size_t>(y);
            return static_cast<uint8_t>(((b[0] & c.mask) ? kNotOpaque : 0) | ((b[1] & c.mask) ? kNotClear : 0) |
                                        ((b[2] & c.mask) ? kPartial : 0));
        }
        const uint8_t* row = flags.data() + static_cast<size_t>(y) * chunksPerRow;
        uint8_t f = 0;
        for (int k = c.c0; k <= c.c1; ++k) f |= row[k];
        return f;
    }
    uint8_t span(int y, int x0, int x1) const { return span(y, chunks(x0, x1)); }
};

// The source with each channel premultiplied by its alpha: 0xAARRGGBB with R = round(r·a / 255),
// likewise G and B; the same size and stride as the source.
struct PremultipliedCopy {
    std::vector<uint32_t> pixels;
};

// What the rasteriser keeps about one bitmap's pixels, checked against their change count and
// rebuilt when it is stale. Each result stays valid as long as the caller holds it.
class SurfaceCache {
public:
    std::shared_ptr<const OpacityMap> opacity(const Surface& s);
    std::shared_ptr<const PremultipliedCopy> premultiplied(const Surface& s);

private:
    struct Key {
        const uint32_t* pixels = nullptr;
        int width = 0, height = 0, stride = 0;
        uint64_t version = 0;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const Surface& s) { return {s.pixels, s.width, s.height, s.stride, s.version}; }
    // `value` as kept under `key`, built anew first when s is not what it was built from.
    template <class T, class Build>
    std::shared_ptr<const T> kept(std::shared_ptr<T>& value, Key& key, const Surface& s, Build build);

    std::mutex mutex_;
    Key opacityKey_, premulKey_;
    std::shared_ptr<OpacityMap> opacity_;
    std::shared_ptr<PremultipliedCopy> premul_;
};

namespace raster {
// The opacity flags of every chunk of every row of s, row after row, by the row kernels in use.
void opacityRows(const Surface& s, uint8_t* flags, int chunksPerRow);
}  // namespace raster

// The premultiplied copy of a source: its cache's when it has one, else made for the caller.
std::shared_ptr<const PremultipliedCopy> premultipliedOf(const Surface& s);

}  // namespace platform::render
