#include "tovrina/TovCamera.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"

namespace tovrina {

std::shared_ptr<TovCameraList> TovCamera::defaultCameras = std::make_shared<TovCameraList>();
double TovCamera::defaultZoom = 1.0;

TovCamera::TovCamera(int x, int y, int width, int height, double zoom)
    : x(x), y(y), width(width), height(height), zoom(zoom == 0 ? defaultZoom : zoom) {
    flashSprite = std::make_shared<platform::display::Sprite>();
    canvas = std::make_shared<platform::display::Sprite>();
    flashSprite->addChild(canvas);
    scroll = math::TovPoint::get();
    pixelPerfectRender = TovG::renderBlit;
    if (TovG::cameras) bgColor = TovG::cameras->get_bgColor();
}

TovCamera::~TovCamera() = default;

void TovCamera::destroy() {
    TovBasic::destroy();
    if (flashSprite && canvas) flashSprite->removeChild(canvas);
    canvas = nullptr;
    flashSprite = nullptr;
}

}  // namespace tovrina
