#pragma once

#include <optional>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace tovrina::util {

// How TovSpriteUtil rasterises a traced shape into a sprite's image: the placement matrix (canvas
// coordinates are bitmap pixels without one), a colour transform, a blend, a clip rectangle in the
// bitmap's pixels and smoothing. An absent `smoothing` is written back as false.
struct DrawStyle {
    std::optional<platform::geom::Matrix> matrix;
    std::optional<platform::geom::ColorTransform> colorTransform;
    std::optional<platform::display::BlendMode> blendMode;
    std::optional<platform::geom::Rectangle> clipRect;
    std::optional<bool> smoothing;
};

}  // namespace tovrina::util
