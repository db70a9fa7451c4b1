/*
 * Keeps a frame's region, texture coordinates and matrices in step, and derives new frames by
 * copying, clipping or cutting. The order matters: angle, offset and region are settled first,
 * set_frame works out uv, and cacheFrameMatrix then stores the matrices, of which prepareMatrix
 * extends the tile one with a requested rotation and flips. clipTo and subFrameTo find their
 * overlap in upright coordinates and turn it back into bitmap coordinates through toStored.
 */
#include "tovrina/graphics/frames/TovFrame.h"

#include <algorithm>
#include <cmath>

#include "runtime/Numbers.h"
#include "runtime/TextReading.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::graphics::frames {

using math::TovPoint;
using math::TovRect;
using platform::display::BitmapData;
using platform::geom::Matrix;
using util::TovDestroyUtil;

namespace {
bool renderTile() { return TovG::renderTile; }
bool renderBlit() { return TovG::renderBlit; }

void storeMatrix(const Matrix& m, std::vector<double>& out) { out.assign({m.a, m.b, m.c, m.d, m.tx, m.ty}); }
}  // namespace

// Sends each mapped point (x, y) to (-y, x), so (3, 1) becomes (-1, 3); callers add a translation
// to bring the result back to the origin.
void TovFrame::turnPositive90(Matrix& m) { m.setTo(-m.b, m.a, -m.d, m.c, -m.ty, m.tx); }

void TovFrame::turnNegative90(Matrix& m) { m.setTo(m.b, -m.a, m.d, -m.c, m.ty, -m.tx); }

TovFrame::TovFrame(TovGraphic* parent_, int angle_, bool flipX_, bool flipY_)
    : parent(parent_), angle(angle_), flipX(flipX_), flipY(flipY_) {
    sourceSize = TovPoint::get(0, 0);
    offset = TovPoint::get(0, 0);
    // The matrices hold zeros until cacheFrameMatrix runs; tileMatrix stays empty without tile
    // rendering, which prepareMatrix detects by its size.
    blitMatrix.assign(6, 0.0);
    if (renderTile()) tileMatrix.assign(6, 0.0);
}

const std::shared_ptr<TovRect>& TovFrame::set_frame(const std::shared_ptr<TovRect>& value) {
    if (value) {
        if (!uv) uv = TovRect::get(0, 0, 0, 0);
        double W = parent ? parent->width : 0, H = parent ? parent->height : 0;
        // The width and height of uv hold the right and bottom edges, not a size: on a 256 x 128
        // image the region (64, 32, 64, 64) gives 0.25, 0.25, 0.5, 0.75.
        uv->set(value->x / W, value->y / H, (value->x + value->width) / W, (value->y + value->height) / H);
    }
    frame = value;
    return frame;
}

Matrix& TovFrame::prepareBlitMatrix(Matrix& mat, bool blit) {
    mat.identity();
    // The region's corner has to reach the origin before the turn, because the translations after
    // it count on coordinates starting at 0.
    if (blit) mat.translate(-frame->x, -frame->y);
    // A stored 10 x 4 region at angle 90 comes out 4 x 10: corner (10, 4) turns to (-4, 10), and
    // adding the stored height gives (0, 10).
    if (angle == 90) {
        turnPositive90(mat);
        mat.translate(frame->height, 0);
    } else if (angle == -90) {
        turnNegative90(mat);
        mat.translate(0, frame->width);
    }
    // The offset is measured in the upright sprite, so it is added after the turn.
    mat.translate(offset->get_x(), offset->get_y());
    return mat;
}

// Has to run again after a change of frame, angle or offset. Both variants are built in the same
// matrix member, so the first is stored before the second overwrites it.
void TovFrame::cacheFrameMatrix() {
    if (!frame) return;
    prepareBlitMatrix(matrix, true);
    storeMatrix(matrix, blitMatrix);
    if (renderTile()) {
        prepareBlitMatrix(matrix, false);
        storeMatrix(matrix, tileMatrix);
    }
}

Matrix& TovFrame::prepareMatrix(Matrix& mat, int rotation, bool fx, bool fy) {
    if (renderBlit()) {
        mat.identity();
        return mat;
    }
    if (tileMatrix.size() == 6)
        mat.setTo(tileMatrix[0], tileMatrix[1], tileMatrix[2], tileMatrix[3], tileMatrix[4], tileMatrix[5]);
    // The frame's own flip and the requested one cancel out: with flipX set, asking for a flip in
    // x mirrors nothing.
    bool doFlipX = fx != flipX, doFlipY = fy != flipY;
    if (rotation == 0 && !doFlipX && !doFlipY) return mat;
    return rotateAndFlip(mat, rotation, doFlipX, doFlipY);
}

