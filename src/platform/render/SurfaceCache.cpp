/*
 * Derives opacity flags and premultiplied pixels from a surface and keeps them until its key
 * (pixel pointer, size, stride, version) changes. Both kinds go through kept, which compares keys
 * and rebuilds under one mutex. The slot creates its cache on first use without a lock.
 */
#include "platform/render/SurfaceCache.h"

#include <algorithm>
#include <cstring>

#include "platform/render/RasterizerPixels.h"
#include "platform/render/SurfaceCacheSlot.h"

namespace platform::render {

namespace {

// A result to rebuild in place when nobody else holds it (no allocation once sized), else anew.
template <class T>
T& writable(std::shared_ptr<T>& p) {
    // A count of 1 means only the cache holds the result. New holders are added only under kept's
    // mutex, so the count cannot rise during a rebuild, and results already handed out keep their
    // contents.
    if (!p || p.use_count() != 1) p = std::make_shared<T>();
    return *p;
}

void buildOpacity(const Surface& s, OpacityMap& m) {
    m.chunksPerRow = (s.width + 7) >> 3;
    m.flags.resize(static_cast<size_t>(m.chunksPerRow) * s.height);
    raster::opacityRows(s, m.flags.data(), m.chunksPerRow);
    // Up to 64 chunks (512 texels) fit one word per flag; wider sources leave bits empty, and span
    // reads flags instead. Zeroing matters because the loop below only ORs bits in.
    m.bits.assign(m.chunksPerRow <= 64 ? 3 * static_cast<size_t>(s.height) : 0, 0);
    if (m.bits.empty()) return;
    for (int y = 0; y < s.height; ++y) {
        const uint8_t* row = m.flags.data() + static_cast<size_t>(y) * m.chunksPerRow;
        uint64_t* bits = m.bits.data() + 3 * static_cast<size_t>(y);
        for (int c = 0; c < m.chunksPerRow; c += 8) {
            // Eight chunks' flag bytes at once: bit k of each byte gathered into one byte.
            uint64_t word = 0;
            std::memcpy(&word, row + c, static_cast<size_t>(std::min(8, m.chunksPerRow - c)));
            // The multiplication moves the flag of byte j from bit 8j to bit 56 + j, so the top
            // byte holds eight chunks in order, given little-endian loading.
            for (int k = 0; k < 3; ++k)
                bits[k] |= ((((word >> k) & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56) << c;
        }
    }
}

// Keeps the source's stride so one index serves both; padding past width is not written. Alpha 128
// turns a channel of 100 into 50.
void buildPremultiplied(const Surface& s, PremultipliedCopy& p) {
    p.pixels.resize(static_cast<size_t>(s.stride) * s.height);
    for (int y = 0; y < s.height; ++y) {
        const uint32_t* in = s.pixels + static_cast<size_t>(y) * s.stride;
        uint32_t* out = p.pixels.data() + static_cast<size_t>(y) * s.stride;
        for (int x = 0; x < s.width; ++x) {
            uint32_t v = in[x], a = v >> 24;
            out[x] = (a << 24) | (raster::div255(((v >> 16) & 255) * a) << 16) |
                     (raster::div255(((v >> 8) & 255) * a) << 8) | raster::div255((v & 255) * a);
        }
    }
}

}  // namespace

template <class T, class Build>
std::shared_ptr<const T> SurfaceCache::kept(std::shared_ptr<T>& value, Key& key, const Surface& s, Build build) {
    // Held through the build, so a second caller waits and then finds the fresh result.
    std::lock_guard<std::mutex> lock(mutex_);
    const Key k = keyOf(s);
    if (!value || !(key == k)) {
        build(s, writable(value));
        key = k;
    }
    return value;
}

std::shared_ptr<const OpacityMap> SurfaceCache::opacity(const Surface& s) {
    return kept(opacity_, opacityKey_, s, buildOpacity);
}

std::shared_ptr<const PremultipliedCopy> SurfaceCache::premultiplied(const Surface& s) {
    return kept(premul_, premulKey_, s, buildPremultiplied);
}

// Without a cache slot the whole surface is converted again on each call.
std::shared_ptr<const PremultipliedCopy> premultipliedOf(const Surface& s) {
    if (s.cache) return s.cache->get().premultiplied(s);
    auto copy = std::make_shared<PremultipliedCopy>();
    buildPremultiplied(s, *copy);
    return copy;
}

SurfaceCache& SurfaceCacheSlot::get() {
    SurfaceCache* c = cache_.load(std::memory_order_acquire);
    if (c) return *c;
    // Threads may race to here; the exchange lets one win, and on failure loads the winner's
    // pointer into c.
    auto* made = new SurfaceCache;
    if (cache_.compare_exchange_strong(c, made, std::memory_order_acq_rel)) return *made;
    delete made;  // another thread was first
    return *c;
}

// References from get() dangle after this, so no thread may still be using the cache; shared
// results already handed out survive.
void SurfaceCacheSlot::reset() { delete cache_.exchange(nullptr, std::memory_order_acq_rel); }

}  // namespace platform::render
