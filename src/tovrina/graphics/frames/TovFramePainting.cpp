// A frame painted into a bitmap (the blit render path, and any copy of a frame's pixels): its
// region copied, or drawn through the frame's placement matrix with a turn and flips.
#include <utility>

#include "platform/display/BlendMode.h"
#include "runtime/Numbers.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::graphics::frames {

using math::TovPoint;
using math::TovRect;
using platform::display::BitmapData;
using platform::geom::Matrix;
using util::TovDestroyUtil;

// mat is overwritten only when blitMatrix holds exactly six values; otherwise the caller gets back
// whatever mat held before.
Matrix& TovFrame::fillBlitMatrix(Matrix& mat) {
    if (blitMatrix.size() == 6)
        mat.setTo(blitMatrix[0], blitMatrix[1], blitMatrix[2], blitMatrix[3], blitMatrix[4], blitMatrix[5]);
    return mat;
}

Matrix& TovFrame::prepareTransformedBlitMatrix(Matrix& mat, int rotation, bool fx, bool fy) {
    fillBlitMatrix(mat);
    return rotateAndFlip(mat, rotation, fx, fy);
}

// Settles the target both paint methods draw into. A null bmd ends in a new transparent bitmap of
// w by h. Without mergeAlpha a given one is cleared only in the w by h area at point, so its other
// pixels stay.
std::shared_ptr<BitmapData> TovFrame::checkInputBitmap(std::shared_ptr<BitmapData> bmd,
                                                       const platform::geom::Point* point, int rotation,
                                                       bool mergeAlpha, bool disposeIfNotEqual) {
    int w = runtime::toInt32(sourceSize->get_x()), h = runtime::toInt32(sourceSize->get_y());
    // A turned frame needs its sides exchanged: a 30 by 20 source at rotation 90 gets an area 20
    // wide and 30 high.
    if (rotation != 0) std::swap(w, h);
    if (bmd && disposeIfNotEqual) bmd = TovDestroyUtil::disposeIfNotEqual(bmd, w, h);
    if (bmd && !mergeAlpha) {
        double px = point ? point->x : 0, py = point ? point->y : 0;
        rect.setTo(px, py, w, h);
        bmd->fillRect(rect, 0x00000000);
        return bmd;
    }
    if (!bmd) return std::make_shared<BitmapData>(w, h, true, 0x00000000);
    return bmd;
}

std::shared_ptr<BitmapData> TovFrame::paint(std::shared_ptr<BitmapData> bmd, const platform::geom::Point* point,
                                            bool mergeAlpha, bool disposeIfNotEqual) {
    if (!point) {
        point1.setTo(0, 0);
        point = &point1;
    }
    // A copy, so that writing the scratch point2 below cannot move the target even if the caller
    // passed that very point.
    platform::geom::Point at = *point;
    bmd = checkInputBitmap(bmd, &at, 0, mergeAlpha, disposeIfNotEqual);
    if (type == EMPTY || !frame || !parent || !parent->bitmap) return bmd;
    // An unturned region needs no matrix: with offset (3, 4) and at (10, 0) it lands at (13, 4).
    if (angle == 0) {
        point2.setTo(offset->get_x() + at.x, offset->get_y() + at.y);
        rect.setTo(frame->x, frame->y, frame->width, frame->height);
        bmd->copyPixels(*parent->bitmap, rect, point2, nullptr, nullptr, mergeAlpha);
        return bmd;
    }
    fillBlitMatrix(matrix);
    // Moved before getDrawFrameRect runs, so the rectangle handed to draw already lies at the
    // target position.
    matrix.translate(at.x, at.y);
    getDrawFrameRect(matrix);
    bmd->draw(*parent->bitmap, &matrix, nullptr, platform::display::BlendMode::NORMAL, &rect, false);
    return bmd;
}

std::shared_ptr<BitmapData> TovFrame::paintRotatedAndFlipped(std::shared_ptr<BitmapData> bmd,
                                                             const platform::geom::Point* point, int rotation, bool fx,
                                                             bool fy, bool mergeAlpha, bool disposeIfNotEqual) {
    // Flips show nothing on a blank bitmap, so paint can serve this case; a turned empty frame
    // goes on below to get its sides exchanged.
    if (type == EMPTY && rotation == 0) return paint(bmd, point, mergeAlpha, disposeIfNotEqual);
    if (!point) {
        point2.setTo(0, 0);
        point = &point2;
    }
    platform::geom::Point at = *point;
    bmd = checkInputBitmap(bmd, &at, rotation, mergeAlpha, disposeIfNotEqual);
    if (type == EMPTY || !frame || !parent || !parent->bitmap) return bmd;
    // A requested flip and the frame's own flip on the same axis cancel: fx and flipX both true
    // give doFlipX false.
    bool doFlipX = fx != flipX, doFlipY = fy != flipY;
    prepareTransformedBlitMatrix(matrix, rotation, doFlipX, doFlipY);
    matrix.translate(at.x, at.y);
    getDrawFrameRect(matrix);
    bmd->draw(*parent->bitmap, &matrix, nullptr, platform::display::BlendMode::NORMAL, &rect, false);
    return bmd;
}

// Transforms two opposite corners of the region, which bounds it only while mat keeps its edges
// parallel to the axes, as quarter turns and flips do. The result is the shared member rect, valid
// until the next call that writes it.
platform::geom::Rectangle& TovFrame::getDrawFrameRect(const Matrix& mat) {
    auto p1 = TovPoint::weak(frame->x, frame->y);
    auto p2 = TovPoint::weak(frame->x + frame->width, frame->y + frame->height);
    p1->transform(mat);
    p2->transform(mat);
    auto r = TovRect::get();
    r->fromTwoPoints(*p1, *p2);
    rect.setTo(r->x, r->y, r->width, r->height);
    r->put();
    return rect;
}

}  // namespace tovrina::graphics::frames
