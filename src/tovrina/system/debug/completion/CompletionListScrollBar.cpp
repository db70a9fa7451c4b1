/*
 * Builds a fixed background with a movable handle, then sizes and places the handle from the
 * list's scroll position.
 */
#include "tovrina/system/debug/completion/CompletionListScrollBar.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace tovrina::system::debug::completion {

using platform::display::Bitmap;
using platform::display::BitmapData;

CompletionListScrollBar::CompletionListScrollBar(int x, int y, int width, int height) : height_(height) {
    set_x(x);
    set_y(y);
    addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(width, height, true, BG_COLOR)));
    handle = std::make_shared<Bitmap>(std::make_shared<BitmapData>(width, 1, true, HANDLE_COLOR));
    addChild(handle);
}

void CompletionListScrollBar::updateHandle(int first, int count, int rows) {
    const double h = height_;
    if (count <= 0) {  // no items: the list is hidden, and the share of nothing has no size
        handle->set_scaleY(h);
        handle->set_y(0);
        return;
    }
    // The image is 1 pixel high, so its scale equals its height in pixels. With a bar 100 high, 20
    // items, 5 rows and first at 18, the height is 25 and y is 90, which the last step pulls back
    // to 75.
    handle->set_scaleY(std::min(h, h / count * rows));
    handle->set_y(h / count * first);
    handle->set_y(std::min(std::max(handle->get_y(), 0.0), h - handle->get_scaleY()));
}

}  // namespace tovrina::system::debug::completion
