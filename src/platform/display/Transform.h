#pragma once
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

namespace platform::display {

class DisplayObject;

// A view on one display object's transformation; reads give copies, assignments take effect.
class Transform {
public:
    explicit Transform(DisplayObject* owner) : owner_(owner) {}

    geom::ColorTransform get_colorTransform() const;
    void set_colorTransform(const geom::ColorTransform& ct);
    geom::Matrix get_matrix() const;
    geom::Matrix get_concatenatedMatrix() const;

private:
    DisplayObject* owner_;
};

}  // namespace platform::display
