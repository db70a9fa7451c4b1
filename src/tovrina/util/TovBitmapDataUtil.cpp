/*
 * Builds new sheets from bitmaps, edits bitmaps in place and compares them pixel by pixel. A
 * spaced sheet is made in two passes: the frames are copied to their new places, then
 * copyBorderPixels stretches their edges into the room left around them. Both passes compute frame
 * positions with the same pitch, and sideWithSpacesAndBorders sizes the sheet to match, so the
 * three formulas must change together. Merging and comparing take pixels apart into 8-bit
 * channels, with alpha in the top byte.
 */
#include "tovrina/util/TovBitmapDataUtil.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BlendMode.h"
#include "runtime/Numbers.h"
#include "tovrina/util/SheetGrid.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"

namespace tovrina::util {

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::toInt32;

// Scratch for generateRotations, which resets it for each cell; nothing in it needs to survive a
// call.
platform::geom::Matrix TovBitmapDataUtil::matrix;

TovBitmapDataUtil::BitmapDataPtr TovBitmapDataUtil::addSpacesAndBorders(
    const BitmapDataPtr& bitmap, const math::TovPoint* frameSize, const math::TovPoint* spacing,
    const math::TovPoint* border, const math::TovRect* region, const math::TovPoint* sourceSpacing) {
    if (!bitmap) return nullptr;
    double rx = region ? region->x : 0, ry = region ? region->y : 0;
    double rw = region ? region->width : bitmap->get_width(), rh = region ? region->height : bitmap->get_height();
    // Without a frame size the whole region counts as a single frame.
    int frameWidth = frameSize ? toInt32(frameSize->get_x()) : toInt32(rw);
    int frameHeight = frameSize ? toInt32(frameSize->get_y()) : toInt32(rh);
    // A negative source gap is treated as none, here and in sideWithSpacesAndBorders, so that the
    // size and the positions agree.
    int gapX = sourceSpacing ? std::max(toInt32(sourceSpacing->get_x()), 0) : 0;
    int gapY = sourceSpacing ? std::max(toInt32(sourceSpacing->get_y()), 0) : 0;
    // A zero or negative frame makes no frames (rather than a division by zero).
    int across = SheetGrid::tilesAlong(rw, frameWidth, 0, gapX);
    int down = SheetGrid::tilesAlong(rh, frameHeight, 0, gapY);
    int spaceX = spacing ? toInt32(spacing->get_x()) : 0, spaceY = spacing ? toInt32(spacing->get_y()) : 0;
    int borderX = border ? toInt32(border->get_x()) : 0, borderY = border ? toInt32(border->get_y()) : 0;
    int width = toInt32(static_cast<double>(sideWithSpacesAndBorders(rw, frameWidth, spaceX, borderX, gapX)));
    int height = toInt32(static_cast<double>(sideWithSpacesAndBorders(rh, frameHeight, spaceY, borderY, gapY)));
    auto result = std::make_shared<BitmapData>(width, height, true, 0x00000000);
    Rectangle src;
    Point dst;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j) {
            // Source frames lie one frame plus the source gap apart: with frames of 16 and a gap
            // of 1, the third starts 34 pixels into the region. The sum is made in double, so
            // large sizes cannot overflow int.
            src.setTo(rx + i * (static_cast<double>(frameWidth) + gapX),
                      ry + j * (static_cast<double>(frameHeight) + gapY), frameWidth, frameHeight);
            // Each frame takes its own size, one spacing and two borders; the extra border at the
            // start leaves room before the first frame. Frames of 16 with spacing 2 and border 1
            // land at 1, 21 and 41.
            dst.setTo(i * (frameWidth + spaceX + 2 * borderX) + borderX,
                      j * (frameHeight + spaceY + 2 * borderY) + borderY);
            result->copyPixels(*bitmap, src, dst);
        }
    // The borders come last because they are copied from the frames already placed in the result.
    return copyBorderPixels(result, frameWidth, frameHeight, spaceX, spaceY, borderX, borderY, across, down);
}

