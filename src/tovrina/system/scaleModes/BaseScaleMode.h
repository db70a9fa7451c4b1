#pragma once
#include <memory>
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovHorizontalAlign.h"
#include "tovrina/util/TovVerticalAlign.h"

namespace tovrina::system::scaleModes {

// Fits the logical screen (TovG::width x TovG::height) into the stage: computes the size the game
// occupies, its scale against the logical screen and the offset of its top-left corner, and moves the
// game object there. The base mode fills the stage exactly.
class BaseScaleMode {
public:
    BaseScaleMode();
    virtual ~BaseScaleMode();
    BaseScaleMode(const BaseScaleMode&) = delete;
    BaseScaleMode& operator=(const BaseScaleMode&) = delete;

    // Owned for the mode's whole life; the operations change their coordinates, never the points.
    std::shared_ptr<math::TovPoint> deviceSize;
    std::shared_ptr<math::TovPoint> gameSize;
    std::shared_ptr<math::TovPoint> scale;
    std::shared_ptr<math::TovPoint> offset;
    util::TovHorizontalAlign horizontalAlign = util::TovHorizontalAlign::CENTER;
    util::TovVerticalAlign verticalAlign = util::TovVerticalAlign::CENTER;

    void onMeasure(int width, int height);
    virtual void updateGameSize(int width, int height);
    void updateDeviceSize(int width, int height);
    void updateScaleOffset();
    void updateOffsetX();
    void updateOffsetY();
    void updateGamePosition();
    util::TovHorizontalAlign set_horizontalAlign(util::TovHorizontalAlign value);
    util::TovVerticalAlign set_verticalAlign(util::TovVerticalAlign value);
};

}  // namespace tovrina::system::scaleModes
