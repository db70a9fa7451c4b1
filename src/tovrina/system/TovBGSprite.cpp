/*
 * Paints one pixel over the full area of each visible camera, so a colour change costs a single
 * pixel write.
 */
#include "tovrina/system/TovBGSprite.h"

#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

namespace tovrina::system {

TovBGSprite::TovBGSprite() {
    init(0, 0, std::nullopt);
    // The unique key keeps this image apart from other backgrounds, so setPixel recolours this one
    // alone.
    makeGraphic(1, 1, static_cast<int32_t>(0xFFFFFFFFu), true, TovG::bitmap->getUniqueKey("bg_graphic_"));
    scrollFactor->set(0, 0);
}

void TovBGSprite::setPixel(int argb) {
    if (auto pixels = get_pixels()) pixels->setPixel32(0, 0, static_cast<uint32_t>(argb));
}

void TovBGSprite::draw() {
    // Nothing left to show once destroyed, or once the cache has dropped the image.
    if (!_frame || !_frame->parent || !_frame->parent->bitmap) return;
    // Cameras assigned to the sprite take precedence over the default list.
    const std::shared_ptr<TovCameraList>& cams = _cameras ? _cameras : TovCamera::defaultCameras;
    for (size_t i = 0; cams && i < cams->size(); ++i) {
        const std::shared_ptr<TovCamera>& camera = (*cams)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        _matrix.identity();
        // A 1x1 image scaled by 640 and 480 fills a 640 x 480 camera. The matrix holds no
        // translation, so the scroll cannot shift it.
        _matrix.scale(camera->width, camera->height);
        camera->drawPixels(_frame, nullptr, _matrix, colorTransform.get());
    }
}

}  // namespace tovrina::system