Matrix& TovFrame::rotateAndFlip(Matrix& mat, int rotation, bool fx, bool fy) {
    double w = std::trunc(sourceSize->get_x()), h = std::trunc(sourceSize->get_y());
    if (rotation != 0) {
        // A quarter turn makes the sides trade places: a 10 x 4 sprite is then 4 wide, so a flip
        // in x moves it back by 4.
        std::swap(w, h);
        if (rotation == 90) {
            turnPositive90(mat);
            mat.translate(sourceSize->get_y(), 0);
        } else if (rotation == -90) {
            turnNegative90(mat);
            mat.translate(0, sourceSize->get_x());
        }
    }
    if (fx) {
        mat.scale(-1, 1);
        mat.translate(w, 0);
    }
    if (fy) {
        mat.scale(1, -1);
        mat.translate(0, h);
    }
    return mat;
}

// Carries over parent and angle; the calling method fills in the rest. A reused target hands back
// its old region here, before set_frame replaces the pointer.
std::shared_ptr<TovFrame> TovFrame::settleTarget(std::shared_ptr<TovFrame> target) {
    if (target) {
        target->parent = parent;
        target->angle = angle;
        target->frame = TovDestroyUtil::put(target->frame);
        return target;
    }
    return std::make_shared<TovFrame>(parent, angle);
}

std::shared_ptr<TovFrame> TovFrame::copyTo(std::shared_ptr<TovFrame> target) {
    target = settleTarget(std::move(target));
    target->offset->copyFrom(*offset);
    target->flipX = flipX;
    target->flipY = flipY;
    target->sourceSize->copyFrom(*sourceSize);
    target->set_frame(frame ? TovRect::get(frame->x, frame->y, frame->width, frame->height) : nullptr);
    target->type = type;
    target->name = name;
    target->cacheFrameMatrix();
    return target;
}

namespace {
// Steps 7.2 to 7.5 of clipping: r (upright, region-relative) back into bitmap coordinates.
std::shared_ptr<TovRect> toStored(TovFrame& self, const TovRect& r) {
    auto p1 = TovPoint::weak(r.x, r.y);
    auto p2 = TovPoint::weak(r.x + r.width, r.y + r.height);
    self.matrix.identity();
    if (self.angle == -90) {
        TovFrame::turnPositive90(self.matrix);
        self.matrix.translate(self.frame->width, 0);
    } else if (self.angle == 90) {
        // Undoes the turn of prepareBlitMatrix: in a stored 10 x 4 region the upright corners (1,
        // 2) and (3, 5) become (2, 3) and (5, 1). Their order in y is reversed, so the rectangle
        // is rebuilt from both points.
        TovFrame::turnNegative90(self.matrix);
        self.matrix.translate(0, self.frame->height);
    }
    if (self.angle != 0) {
        p1->transform(self.matrix);
        p2->transform(self.matrix);
    }
    auto out = TovRect::get();
    out->fromTwoPoints(*p1, *p2);
    out->x += self.frame->x;
    out->y += self.frame->y;
    return out;
}
}  // namespace

// Keeps the whole sprite's size, with clip counted in that sprite. For an unturned 20 x 10 region
// at offset (5, 3), the clip (0, 0, 10, 10) is shifted to (-5, -3, 10, 10), overlaps in (0, 0, 5,
// 7) and leaves the offset at (5, 3).
std::shared_ptr<TovFrame> TovFrame::clipTo(TovRect& clip, std::shared_ptr<TovFrame> target) {
    target = settleTarget(std::move(target));
    target->sourceSize->copyFrom(*sourceSize);
    target->name = name;
    if (type == EMPTY || !frame) {
        target->type = EMPTY;
        target->offset->set(0, 0);
        return target;
    }
    auto c = TovRect::get(0, 0, frame->width, frame->height);
    if (angle != 0) c->set(0, 0, frame->height, frame->width);
    clip.x -= offset->get_x();
    clip.y -= offset->get_y();
    auto r = c->intersection(clip);
    c->put();
    // Without any overlapping area the target becomes empty and keeps r as its frame, so r is not
    // handed back here.
    if (r->width == 0 || r->height == 0) {
        target->type = EMPTY;
        r->set(0, 0, 0, 0);
        target->set_frame(r);
        target->offset->set(0, 0);
    } else {
        target->type = REGULAR;
        target->offset->set(r->x + offset->get_x(), r->y + offset->get_y());
        auto stored = toStored(*this, *r);
        r->put();
        target->set_frame(stored);
        target->cacheFrameMatrix();
    }
    // The caller's rectangle was shifted in place, so it is moved back on both paths.
    clip.x += offset->get_x();
    clip.y += offset->get_y();
    return target;
}

