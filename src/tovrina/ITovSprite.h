/*
 * Declares the position, look and motion fields of a sprite on top of ITovBasic, with abstract
 * setters for some of them and no behaviour of its own.
 */
#pragma once
#include <memory>
#include "tovrina/ITovBasic.h"

namespace tovrina::math {
// The forward declaration is enough, because a shared_ptr member can be declared with an
// incomplete type.
class TovPoint;
}

namespace tovrina {

// The members of a sprite as a declared type; no class implements it and nothing tests against it.
class ITovSprite : public ITovBasic {
public:
    double x = 0;
    double y = 0;
    double alpha = 1;
    double angle = 0;
    int facing = 0;
    bool moves = true;
    bool immovable = false;
    // This point and those below start out null, since nothing here allocates them.
    std::shared_ptr<math::TovPoint> offset;
    std::shared_ptr<math::TovPoint> origin;
    std::shared_ptr<math::TovPoint> scale;
    std::shared_ptr<math::TovPoint> velocity;
    std::shared_ptr<math::TovPoint> maxVelocity;
    std::shared_ptr<math::TovPoint> acceleration;
    std::shared_ptr<math::TovPoint> drag;
    std::shared_ptr<math::TovPoint> scrollFactor;

    virtual double set_x(double value) = 0;
    virtual double set_y(double value) = 0;
    virtual double set_alpha(double value) = 0;
    virtual double set_angle(double value) = 0;
    virtual int set_facing(int value) = 0;
    virtual bool set_moves(bool value) = 0;
    virtual bool set_immovable(bool value) = 0;
    virtual void reset(double x, double y) = 0;
    virtual void setPosition(double x = 0, double y = 0) = 0;
};

}  // namespace tovrina
