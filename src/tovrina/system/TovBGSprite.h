#pragma once
#include "tovrina/TovBasic.h"

namespace tovrina::system {

// The background of a sub-state on the tile path: one pixel stretched over every camera.
// Until sprites and camera drawing exist it only keeps its colour (the pixel's ARGB value); it becomes
// a TovSprite with a 1x1 unique graphic ("bg_graphic_") when they do.
class TovBGSprite : public TovBasic {
public:
    TovBGSprite() = default;

    // The ARGB value of the single pixel.
    int pixel = static_cast<int>(0xFFFFFFFFu);

    void setPixel(int argb) { pixel = argb; }
    void draw() override {}
};

}  // namespace tovrina::system
