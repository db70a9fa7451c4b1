/*
 * Holds the pixel storage and the editing operations of an image. The rectangle edits turn their
 * coordinates into ints, clip them, walk the remaining rows and then raise changeCount_. surface()
 * hands that count to the rasteriser together with the cache slot, which is how stale knowledge of
 * the pixels is noticed. Drawing with a matrix is passed on to Rasterizer for bitmaps and to
 * Compositor for display objects. pixels_ holds exactly width_ × height_ values or is empty, and
 * the index arithmetic relies on that. Code that writes through data() must call markChanged()
 * itself.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/BlendMode.h"
#include "platform/render/Compositor.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/SurfaceCache.h"
#include "runtime/Numbers.h"

namespace platform::display {

// The header uses the zero value as draw's default without seeing the enumerators, so placing
// another mode first in the enum has to stop the build instead of silently changing that default.
static_assert(BlendMode{} == BlendMode::NORMAL, "the header's default blend mode is BlendMode{}");

namespace {

// Width and height may still be zero or negative here; clipTo rejects those.
struct IntRect {
    int x, y, w, h;
};

IntRect truncRect(const geom::Rectangle& r) {
    return {runtime::toInt32(r.x), runtime::toInt32(r.y), runtime::toInt32(r.width), runtime::toInt32(r.height)};
}

// Clips (x, y, w, h) to [0, W) × [0, H); false when nothing is left.
bool clipTo(int& x, int& y, int& w, int& h, int W, int H) {
    // The sums are done in 64 bits because x + w can exceed an int. With x = -3, w = 10 and W = 5,
    // the edges become 0 and 5, so x = 0 and w = 5. A negative w puts x1 below x0 and counts as
    // empty. The arguments are changed only on success.
    int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    int64_t x1 = std::min<int64_t>(static_cast<int64_t>(x) + w, W);
    int64_t y1 = std::min<int64_t>(static_cast<int64_t>(y) + h, H);
    if (x1 <= x0 || y1 <= y0) return false;
    x = static_cast<int>(x0);
    y = static_cast<int>(y0);
    w = static_cast<int>(x1 - x0);
    h = static_cast<int>(y1 - y0);
    return true;
}

// A null transform leaves ColorXf at its defaults.
render::ColorXf toXf(const geom::ColorTransform* ct) {
    render::ColorXf c;
    if (!ct) return c;
    c.rm = ct->redMultiplier;
    c.gm = ct->greenMultiplier;
    c.bm = ct->blueMultiplier;
    c.am = ct->alphaMultiplier;
    c.ro = ct->redOffset;
    c.go = ct->greenOffset;
    c.bo = ct->blueOffset;
    c.ao = ct->alphaOffset;
    return c;
}

render::Affine toAffine(const geom::Matrix* m) {
    if (!m) return render::Affine{};
    return render::Affine{m->a, m->b, m->c, m->d, m->tx, m->ty};
}

// Pixels whose centres lie inside clipRect (destination coordinates).
render::Clip clipOf(const BitmapData& bd, const geom::Rectangle* clipRect) {
    render::Clip c = render::Clip::box(0, 0, bd.get_width(), bd.get_height());
    if (clipRect) {
        // Pixel n has its centre at n + 0.5, so ceil(edge - 0.5) is the first pixel at or past an
        // edge. A left edge of 0.5 still includes pixel 0, while 0.6 starts at pixel 1. The right
        // edge uses the same formula but is exclusive, so adjoining clip rectangles neither share
        // nor miss a pixel.
        double x0 = std::ceil(clipRect->x - 0.5), y0 = std::ceil(clipRect->y - 0.5);
        double x1 = std::ceil(clipRect->x + clipRect->width - 0.5);
        double y1 = std::ceil(clipRect->y + clipRect->height - 0.5);
        // Written as negated comparisons so that a NaN edge also gives an empty clip.
        if (!(x0 < x1) || !(y0 < y1)) return render::Clip::box(0, 0, 0, 0);
        // Casting a double outside the int range is undefined, so far-off edges are pulled in
        // before the cast.
        auto clampD = [](double v) { return static_cast<int>(std::clamp(v, -1.0, 1e9)); };
        c.intersectBox(clampD(x0), clampD(y0), clampD(x1), clampD(y1));
    }
    return c;
}

}  // namespace

// The size stays 0 × 0 when either side is not positive. The pixel count is multiplied as size_t,
// since a product such as 50000 × 50000 does not fit an int.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor) : transparent_(transparent) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    if (!transparent_) fillColor |= 0xFF000000u;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fillColor);
}

BitmapData::BitmapData(int width, int height, std::vector<uint32_t>&& pixels) {
    // Checked before any member is set, so a wrong pixel count cannot leave a size that disagrees
    // with pixels_. The caller's vector is then left unmoved.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Starts from an empty bitmap to avoid filling pixels that are overwritten at once. The copy
    // gets its own cache slot and a change count from 0; a clone of a disposed bitmap is disposed
    // too.
    auto c = std::make_shared<BitmapData>(0, 0, transparent_);
    c->width_ = width_;
    c->height_ = height_;
    c->pixels_ = pixels_;
    c->disposed_ = disposed_;
    return c;
}

// Other holders of the shared pointer may go on using this object, so the size drops to 0 and the
// bounds checks then turn their reads and writes away.
void BitmapData::dispose() {
    if (disposed_) return;
    width_ = height_ = 0;
    disposed_ = true;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels_);
    renderCache_.reset();
    ++changeCount_;
}

// The surface points straight into pixels_ and renderCache_ and owns neither, so it must not
// outlive this bitmap or be used after dispose(). An empty bitmap yields a default Surface.
render::Surface BitmapData::surface() {
    render::Surface s;
    if (pixels_.empty()) return s;
    s.pixels = pixels_.data();
    s.width = width_;
    s.height = height_;
    s.stride = width_;
    s.transparent = transparent_;
    // The cache and the version belong together: a write that does not raise changeCount_ would
    // let the rasteriser go on using what it learned of the old pixels.
    s.cache = &renderCache_;
    s.version = changeCount_;
    return s;
}

// Shares the other overload's body through the cast; use the result of a const bitmap as a source
// only, as draw does.
render::Surface BitmapData::surface() const { return const_cast<BitmapData*>(this)->surface(); }

void BitmapData::prepareToDraw() const {
    const render::Surface s = surface();
    // The result is dropped on purpose: the call is made to fill the cache slot, which is mutable
    // so that this works on a const bitmap.
    if (s.valid()) renderCache_.get().opacity(s);
}

void BitmapData::fillRect(const geom::Rectangle& rect, uint32_t color) {
    IntRect r = truncRect(rect);
    if (pixels_.empty() || !clipTo(r.x, r.y, r.w, r.h, width_, height_)) return;
    // Keeps an opaque bitmap opaque: 0x00FF0000 is stored as 0xFFFF0000.
    if (!transparent_) color |= 0xFF000000u;
    for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(pixels_.data() + static_cast<size_t>(y) * width_ + r.x, r.w, color);
    ++changeCount_;
}

void BitmapData::copyPixels(const BitmapData& src, const geom::Rectangle& srcRect, const geom::Point& destPoint,
                            const BitmapData*, const geom::Point*, bool mergeAlpha) {
    // The two unnamed parameters, alphaBitmap and alphaPoint in the header, have no effect on the
    // copy.
    if (pixels_.empty() || src.pixels_.empty()) return;
    IntRect r = truncRect(srcRect);
    int dx = runtime::toInt32(destPoint.x), dy = runtime::toInt32(destPoint.y);
    // Clip against the source, moving the destination along.
    int sx = r.x, sy = r.y, w = r.w, h = r.h;
    if (!clipTo(sx, sy, w, h, src.width_, src.height_)) return;
    // Whatever the source clip cut off at the left or top shifts the destination by as much. A
    // srcRect x of -3 with width 10 and a destination x of 5 becomes source column 0, width 7 (in
    // a wide enough source) and destination column 8.
    int64_t ddx = static_cast<int64_t>(dx) + (sx - r.x), ddy = static_cast<int64_t>(dy) + (sy - r.y);
    // Then against the destination.
    int64_t cx0 = std::max<int64_t>(ddx, 0), cy0 = std::max<int64_t>(ddy, 0);
    int64_t cx1 = std::min<int64_t>(ddx + w, width_), cy1 = std::min<int64_t>(ddy + h, height_);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // The destination clip works the other way round: columns lost left of 0 are skipped in the
    // source too, so a destination x of -2 moves sx on by 2.
    sx += static_cast<int>(cx0 - ddx);
    sy += static_cast<int>(cy0 - ddy);
    w = static_cast<int>(cx1 - cx0);
    h = static_cast<int>(cy1 - cy0);
    int ox = static_cast<int>(cx0), oy = static_cast<int>(cy0);

    const bool same = &src == this;
    // Row order that never reads a row already overwritten when copying within one bitmap.
    const bool backwards = same && oy > sy;
    for (int i = 0; i < h; ++i) {
        int row = backwards ? h - 1 - i : i;
        const uint32_t* s = src.pixels_.data() + static_cast<size_t>(sy + row) * src.width_ + sx;
        uint32_t* d = pixels_.data() + static_cast<size_t>(oy + row) * width_ + ox;
        if (!mergeAlpha) {
            // Source and destination may overlap within one row when src is this bitmap, which
            // memcpy does not allow.
            std::memmove(d, s, static_cast<size_t>(w) * sizeof(uint32_t));
            // The source may be transparent, so its alpha has to be forced to 255 after the copy.
            if (!transparent_)
                for (int k = 0; k < w; ++k) d[k] |= 0xFF000000u;
        } else if (same && (sy + row == oy + row) && ox > sx) {
            // Moving right within the same row, a left-to-right walk would blend pixels it had
            // already changed, so this one runs from the right end.
            for (int k = w - 1; k >= 0; --k)
                render::Rasterizer::blendPixel(d + k, s[k], render::Blend::Normal, transparent_);
        } else {
            for (int k = 0; k < w; ++k)
                render::Rasterizer::blendPixel(d + k, s[k], render::Blend::Normal, transparent_);
        }
    }
    ++changeCount_;
}

void BitmapData::copyChannel(const BitmapData& src, const geom::Rectangle& srcRect, const geom::Point& destPoint,
                             int srcChannel, int destChannel) {
    auto shiftOf = [](int ch) {
        switch (ch) {
            case RED: return 16;
            case GREEN: return 8;
            case BLUE: return 0;
            case ALPHA: return 24;
            // Only a single channel is accepted; a combination such as RED | GREEN (3) ends up
            // here and the call does nothing.
            default: return -1;
        }
    };
    int ss = shiftOf(srcChannel), ds = shiftOf(destChannel);
    if (ss < 0 || ds < 0 || pixels_.empty() || src.pixels_.empty()) return;
    // Writing alpha would break the rule that a non-transparent bitmap stays at 255.
    if (ds == 24 && !transparent_) return;
    IntRect r = truncRect(srcRect);
    int dx = runtime::toInt32(destPoint.x), dy = runtime::toInt32(destPoint.y);
    // Clip against the source, then against this bitmap, so that the loops visit only pixels that
    // exist (a huge rectangle costs nothing).
    int sx = r.x, sy = r.y, w = r.w, h = r.h;
    if (!clipTo(sx, sy, w, h, src.width_, src.height_)) return;
    // Same two-step clipping as in copyPixels: the destination start follows the source clip, then
    // the source start follows the destination clip.
    int64_t tx0 = static_cast<int64_t>(dx) + (sx - static_cast<int64_t>(r.x));
    int64_t ty0 = static_cast<int64_t>(dy) + (sy - static_cast<int64_t>(r.y));
    int64_t cx0 = std::max<int64_t>(tx0, 0), cy0 = std::max<int64_t>(ty0, 0);
    int64_t cx1 = std::min<int64_t>(tx0 + w, width_), cy1 = std::min<int64_t>(ty0 + h, height_);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    sx += static_cast<int>(cx0 - tx0);
    sy += static_cast<int>(cy0 - ty0);
    w = static_cast<int>(cx1 - cx0);
    h = static_cast<int>(cy1 - cy0);
    const int ox = static_cast<int>(cx0), oy = static_cast<int>(cy0);
    // Within one bitmap only one channel of each pixel is read and another written, so the order
    // matters only when both are the same channel: walk away from the overlap then.
    const bool same = &src == this;
    const bool backRows = same && oy > sy, backCols = same && oy == sy && ox > sx;
    for (int j = 0; j < h; ++j) {
        int row = backRows ? h - 1 - j : j;
        const uint32_t* s = src.pixels_.data() + static_cast<size_t>(sy + row) * src.width_ + sx;
        uint32_t* d = pixels_.data() + static_cast<size_t>(oy + row) * width_ + ox;
        for (int i = 0; i < w; ++i) {
            int col = backCols ? w - 1 - i : i;
            uint32_t v = (s[col] >> ss) & 255;
            // Clears the target byte and puts the value in. Copying RED to ALPHA from 0xFF804020
            // takes 0x80 and makes it the top byte, leaving the destination's RGB as it was.
            d[col] = (d[col] & ~(255u << ds)) | (v << ds);
        }
    }
    ++changeCount_;
}

void BitmapData::draw(const BitmapData& source, const geom::Matrix* matrix, const geom::ColorTransform* ct,
                      BlendMode blendMode, const geom::Rectangle* clipRect, bool smoothing) {
    if (pixels_.empty() || source.pixels_.empty()) return;
    render::Clip clip = clipOf(*this, clipRect);
    if (clip.empty()) return;
    std::shared_ptr<BitmapData> copy;
    const BitmapData* src = &source;
    // Drawing a bitmap into itself would read pixels already painted over, so it reads from a
    // snapshot, which copy keeps alive until drawQuad is done.
    if (src == this) {
        copy = clone();
        src = copy.get();
    }
    render::Rasterizer::drawQuad(surface(), clip, src->surface(), 0, 0, src->width_, src->height_, toAffine(matrix),
                                 toXf(ct), toRenderBlend(blendMode), smoothing);
    ++changeCount_;
}

void BitmapData::draw(const DisplayObject& source, const geom::Matrix* matrix, const geom::ColorTransform* ct,
                      BlendMode blendMode, const geom::Rectangle* clipRect, bool smoothing) {
    if (pixels_.empty()) return;
    render::Clip clip = clipOf(*this, clipRect);
    if (clip.empty()) return;
    // Compositor gets the same clip, matrix, colour transform and blend as the bitmap overload
    // gives the rasteriser; it writes into pixels_ through the surface, so the count must rise
    // afterwards.
    render::Compositor::renderObject(source, surface(), clip, toAffine(matrix), toXf(ct), toRenderBlend(blendMode),
                                     smoothing);
    ++changeCount_;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
    // The top byte of rgb is ignored: 0xFFABCDEF written over 0x80112233 gives 0x80ABCDEF.
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFF);
    ++changeCount_;
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = transparent_ ? argb : (argb | 0xFF000000u);
    ++changeCount_;
}

std::vector<uint8_t> BitmapData::getPixels(const geom::Rectangle& rect) const {
    IntRect r = truncRect(rect);
    if (r.w <= 0 || r.h <= 0) return {};
    // Sized from the unclipped rectangle, so the caller can rely on the layout even where the
    // rectangle leaves the bitmap. A huge rectangle therefore costs memory and time in full,
    // unlike in the clipped operations.
    std::vector<uint8_t> out(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4, 0);
    size_t k = 0;
    for (int j = 0; j < r.h; ++j) {
        int64_t y = static_cast<int64_t>(r.y) + j;
        for (int i = 0; i < r.w; ++i, k += 4) {
            int64_t x = static_cast<int64_t>(r.x) + i;
            // The coordinates are compared in 64 bits before being narrowed, so a position past
            // the int range cannot wrap back into the image; getPixel32 turns away the negative
            // ones.
            uint32_t p = (x < width_ && y < height_) ? getPixel32(static_cast<int>(x), static_cast<int>(y)) : 0;
            // Shifts fix the byte order on any machine: 0x80FF4020 gives 80 FF 40 20.
            out[k] = static_cast<uint8_t>(p >> 24);
            out[k + 1] = static_cast<uint8_t>(p >> 16);
            out[k + 2] = static_cast<uint8_t>(p >> 8);
            out[k + 3] = static_cast<uint8_t>(p);
        }
    }
    return out;
}

void BitmapData::colorTransform(const geom::Rectangle& rect, const geom::ColorTransform& ct) {
    IntRect r = truncRect(rect);
    if (pixels_.empty() || !clipTo(r.x, r.y, r.w, r.h, width_, height_)) return;
    auto chan = [](uint32_t c, double m, double o) {
        // Adding 0.5 before floor rounds halves up: 101 × 0.5 + 0 is 50.5 and gives 51. The range
        // is checked while the value is still a double, because casting a negative or too large
        // one to uint32_t is undefined.
        double v = std::floor(c * m + o + 0.5);
        if (!(v > 0)) return 0u;  // NaN too
        return v >= 255 ? 255u : static_cast<uint32_t>(v);
    };
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
        for (int x = r.x; x < r.x + r.w; ++x) {
            uint32_t p = row[x];
            // The alpha terms are ignored on a non-transparent bitmap, which keeps 255.
            uint32_t a = transparent_ ? chan(p >> 24, ct.alphaMultiplier, ct.alphaOffset) : 255u;
            row[x] = (a << 24) | (chan((p >> 16) & 255, ct.redMultiplier, ct.redOffset) << 16) |
                     (chan((p >> 8) & 255, ct.greenMultiplier, ct.greenOffset) << 8) |
                     chan(p & 255, ct.blueMultiplier, ct.blueOffset);
        }
    }
    ++changeCount_;
}

}  // namespace platform::display