int64_t TovBitmapDataUtil::sideWithSpacesAndBorders(double side, int frame, int spacing, int border,
                                                    int sourceSpacing) {
    // Held in 64 bits so that the products below are computed in 64 bits too.
    const int64_t frames = SheetGrid::tilesAlong(side, frame, 0, sourceSpacing);
    const int64_t gap = std::max(sourceSpacing, 0);
    // A side that is not finite counts as 0 pixels, and the clamp below keeps the conversion to
    // int64_t within range, since converting a double that does not fit is undefined.
    const double pixels = std::isfinite(side) ? std::trunc(side) : 0;
    // Only the frames - 1 places between frames swap the source gap for the new spacing, while
    // every frame gains two borders. Four frames of 16 with a gap of 1 have a side of 67; with
    // spacing 2 and border 1 that gives 3 * (2 - 1) + 67 + 8 = 78.
    return (frames - 1) * (spacing - gap) + static_cast<int64_t>(std::clamp(pixels, -1e15, 1e15)) +
           int64_t{border} * frames * 2;
}

// Works in place and returns the same pointer it was given. The bitmap must already have its
// frames at the pitch used by addSpacesAndBorders, with empty room for the borders.
TovBitmapDataUtil::BitmapDataPtr TovBitmapDataUtil::copyBorderPixels(const BitmapDataPtr& bitmap, int frameWidth,
                                                                     int frameHeight, int spaceX, int spaceY,
                                                                     int borderX, int borderY, int across, int down) {
    if (!bitmap) return bitmap;
    // One direction at a time: a one-pixel strip across the whole bitmap is copied outwards from each
    // frame's first line, then from its last line. Columns go first, so the rows then carry the
    // extruded columns into the corners.
    auto extrude = [&bitmap](bool columns, int frames, int frameSize, int space, int border) {
        Rectangle strip = columns ? Rectangle(0, 0, 1, bitmap->get_height()) : Rectangle(0, 0, bitmap->get_width(), 1);
        Point to;
        // These references pick the axis, so one loop serves both columns and rows; the other
        // coordinate stays 0.
        double& from = columns ? strip.x : strip.y;
        double& onto = columns ? to.x : to.y;
        for (int i = 0; i < frames; ++i) {
            int first = i * (frameSize + space + 2 * border) + border;
            from = first;
            for (int k = 0; k < border; ++k) {
                onto = first - 1 - k;
                bitmap->copyPixels(*bitmap, strip, to);
            }
            from = first + frameSize - 1;
            for (int k = 0; k < border; ++k) {
                onto = from + 1 + k;
                bitmap->copyPixels(*bitmap, strip, to);
            }
        }
    };
    extrude(true, across, frameWidth, spaceX, borderX);
    extrude(false, down, frameHeight, spaceY, borderY);
    return bitmap;
}

// Draws the bitmap into a grid of square cells, row by row, each turned one equal step further
// than the last and the first not turned at all. Returns null for no bitmap or no rotations.
TovBitmapDataUtil::BitmapDataPtr TovBitmapDataUtil::generateRotations(const BitmapDataPtr& bitmap, int rotations,
                                                                      bool antiAliasing, bool autoBuffer) {
    if (!bitmap || rotations <= 0) return nullptr;
    int cell = std::max(bitmap->get_width(), bitmap->get_height());
    // Half as much again is enough for any angle, since a square's diagonal is about 1.414 times
    // its side. Without this, the corners of a turned image can reach into neighbouring cells.
    if (autoBuffer) cell = toInt32(cell * 1.5);
    // With at least one rotation there is at least one row, so the division below is never by
    // zero. Ten rotations give 3 rows and 4 columns; the two cells left over are drawn as well, at
    // 360 and 396 degrees, repeating the first two images.
    int rows = toInt32(std::sqrt(static_cast<double>(rotations)));
    int columns = toInt32(std::ceil(static_cast<double>(rotations) / rows));
    double step = 360.0 / rotations;
    auto result = std::make_shared<BitmapData>(cell * columns, cell * rows, true, 0x00000000);
    // Whole-number halves and centres keep the unturned image aligned to whole pixels.
    int halfW = toInt32(bitmap->get_width() * 0.5), halfH = toInt32(bitmap->get_height() * 0.5);
    int centre = toInt32(cell * 0.5);
    double angle = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            matrix.identity();
            // The order matters: the image's middle is moved to the zero point, turned there, and
            // only then moved to the cell's centre. Turning first would swing the image about its
            // top left corner.
            matrix.translate(-halfW, -halfH);
            matrix.rotate(angle * (M_PI / 180.0));
            matrix.translate(centre + c * cell, centre + r * cell);
            angle += step;
            result->draw(*bitmap, &matrix, nullptr, platform::display::BlendMode::NORMAL, nullptr, antiAliasing);
        }
    return result;
}

