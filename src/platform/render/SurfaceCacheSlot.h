#pragma once

#include <atomic>

namespace platform::render {

class SurfaceCache;

// A bitmap's place for what the rasteriser learns about its pixels (SurfaceCache), made on first
// use. A copy starts empty: the copy's pixels go their own way.
class SurfaceCacheSlot {
public:
    SurfaceCacheSlot() = default;
    SurfaceCacheSlot(const SurfaceCacheSlot&) {}
    SurfaceCacheSlot& operator=(const SurfaceCacheSlot&) {
        reset();
        return *this;
    }
    ~SurfaceCacheSlot() { reset(); }

    // The cache, made on the first call (safe from several threads at once).
    SurfaceCache& get();
    // Drops what was kept (not while another thread draws from the owner).
    void reset();

private:
    std::atomic<SurfaceCache*> cache_{nullptr};
};

}  // namespace platform::render
