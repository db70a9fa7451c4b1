// The blit path's frame for one camera: its bitmap resized to the camera if needed, optionally
// locked while the frame is drawn, cleared to the background colour, and marked changed.
#include "tovrina/TovCamera.h"
#include "tovrina/TovSprite.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"

namespace tovrina::system::frontEnds {

void CameraFrontEnd::lockBlit(TovCamera& camera) {
    camera.checkResize();
    if (useBufferLocking && camera.buffer) camera.buffer->lock();
    camera.fill(camera.bgColor, camera.useBgAlphaBlending);
    if (camera.screen) camera.screen->dirty = true;
}

void CameraFrontEnd::unlockBlit(TovCamera& camera) {
    if (useBufferLocking && camera.buffer) camera.buffer->unlock();
    if (camera.screen) camera.screen->dirty = true;
}

}  // namespace tovrina::system::frontEnds
