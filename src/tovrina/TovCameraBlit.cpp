// The camera's blit path: the picture is a bitmap, `buffer`, that everything is drawn into at once
// and that `_flashBitmap` shows (with `screen`, a sprite over the same pixels); the tile path's
// canvas and draw stack play no part.
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina {

using platform::display::BitmapData;
using util::TovDestroyUtil;

// Needs `_scrollRect` to exist, because the bitmap becomes its child, and `width` and `height` to
// be set, because both bitmaps take their size from them.
void TovCamera::makeBlitPicture() {
    buffer = std::make_shared<BitmapData>(width, height, true, 0);
    screen = TovSprite::create();
    screen->set_pixels(buffer);
    screen->origin->set(0, 0);
    _flashBitmap = std::make_shared<platform::display::Bitmap>(buffer);
    _scrollRect->addChild(_flashBitmap);
    // A scratch bitmap as large as the buffer, where blitFill prepares a colour before blending it
    // over the picture.
    _fill = std::make_shared<BitmapData>(width, height, true, 0);
}

void TovCamera::scaleBlitPicture() {
    if (!_flashBitmap) return;
    _flashBitmap->set_scaleX(totalScaleX);
    _flashBitmap->set_scaleY(totalScaleY);
}

void TovCamera::placeBlitPicture(double px, double py) {
    if (!_flashBitmap) return;
    // Only notes that the size no longer matches. checkResize does the remaking and clears the
    // flag; until then a raised flag stays raised.
    regen = regen || !buffer || width != buffer->get_width() || height != buffer->get_height();
    _flashBitmap->set_x(px);
    _flashBitmap->set_y(py);
}

void TovCamera::checkResize() {
    if (TovG::renderTile) return;
    if (buffer && screen && (width != buffer->get_width() || height != buffer->get_height())) {
        // Held until the sprite and the bitmap have both moved to the new buffer, so that the
        // cache is asked about the old graphic last.
        auto old = screen->graphic;
        buffer = std::make_shared<BitmapData>(width, height, true, 0);
        screen->set_pixels(buffer);
        screen->origin->set(0, 0);
        if (_flashBitmap) _flashBitmap->set_bitmapData(buffer);
        // blitFill covers exactly this rectangle, so it must follow the buffer's size or fills
        // would miss part of a grown picture.
        _flashRect.width = width;
        _flashRect.height = height;
        TovDestroyUtil::dispose(_fill);
        _fill = std::make_shared<BitmapData>(width, height, true, 0);
        if (TovG::bitmap) TovG::bitmap->removeIfNoUse(old);
    }
    regen = false;
}

void TovCamera::destroyBlitPicture() {
    // Must come before `_flashBitmap` is cleared, or the bitmap would stay in the display tree.
    // Once the pointers are null, the scaling, placing and drawing methods here do nothing.
    TovDestroyUtil::removeChild(_scrollRect, _flashBitmap);
    screen = TovDestroyUtil::destroy(screen);
    buffer = nullptr;
    _flashBitmap = nullptr;
    _fill = TovDestroyUtil::dispose(_fill);
}

void TovCamera::blitDrawPixels(const BitmapDataPtr& pixels, const platform::geom::Matrix& matrix, Blend blend,
                               bool smoothing) {
    if (buffer && pixels)
        buffer->draw(*pixels, &matrix, nullptr, blend.value_or(platform::display::BlendMode::NORMAL), nullptr,
                     smoothing || antialiasing);
}

void TovCamera::blitCopyPixels(const FramePtr& frame, const BitmapDataPtr& pixels,
                               const platform::geom::Rectangle* area, const platform::geom::Point& point) {
    if (!buffer) return;
    // `pixels` wins over the frame, and a null `area` means the whole bitmap.
    if (pixels) buffer->copyPixels(*pixels, area ? *area : pixels->get_rect(), point, nullptr, nullptr, true);
    else if (frame) frame->paint(buffer, &point, true);
}

void TovCamera::blitFill(util::TovColor color, bool blendAlpha) {
    if (!buffer) return;
    uint32_t argb = static_cast<uint32_t>(color.value);
    if (blendAlpha && _fill) {
        // fillRect replaces pixels, alpha included, so a translucent colour painted straight into
        // the buffer would wipe the picture. Painting `_fill` and copying it with alpha blending
        // keeps the picture visible underneath.
        _fill->fillRect(_flashRect, argb);
        buffer->copyPixels(*_fill, _flashRect, _flashPoint, nullptr, nullptr, true);
    } else {
        buffer->fillRect(_flashRect, argb);
    }
}

void TovCamera::blitOverlay(uint32_t argb, double alpha) {
    // The colour's own alpha byte is discarded: 0xFFFF0000 with alpha 128 becomes 0x80FF0000. The
    // mask keeps only the low byte, so alpha must stay within 0 to 255; 256 would wrap to 0.
    uint32_t alphaByte = static_cast<uint32_t>(runtime::toInt32(alpha)) & 0xFF;
    blitFill(static_cast<int32_t>((alphaByte << 24) | (argb & 0xFFFFFF)), true);
}

}  // namespace tovrina
