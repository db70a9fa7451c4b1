#include "platform/render/SurfaceCache.h"

#include "platform/render/RasterizerPixels.h"
#include "platform/render/SurfaceCacheSlot.h"

namespace platform::render {

namespace {

// A result to rebuild in place when nobody else holds it (no allocation once sized), else anew.
template <class T>
T& writable(std::shared_ptr<T>& p) {
    if (!p || p.use_count() != 1) p = std::make_shared<T>();
    return *p;
}

void buildOpacity(const Surface& s, OpacityMap& m) {
    m.chunksPerRow = (s.width + 7) >> 3;
    m.flags.assign(static_cast<size_t>(m.chunksPerRow) * s.height, 0);
    m.bits.assign(m.chunksPerRow <= 64 ? 3 * static_cast<size_t>(s.height) : 0, 0);
    for (int y = 0; y < s.height; ++y) {
        const uint32_t* row = s.pixels + static_cast<size_t>(y) * s.stride;
        uint8_t* out = m.flags.data() + static_cast<size_t>(y) * m.chunksPerRow;
        for (int x0 = 0; x0 < s.width; x0 += 8) {
            uint32_t all = 0xFF000000u, any = 0, partial = 0;
            for (int x = x0, x1 = std::min(x0 + 8, s.width); x < x1; ++x) {
                uint32_t a = row[x] >> 24;
                all &= row[x];
                any |= a;
                partial |= (a - 1) < 254;
            }
            const uint8_t f = static_cast<uint8_t>(((all >> 24) != 255 ? OpacityMap::kNotOpaque : 0) |
                                                   (any ? OpacityMap::kNotClear : 0) |
                                                   (partial ? OpacityMap::kPartial : 0));
            out[x0 >> 3] = f;
            if (!m.bits.empty())
                for (int k = 0; k < 3; ++k)
                    if (f & (1 << k)) m.bits[3 * static_cast<size_t>(y) + k] |= 1ull << (x0 >> 3);
        }
    }
}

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

std::shared_ptr<const OpacityMap> SurfaceCache::opacity(const Surface& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    Key k = keyOf(s);
    if (!opacity_ || !(opacityKey_ == k)) {
        buildOpacity(s, writable(opacity_));
        opacityKey_ = k;
    }
    return opacity_;
}

std::shared_ptr<const PremultipliedCopy> SurfaceCache::premultiplied(const Surface& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    Key k = keyOf(s);
    if (!premul_ || !(premulKey_ == k)) {
        buildPremultiplied(s, writable(premul_));
        premulKey_ = k;
    }
    return premul_;
}

std::shared_ptr<const PremultipliedCopy> premultipliedOf(const Surface& s) {
    if (s.cache) return s.cache->get().premultiplied(s);
    auto copy = std::make_shared<PremultipliedCopy>();
    buildPremultiplied(s, *copy);
    return copy;
}

SurfaceCache& SurfaceCacheSlot::get() {
    SurfaceCache* c = cache_.load(std::memory_order_acquire);
    if (c) return *c;
    auto* made = new SurfaceCache;
    if (cache_.compare_exchange_strong(c, made, std::memory_order_acq_rel)) return *made;
    delete made;  // another thread was first
    return *c;
}

void SurfaceCacheSlot::reset() { delete cache_.exchange(nullptr, std::memory_order_acq_rel); }

}  // namespace platform::render
