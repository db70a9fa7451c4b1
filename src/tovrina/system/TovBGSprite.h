#pragma once
#include <memory>

#include "tovrina/TovSprite.h"

namespace tovrina::system {

// The background of a sub-state on the tile path: a 1x1 image of its own ("bg_graphic_" and the
// first free number) stretched over the whole view of every camera, whatever the camera's scroll.
// The sub-state sets its colour as the image's single pixel.
//
// No class derives from it, so its constructor completes the construction itself (the sprite's
// virtual operations reach their final versions here).
class TovBGSprite final : public TovSprite {
public:
    TovBGSprite();
    static std::shared_ptr<TovBGSprite> create() { return std::make_shared<TovBGSprite>(); }

    // The ARGB value of the single pixel (nothing once the cache has dropped the image).
    void setPixel(int argb);
    void draw() override;
};

}  // namespace tovrina::system
