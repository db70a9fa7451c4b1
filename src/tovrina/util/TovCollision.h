#pragma once

#include <memory>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace tovrina {
class TovCamera;
class TovSprite;
}  // namespace tovrina
namespace tovrina::group {
template <class T>
class TovTypedGroup;
}
namespace tovrina::tile {
class TovTileblock;
}

namespace tovrina::util {

// Pixel-perfect overlap of sprites and of a point with a sprite, and walls around a camera. The
// checks use static scratch objects, so they are not reentrant.
class TovCollision {
public:
    TovCollision() = delete;

    static platform::geom::Point pointA, pointB;
    static platform::geom::Point centerA, centerB;
    static platform::geom::Matrix matrixA, matrixB;
    static platform::geom::Matrix testMatrix;
    static platform::geom::Rectangle boundsA, boundsB;

    // Whether the two sprites' current frame images, at their drawing positions in the camera
    // (TovG::camera when null; scroll 0 without any), have one pixel where both alphas are at least the
    // tolerance. Turned sprites are tested within squares about their origins; scale plays no part.
    static bool pixelPerfectCheck(TovSprite& contact, TovSprite& target, int alphaTolerance = 1,
                                  TovCamera* camera = nullptr);
    // Whether the point lies in the target's object rectangle (edges included) on a pixel of its
    // current frame image whose alpha is at least the tolerance.
    static bool pixelPerfectPointCheck(int pointX, int pointY, TovSprite& target, int alphaTolerance = 1);
    // Four immovable blocks (left, right, top, bottom) of the given thickness around the camera's
    // view, outside or inside it; optionally the world bounds become the walled area.
    static std::shared_ptr<group::TovTypedGroup<tile::TovTileblock>> createCameraWall(TovCamera& camera,
                                                                                      bool placeOutside, int thickness,
                                                                                      bool adjustWorldBounds = false);
};

}  // namespace tovrina::util
