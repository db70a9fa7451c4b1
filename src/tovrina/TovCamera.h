#pragma once
#include <memory>
#include "tovrina/TovBasic.h"
#include "tovrina/math/TovPoint.h"

namespace platform::display {
class Sprite;
}

namespace tovrina {

// A view on the world. Only what the engine core calls is here so far: position, size, background
// colour and its display sprites. Scrolling, following, the draw stack and the effects come with the
// rendering work.
class TovCamera : public TovBasic {
public:
    // The cameras that every object without its own list draws to; the camera front end keeps it
    // equal to its own list (the same list object).
    static std::shared_ptr<TovCameraList> defaultCameras;
    // The zoom of cameras made without one (or with zoom 0); set by TovG::init.
    static double defaultZoom;

    // A zoom of 0 takes defaultZoom; the background colour is the camera front end's at the time.
    TovCamera(int x = 0, int y = 0, int width = 0, int height = 0, double zoom = 0);
    ~TovCamera() override;

    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
    double zoom = 1;
    // World position of the view's top-left corner; objects subtract it (times their scroll factor).
    std::shared_ptr<math::TovPoint> scroll;
    // What TovObject::isPixelPerfectRender answers for objects that leave it to the camera.
    bool pixelPerfectRender = false;
    // ARGB colour the camera is cleared with each frame.
    int bgColor = static_cast<int>(0xFF000000u);
    bool useBgAlphaBlending = false;
    // The platform sprite carrying the camera's whole display, and the one its tiles are drawn into.
    std::shared_ptr<platform::display::Sprite> flashSprite;
    std::shared_ptr<platform::display::Sprite> canvas;

    // Per-frame work the camera front end drives.
    virtual void clearDrawStack() {}
    virtual void render() {}
    virtual void drawFX() {}
    virtual void onResize() {}
    virtual void fill(int color, bool blendAlpha = true, double fxAlpha = 1.0) {}
    void destroy() override;
};

}  // namespace tovrina
