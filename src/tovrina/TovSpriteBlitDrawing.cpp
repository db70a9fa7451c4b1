// The sprite's drawing on the blit path (TovG::renderBlit), which the game does not run: there the
// frame buffer is the image the camera copies, so it is repainted whenever the sprite changes, and a
// sprite neither turned, scaled nor blended is copied to a pixel-perfect camera pixel for pixel.
#include "tovrina/TovSprite.h"

#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovPoint.h"

namespace tovrina {

bool TovSprite::drawSimpleOnBlit(const CameraPtr& camera) {
    if (!TovG::renderBlit || !isSimpleRenderBlit(camera)) return false;
    drawSimple(camera);
    return true;
}

void TovSprite::drawSimple(const CameraPtr& camera) {
    if (isPixelPerfectRender(camera)) _point->floor();
    _point->copyToFlash(_flashPoint);
    camera->copyPixels(_frame, framePixels, &_flashRect, _flashPoint, colorTransform.get(), blend, antialiasing);
}

bool TovSprite::isSimpleRender(const CameraPtr& camera) {
    if (TovG::renderTile) return false;
    return isSimpleRenderBlit(camera);
}

// The buffer is repainted only when forced or stale.
void TovSprite::drawFrameBlit(bool force) {
    if (force || dirty) {
        dirty = true;
        calcFrame();
    }
}

// Off the tile path the buffer is always in use.
bool TovSprite::useFramePixelsBlit() {
    useFramePixels = true;
    return true;
}

void TovSprite::repaintFramePixelsOnBlit() {
    if (!TovG::renderBlit) return;
    dirty = true;
    updateFramePixels();
}

bool TovSprite::paintsFrameBuffer(bool runOnCpp) { return TovG::renderBlit || runOnCpp; }

}  // namespace tovrina