std::optional<std::vector<std::shared_ptr<math::TovPoint>>> TovBitmapDataUtil::replaceColor(
    const BitmapDataPtr& bitmap, uint32_t color, uint32_t newColor, bool fetchPositions, const math::TovRect* rect) {
    std::optional<std::vector<std::shared_ptr<math::TovPoint>>> result;
    // A caller who asks for positions gets a list even when there is no bitmap or no match.
    if (fetchPositions) result.emplace();
    if (!bitmap) return result;
    int sx = 0, sy = 0, cols = bitmap->get_width(), rows = bitmap->get_height();
    if (rect) {
        // Limited to the rectangle and to the bitmap.
        sx = std::max(0, toInt32(rect->x));
        sy = std::max(0, toInt32(rect->y));
        // Either count can be zero or negative when the rectangle starts past the bitmap's edge;
        // the loops then do nothing.
        cols = std::min(bitmap->get_width() - sx, toInt32(rect->width));
        rows = std::min(bitmap->get_height() - sy, toInt32(rect->height));
    }
    bool changed = false;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            int x = sx + i, y = sy + j;
            // The whole 32-bit value is compared, so a pixel of the same colour but another alpha
            // is left alone.
            if (bitmap->getPixel32(x, y) == color) {
                bitmap->setPixel32(x, y, newColor);
                changed = true;
                // Positions are in bitmap coordinates, not relative to the rectangle.
                if (fetchPositions) result->push_back(math::TovPoint::get(x, y));
            }
        }
    // An empty list tells a caller who did not ask for positions that something was replaced.
    if (changed && !result) result.emplace();
    return result;
}

// Blends a source rectangle into the destination, each channel with its own multiplier out of 256.
// The rectangle and the point are clipped in place, so the caller's objects may come back changed.
void TovBitmapDataUtil::merge(const BitmapDataPtr& source, Rectangle& r, const BitmapDataPtr& dest, Point& p, int rm,
                              int gm, int bm, int am) {
    if (!source || !dest) return;
    double sw = source->get_width(), sh = source->get_height();
    // Written as a negated condition so that a NaN in the rectangle or the point also returns
    // here.
    if (!(p.x < dest->get_width() && p.y < dest->get_height() && r.x < sw && r.y < sh && r.x + r.width > 0 &&
          r.y + r.height > 0))
        return;
    // One axis of the clipping: the rectangle against the source's far edge and its own negative
    // start, then the point against its negative start.
    auto clipFar = [](double& start, double& size, double limit) {
        if (start + size > limit) size = limit - start;
    };
    // Moving a negative start to 0 shortens the size and advances the other start by the same
    // amount, which keeps source and destination pixels paired. A rectangle at -3 of width 10 with
    // the point at 5 becomes 0, 7 and 8.
    auto shiftNegative = [](double& negative, double& size, double& other) {
        if (negative < 0) {
            other -= negative;
            size += negative;
            negative = 0;
        }
    };
    while (r.x + r.width > sw || r.y + r.height > sh || r.x < 0 || r.y < 0 || p.x < 0 || p.y < 0) {
        clipFar(r.x, r.width, sw);
        clipFar(r.y, r.height, sh);
        shiftNegative(r.x, r.width, p.x);
        shiftNegative(r.y, r.height, p.y);
        // Shifting a negative source start moves the point forward, possibly off the destination.
        if (p.x >= dest->get_width() || p.y >= dest->get_height()) return;
        shiftNegative(p.x, r.width, r.x);
        shiftNegative(p.y, r.height, r.y);
    }
    // Clipping can use up the whole size: a point at -20 with width 10 leaves -10.
    if (!(r.width > 0 && r.height > 0)) return;
    int x0 = runtime::roundInt(r.x), y0 = runtime::roundInt(r.y), w = runtime::roundInt(r.width),
        h = runtime::roundInt(r.height);
    int px = runtime::roundInt(p.x), py = runtime::roundInt(p.y);
    // Multipliers outside 0 to 256 can push a channel out of its byte, and without the clamp it
    // would spill into its neighbours when packed.
    auto chan = [](int v) { return std::clamp(v, 0, 255); };
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            // Pixels past the destination's right or bottom edge are left out (setPixel32 ignores them).
            uint32_t s = source->getPixel32(x0 + i, y0 + j), d = dest->getPixel32(px + i, py + j);
            int a = chan(mergeColorComponent(s >> 24, d >> 24, am));
            int red = chan(mergeColorComponent((s >> 16) & 255, (d >> 16) & 255, rm));
            int g = chan(mergeColorComponent((s >> 8) & 255, (d >> 8) & 255, gm));
            int b = chan(mergeColorComponent(s & 255, d & 255, bm));
            dest->setPixel32(px + i, py + j,
                             (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(red) << 16) |
                                 (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b));
        }
}

