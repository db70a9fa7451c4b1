/*
 * Decides whether sprites touch each other or a point by reading the alpha of their frame images,
 * and builds walls around a camera. The sprite check goes from cheap to costly: drawing positions
 * give bounds, bounds give an overlap, and only a real overlap leads to drawing, turning and
 * reading images. The static points, matrices and rectangles carry values from one step to the
 * next, and the bounds change meaning on the way, so the steps cannot be reordered freely. Turned
 * images are drawn into bitmaps borrowed from TovBitmapDataPool.
 */
#include "tovrina/util/TovCollision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/tile/TovTileblock.h"
#include "tovrina/util/TovBitmapDataPool.h"

namespace tovrina::util {

using platform::display::BitmapData;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;

Point TovCollision::pointA, TovCollision::pointB;
Point TovCollision::centerA, TovCollision::centerB;
// Each holds only a translation: the overlap's corner within that sprite's bounds, negated.
Matrix TovCollision::matrixA, TovCollision::matrixB;
Matrix TovCollision::testMatrix;
Rectangle TovCollision::boundsA, TovCollision::boundsB;

namespace {

// Where the sprite's image is drawn in the camera: its position less the scrolled part and its offset.
void drawingPosition(TovSprite& sprite, double scrollX, double scrollY, Point& out) {
    // The scrolled part is made a whole number before it is subtracted. With x 100, scroll 30,
    // factor 0.5 and offset 4, the image is drawn at 100 - 15 - 4 = 81.
    out.x = sprite.x - runtime::toInt32(scrollX * sprite.scrollFactor->get_x()) - sprite.offset->get_x();
    out.y = sprite.y - runtime::toInt32(scrollY * sprite.scrollFactor->get_y()) - sprite.offset->get_y();
}

// The square about the sprite's origin that holds its image at any angle.
void turningBounds(TovSprite& sprite, const Point& position, Point& center, Rectangle& bounds) {
    center.x = sprite.origin->get_x();
    center.y = sprite.origin->get_y();
    // The radius is the distance from the origin to the image's top left corner. An image of 32 by
    // 24 with its origin at (16, 12) gives 20, hence a square of 40 by 40.
    double r = std::sqrt(center.x * center.x + center.y * center.y);
    bounds.setTo(center.x + position.x - r, center.y + position.y - r, 2 * r, 2 * r);
}

// The sprite's image turned about its origin into a pooled scratch bitmap the size of its bounds.
std::shared_ptr<BitmapData> turnedImage(TovSprite& sprite, const BitmapData& image, const Rectangle& bounds,
                                        Matrix& matrix) {
    matrix.identity();
    // The origin is moved to the zero point before turning and to the middle of the scratch bitmap
    // afterwards, which is where turningBounds places the origin within the bounds.
    matrix.translate(-sprite.origin->get_x(), -sprite.origin->get_y());
    matrix.rotate(sprite.angle * M_PI / 180);
    matrix.translate(bounds.width * 0.5, bounds.height * 0.5);
    // The fill with 0 is needed because a pooled bitmap still holds its last image, which would
    // otherwise show around the new one. The bitmap may be larger than asked, which does no harm
    // since positions count from its top left corner.
    auto scratch = TovBitmapDataPool::get(runtime::floorInt(bounds.width), runtime::floorInt(bounds.height), true,
                                          TovColor(0), false);
    scratch->draw(image, &matrix);
    return scratch;
}

}  // namespace

bool TovCollision::pixelPerfectCheck(TovSprite& contact, TovSprite& target, int alphaTolerance, TovCamera* camera) {
    if (!camera) camera = TovG::camera.get();
    const double scrollX = camera ? camera->scroll->get_x() : 0, scrollY = camera ? camera->scroll->get_y() : 0;
    // One turned sprite sends both through the turning path; the other is then simply drawn at
    // angle 0.
    const bool considerRotation = contact.angle != 0 || target.angle != 0;
    drawingPosition(contact, scrollX, scrollY, pointA);
    drawingPosition(target, scrollX, scrollY, pointB);
    if (!considerRotation) {
        boundsA.setTo(pointA.x, pointA.y, contact.frameWidth, contact.frameHeight);
        boundsB.setTo(pointB.x, pointB.y, target.frameWidth, target.frameHeight);
    } else {
        turningBounds(contact, pointA, centerA, boundsA);
        turningBounds(target, pointB, centerB, boundsB);
    }
    const Rectangle overlap = boundsA.intersection(boundsB);
    // An overlap narrower than one pixel would leave nothing to read once its size is made whole.
    if (overlap.isEmpty() || overlap.width < 1 || overlap.height < 1) return false;
    matrixA.identity();
    // With bounds starting at 10 and the overlap at 25, the translation is -15, and the pixels are
    // later read from column 15.
    matrixA.translate(-(overlap.x - boundsA.x), -(overlap.y - boundsA.y));
    matrixB.identity();
    matrixB.translate(-(overlap.x - boundsB.x), -(overlap.y - boundsB.y));

    // Drawing has to come before framePixels is fetched below, so that the check reads the images
    // these calls leave behind.
    if (TovG::renderTile) {
        contact.drawFrame();
        target.drawFrame();
    }
    std::shared_ptr<BitmapData> testA = contact.framePixels, testB = target.framePixels;
    // Returning here needs no cleanup, as no scratch bitmap has been borrowed yet.
    if (!testA || !testB) return false;
    const int overlapWidth = runtime::toInt32(overlap.width), overlapHeight = runtime::toInt32(overlap.height);
    if (considerRotation) {
        testA = turnedImage(contact, *testA, boundsA, testMatrix);
        testB = turnedImage(target, *testB, boundsB, testMatrix);
    }
    // From here the bounds no longer describe the sprite in the camera but the part of its image
    // to read. This must follow turnedImage, which still needs the full bounds.
    boundsA.setTo(runtime::toInt32(-matrixA.tx), runtime::toInt32(-matrixA.ty), overlapWidth, overlapHeight);
    boundsB.setTo(runtime::toInt32(-matrixB.tx), runtime::toInt32(-matrixB.ty), overlapWidth, overlapHeight);
    // Four bytes per pixel, alpha first; pixels outside an image read as 0.
    const std::vector<uint8_t> pixelsA = testA->getPixels(boundsA), pixelsB = testB->getPixels(boundsB);

    // Every second pixel first: two solid areas are usually found after a few reads. Each sprite's
    // alpha counts once (a buffer not repainted since the alpha changed is rescaled to it).
    const int64_t n = static_cast<int64_t>(overlapWidth) * overlapHeight;
    const double scaleA = contact.framePixelsAlphaScale(), scaleB = target.framePixelsAlphaScale();
    // The scaled alpha is capped at 255; an alpha of 200 at scale 0.5 counts as 100. At scale 1 a
    // tolerance of 0 accepts even fully transparent pixels.
    auto opaque = [&](uint8_t alpha, double scale) {
        return (scale == 1 ? alpha : std::min(255.0, alpha * scale)) >= alphaTolerance;
    };
    auto opaqueBoth = [&](int64_t byte) { return opaque(pixelsA[byte], scaleA) && opaque(pixelsB[byte], scaleB); };
    bool hit = false;
    // Byte 8 * i is the alpha of pixel 2i, and the second loop adds 4 to reach pixel 2i + 1.
    // Rounding up covers an odd count: of 5 pixels, this loop reads 0, 2 and 4, the next 1 and 3.
    for (int64_t i = 0; i < (n + 1) / 2 && !hit; ++i) hit = opaqueBoth(8 * i);
    for (int64_t i = 0; i < n / 2 && !hit; ++i) hit = opaqueBoth(8 * i + 4);

    // Only turned images came from the pool. Without rotation these pointers are the sprites' own
    // frame images, which the pool would later hand out or dispose.
    if (considerRotation) {
        TovBitmapDataPool::put(testA);
        TovBitmapDataPool::put(testB);
    }
    return hit;
}

bool TovCollision::pixelPerfectPointCheck(int pointX, int pointY, TovSprite& target, int alphaTolerance) {
    // The point is compared with the target's own position, with neither scroll nor offset
    // applied, and a miss costs no drawing.
    if (!math::TovMath::pointInCoordinates(pointX, pointY, std::floor(target.x), std::floor(target.y),
                                           runtime::toInt32(target.get_width()), runtime::toInt32(target.get_height())))
        return false;
    if (TovG::renderTile) target.drawFrame();
    if (!target.framePixels) return false;
    // The sprite's alpha counts once (the frame image may already carry it). A point on the right or
    // bottom edge reads past the image: alpha 0.
    double opacity =
        target.framePixelsOpacity(runtime::floorInt(pointX - target.x), runtime::floorInt(pointY - target.y));
    // The fraction is dropped before comparing, so an opacity of 0.9 counts as 0 and fails a
    // tolerance of 1.
    return static_cast<int>(opacity) >= alphaTolerance;
}

std::shared_ptr<group::TovTypedGroup<tile::TovTileblock>> TovCollision::createCameraWall(TovCamera& camera,
                                                                                         bool placeOutside,
                                                                                         int thickness,
                                                                                         bool adjustWorldBounds) {
    // Held as doubles so that sums with twice the thickness cannot overflow int. The walls follow
    // the camera's x and y, not its scroll.
    const double cx = camera.x, cy = camera.y, w = camera.width, h = camera.height, T = thickness;
    auto walls = std::make_shared<group::TovTypedGroup<tile::TovTileblock>>();
    auto wall = [&](double x, double y, double width, double height) {
        // Positions are rounded down, so -0.5 becomes -1 rather than 0.
        walls->add(tile::TovTileblock::create(runtime::floorInt(x), runtime::floorInt(y), runtime::toInt32(width),
                                              runtime::toInt32(height)));
    };
    if (placeOutside) {
        wall(cx - T, cy + T, T, h - 2 * T);
        wall(cx + w, cy + T, T, h - 2 * T);
        wall(cx - T, cy - T, w + 2 * T, T);
        wall(cx - T, cy + h, w + 2 * T, T);
    } else {
        // The side walls leave out the thickness at both ends, where the full-width top and bottom
        // walls lie, so no blocks overlap. In a view 240 high with thickness 10 they run from 10
        // to 230.
        wall(cx, cy + T, T, h - 2 * T);
        wall(cx + w - T, cy + T, T, h - 2 * T);
        wall(cx, cy, w, T);
        wall(cx, cy + h - T, w, T);
    }
    if (adjustWorldBounds && TovG::worldBounds) {
        // Outside walls widen the bounds by the thickness on every side so that the walls lie
        // within them: a 320 by 240 view at (0, 0) with thickness 10 gives (-10, -10, 340, 260).
        if (placeOutside) TovG::worldBounds->set(cx - T, cy - T, w + 2 * T, h + 2 * T);
        else TovG::worldBounds->set(cx, cy, w, h);
    }
    return walls;
}

}  // namespace tovrina::util
