#pragma once
#include <memory>
#include "tovrina/TovBasic.h"

namespace tovrina {

// A view on the world. Only what the engine core calls is here so far; the camera's model,
// drawing and effects come with the rendering work.
class TovCamera : public TovBasic {
public:
    // The cameras that every object without its own list draws to; the camera front end keeps it
    // equal to its own list (the same list object).
    static std::shared_ptr<TovCameraList> defaultCameras;
    // The zoom of cameras made without one; set by TovG::init.
    static double defaultZoom;

    // ARGB colour the camera is cleared with each frame.
    int bgColor = static_cast<int>(0xFF000000u);

    // Per-frame work the camera front end drives.
    virtual void clearDrawStack() {}
    virtual void render() {}
    virtual void drawFX() {}
    virtual void onResize() {}
    virtual void fill(int color, bool blendAlpha = true, double fxAlpha = 1.0) {}
};

}  // namespace tovrina