// A weighted mean: 256 gives the source, 0 the destination. For source 200, destination 100 and
// multiplier 64, (12800 + 19200) / 256 = 125.
int TovBitmapDataUtil::mergeColorComponent(int source, int dest, int multiplier) {
    int64_t sum = static_cast<int64_t>(source) * multiplier + static_cast<int64_t>(dest) * (256 - multiplier);
    return runtime::toInt32(static_cast<double>(runtime::wrapInt32(sum)) / 256.0);
}

std::variant<int, TovBitmapDataUtil::BitmapDataPtr> TovBitmapDataUtil::compare(const BitmapDataPtr& a,
                                                                               const BitmapDataPtr& b) {
    if (a == b) return 0;
    if (!a || !b) return 0;
    // Width is tested first, so bitmaps that differ in both sides give -3.
    if (a->get_width() != b->get_width()) return -3;
    if (a->get_height() != b->get_height()) return -4;
    auto result = std::make_shared<BitmapData>(a->get_width(), a->get_height(), true, 0x00000000);
    bool differ = false;
    for (int x = 0; x < a->get_width(); ++x)
        for (int y = 0; y < a->get_height(); ++y) {
            uint32_t p = a->getPixel32(x, y), q = b->getPixel32(x, y);
            if (p == q) continue;
            differ = true;
            // A colour difference takes precedence: it is stored opaque and any alpha difference
            // is dropped. Pixels that differ in alpha alone become white with that difference as
            // their alpha, so 0xFF against 0x80 gives 0x7FFFFFFF. Equal pixels stay fully
            // transparent.
            if ((p & 0xFFFFFF) != (q & 0xFFFFFF)) {
                result->setPixel32(x, y,
                                   0xFF000000u |
                                       (static_cast<uint32_t>(getDiff((p >> 16) & 255, (q >> 16) & 255)) << 16) |
                                       (static_cast<uint32_t>(getDiff((p >> 8) & 255, (q >> 8) & 255)) << 8) |
                                       static_cast<uint32_t>(getDiff(p & 255, q & 255)));
            } else {
                result->setPixel32(x, y, (static_cast<uint32_t>(getDiff(p >> 24, q >> 24)) << 24) | 0xFFFFFFu);
            }
        }
    if (!differ) return 0;
    return result;
}

// Negative differences wrap by 256, so the order of the arguments counts: 250 and 10 give 240, 10
// and 250 give 16. Two different bytes never give 0.
int TovBitmapDataUtil::getDiff(int v1, int v2) {
    int d = v1 - v2;
    return d < 0 ? d + 256 : d;
}

double TovBitmapDataUtil::getMemorySize(const BitmapDataPtr& bitmap) {
    if (!bitmap) return 0;
    // Counts four bytes per pixel: 100 by 50 gives 20000.
    return static_cast<double>(runtime::mulInt32(runtime::mulInt32(bitmap->get_width(), bitmap->get_height()), 4));
}

}  // namespace tovrina::util
