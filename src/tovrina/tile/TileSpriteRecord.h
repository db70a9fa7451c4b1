#pragma once

#include <memory>
#include <optional>

#include "platform/display/BlendMode.h"

namespace tovrina::math {
class TovPoint;
}
namespace tovrina::graphics::frames {
class TovImageFrame;
}

namespace tovrina::tile {

// What a tile map hands to the function that turns one of its cells into a sprite.
struct TileSpriteRecord {
    std::shared_ptr<graphics::frames::TovImageFrame> graphic;
    double x = 0;  // world position of the cell
    double y = 0;
    std::shared_ptr<math::TovPoint> scale;  // a pooled copy of the map's scale
    double alpha = 1;
    std::optional<platform::display::BlendMode> blend;
};

}  // namespace tovrina::tile
