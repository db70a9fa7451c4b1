#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/Surface.h"
#include "platform/render/SurfaceCacheSlot.h"

namespace platform::display {

class DisplayObject;
// Declared only: BlendMode{} is NORMAL, so this header needs no blend table (include BlendMode.h to
// name a mode).
enum class BlendMode : uint8_t;

// An image of 32-bit straight (not premultiplied) ARGB pixels, 0xAARRGGBB, row-major, so that
// getPixel32 returns exactly what was stored. A non-transparent bitmap keeps alpha 0xFF on every
// write. A size of 0 or less gives an empty bitmap. After dispose() every operation is a safe
// no-op, reads give 0 and the size reads 0.
class BitmapData {
public:
    static constexpr int RED = 1, GREEN = 2, BLUE = 4, ALPHA = 8;  // copyChannel channels

    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    // A transparent bitmap taking these pixels (width × height of them, row-major) without filling
    // first, for decoders; a size of 0 or less or another number of pixels gives an empty bitmap.
    BitmapData(int width, int height, std::vector<uint32_t>&& pixels);

    int get_width() const { return width_; }
    int get_height() const { return height_; }
    geom::Rectangle get_rect() const { return geom::Rectangle(0, 0, width_, height_); }
    bool get_transparent() const { return transparent_; }
    bool isDisposed() const { return disposed_; }

    std::shared_ptr<BitmapData> clone() const;
    void dispose();
    void dumpBits() {}
    void lock() {}
    void unlock() {}

    // Replaces the pixels (alpha included) of the rectangle, its coordinates truncated, clipped.
    void fillRect(const geom::Rectangle& rect, uint32_t color);
    // Copies srcRect of src to destPoint, clipped against both; with mergeAlpha the source is
    // composited over (source-over), else it replaces. Safe when src is this bitmap.
    void copyPixels(const BitmapData& src, const geom::Rectangle& srcRect, const geom::Point& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const geom::Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);
    // Copies one channel (RED, GREEN, BLUE or ALPHA) of srcRect of src into one channel here.
    void copyChannel(const BitmapData& src, const geom::Rectangle& srcRect, const geom::Point& destPoint,
                     int srcChannel, int destChannel);
    // Composites a bitmap through the matrix (identity when null); the colour transform applies to
    // the source first; clipRect is in this bitmap's coordinates.
    void draw(const BitmapData& source, const geom::Matrix* matrix = nullptr,
              const geom::ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode{},
              const geom::Rectangle* clipRect = nullptr, bool smoothing = false);
    // Renders a display object (and its subtree) into this bitmap, the same way the stage is drawn.
    void draw(const DisplayObject& source, const geom::Matrix* matrix = nullptr,
              const geom::ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode{},
              const geom::Rectangle* clipRect = nullptr, bool smoothing = false);

    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    uint32_t getPixel32(int x, int y) const;
    // Sets RGB and keeps the pixel's alpha; out-of-range writes are ignored.
    void setPixel(int x, int y, uint32_t rgb);
    void setPixel32(int x, int y, uint32_t argb);
    // Bytes A, R, G, B per pixel of the truncated rectangle, row-major; always w×h×4 bytes,
    // 0 for pixels outside the bitmap.
    std::vector<uint8_t> getPixels(const geom::Rectangle& rect) const;
    // c' = clamp(round(c·multiplier + offset), 0, 255) for R, G, B and A over the rectangle.
    void colorTransform(const geom::Rectangle& rect, const geom::ColorTransform& ct);

    // Rises with every change in place, so that caches can tell the pixels changed.
    uint64_t get_changeCount() const { return changeCount_; }
    void markChanged() { ++changeCount_; }

    // Learns now what the rasteriser learns of the pixels the first time it draws from them (which
    // are clear, opaque or neither), so that the first frame that draws from a large sheet does not
    // pay for it. A later change of the pixels makes the rasteriser learn them again.
    void prepareToDraw() const;

    // Raw access for the rasteriser and codecs (null when empty or disposed).
    render::Surface surface();
    render::Surface surface() const;
    uint32_t* data() { return pixels_.empty() ? nullptr : pixels_.data(); }
    const uint32_t* data() const { return pixels_.empty() ? nullptr : pixels_.data(); }

private:
    int width_ = 0, height_ = 0;
    bool transparent_ = true;
    bool disposed_ = false;
    uint64_t changeCount_ = 0;
    std::vector<uint32_t> pixels_;
    mutable render::SurfaceCacheSlot renderCache_;  // what the rasteriser learned of the pixels (by change count)
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace platform::display
