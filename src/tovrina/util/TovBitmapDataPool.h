#pragma once

#include <memory>
#include <optional>

#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "tovrina/util/TovColor.h"

namespace tovrina::util {

struct TovBitmapDataPoolNode;

// A small static pool of bitmaps, most recently returned first; the pixel-perfect check borrows its
// scratch bitmaps here. At most `maxLength` are kept: returning one more disposes the oldest. The pool
// owns and disposes what it holds; a bitmap taken out belongs to the taker.
class TovBitmapDataPool {
public:
    TovBitmapDataPool() = delete;

    static int length;
    static TovBitmapDataPoolNode* _head;  // most recently returned
    static TovBitmapDataPoolNode* _tail;  // oldest
    static platform::geom::Rectangle _rect;

    // The first pooled bitmap (newest first) of that transparency at least that large (exactly that
    // large with exactSize); its (0, 0, width, height) is filled only when a fill colour is given.
    // Otherwise a new bitmap of that size, filled with the colour or opaque white.
    static std::shared_ptr<platform::display::BitmapData> get(int width, int height, bool transparent = true,
                                                              std::optional<TovColor> fillColor = std::nullopt,
                                                              bool exactSize = false);
    // Keeps the bitmap (the same one twice is held twice); with no room, the oldest is disposed. A pool
    // that may hold nothing disposes the bitmap at once.
    static void put(const std::shared_ptr<platform::display::BitmapData>& bitmap);
    // Disposes every pooled bitmap.
    static void clear();
    static int get_maxLength() { return maxLength_; }
    // Lowering the maximum disposes the oldest bitmaps beyond it.
    static int set_maxLength(int value);

private:
    static void dropTail();
    static int maxLength_;
};

}  // namespace tovrina::util