// The result counts as a sprite of sub's size, so its offset starts at sub's corner. For an
// unturned 20 x 10 region at offset (5, 3), sub (4, 0, 10, 10) overlaps in (0, 0, 9, 7) and the
// new offset is (1, 3).
std::shared_ptr<TovFrame> TovFrame::subFrameTo(TovRect& sub, std::shared_ptr<TovFrame> target) {
    target = settleTarget(std::move(target));
    target->sourceSize->set(sub.width, sub.height);
    if (type == EMPTY || !frame) {
        target->type = EMPTY;
        target->offset->set(0, 0);
        return target;
    }
    auto c = TovRect::get(0, 0, frame->width, frame->height);
    if (angle != 0) c->set(0, 0, frame->height, frame->width);
    double ox = offset->get_x(), oy = offset->get_y();
    ox = std::isnan(ox) ? ox : std::max(ox, 0.0);
    oy = std::isnan(oy) ? oy : std::max(oy, 0.0);
    sub.x -= ox;
    sub.y -= oy;
    auto r = c->intersection(sub);
    c->put();
    // sub has to be back at its own position before the new offset is computed from it below.
    sub.x += ox;
    sub.y += oy;
    if (r->width == 0 || r->height == 0) {
        target->type = EMPTY;
        r->set(0, 0, 0, 0);
        target->set_frame(r);
        target->offset->set(0, 0);
        return target;
    }
    target->type = REGULAR;
    target->offset->set(r->x - sub.x + offset->get_x(), r->y - sub.y + offset->get_y());
    auto stored = toStored(*this, *r);
    r->put();
    target->set_frame(stored);
    target->cacheFrameMatrix();
    return target;
}

// A border of 2 on a 32 x 32 sprite cuts out (2, 2, 28, 28). The name is set here because
// subFrameTo does not carry it over.
std::shared_ptr<TovFrame> TovFrame::setBorderTo(TovPoint& border, std::shared_ptr<TovFrame> target) {
    auto r = TovRect::get(border.get_x(), border.get_y(), sourceSize->get_x() - 2 * border.get_x(),
                          sourceSize->get_y() - 2 * border.get_y());
    target = subFrameTo(*r, std::move(target));
    target->name = name;
    TovDestroyUtil::put(r);
    return target;
}

void TovFrame::destroy() {
    name.reset();
    parent = nullptr;
    sourceSize = TovDestroyUtil::put(sourceSize);
    offset = TovDestroyUtil::put(offset);
    auto f = frame;
    // The region is detached before it is handed back; uv follows separately, since set_frame
    // leaves it alone when given null.
    set_frame(nullptr);
    TovDestroyUtil::put(f);
    uv = TovDestroyUtil::put(uv);
    blitMatrix.clear();
    tileMatrix.clear();
}

std::string TovFrame::toString() const {
    return util::TovStringUtil::getDebugString(
        {util::LabelValuePair::weak("name", name ? runtime::Value(*name) : runtime::Value())});
}

// Compares the numbers left after cutting both ends: "walk_012.png" with prefix 5 and postfix 4
// leaves "012", which counts as 12. A missing name or text without a leading number counts as 0.
int TovFrame::sortByName(const TovFrame& f1, const TovFrame& f2, int prefixLength, int postfixLength) {
    const std::string n1 = f1.name.value_or(""), n2 = f2.name.value_or("");
    auto number = [&](const std::string& n) {
        return runtime::parseLeadingInt(
                   runtime::substring(n, prefixLength, static_cast<int64_t>(n.size()) - postfixLength))
            .value_or(0);
    };
    int32_t a = number(n1), b = number(n2);
    return runtime::subInt32(a, b);
}

}  // namespace tovrina::graphics::frames
