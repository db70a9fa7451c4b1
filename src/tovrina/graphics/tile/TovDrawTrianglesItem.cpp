/*
 * Collects textured triangles, from whole meshes or from single frame quads, and draws them with
 * one canvas call. addTriangles and addQuad fill the vertex, index and uv arrays, plus the colours
 * when the batch is coloured, and render hands the camera's canvas to renterTo, which draws them.
 * addTriangles appends at the ends of the arrays while addQuad writes at the position counters, so
 * both advance the counters by what they store. Drawing leaves the arrays filled; reset empties
 * them for the next use.
 */
#include "tovrina/graphics/tile/TovDrawTrianglesItem.h"

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/tile/TovTilesheet.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/TovColor.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::graphics::tile {

using math::TovPoint;
using math::TovRect;

namespace {
// The defaults of addTriangles, shared by every batch and overwritten by each call that uses them.
TovPoint& defaultPosition() {
    static TovPoint point;
    return point;
}
TovRect& defaultBounds() {
    static TovRect rect;
    return rect;
}

// Overwrites an existing element or grows the array just far enough to hold the index; slots
// skipped by the growth are zero.
template <class T>
void storeAt(std::vector<T>& array, size_t index, T value) {
    if (array.size() <= index) array.resize(index + 1);
    array[index] = value;
}
}  // namespace

TovDrawTrianglesItem::TovDrawTrianglesItem() : bounds(TovRect::get(0, 0, 0, 0)) { type = TovDrawItemType::TRIANGLES; }

TovDrawTrianglesItem::~TovDrawTrianglesItem() = default;

// Clearing keeps the capacity of the arrays, so a refilled batch need not allocate again. The
// counters must return to 0 with them, since addQuad writes where they point.
void TovDrawTrianglesItem::reset() {
    TovDrawBaseItem::reset();
    vertices.clear();
    indices.clear();
    uvtData.clear();
    colors.clear();
    verticesPosition = 0;
    indicesPosition = 0;
    colorsPosition = 0;
}

void TovDrawTrianglesItem::dispose() {
    TovDrawBaseItem::dispose();
    // Swapping with an empty temporary frees the storage, which clear() would keep.
    std::vector<double>().swap(vertices);
    std::vector<int>().swap(indices);
    std::vector<double>().swap(uvtData);
    std::vector<int>().swap(colors);
    bounds = nullptr;
}

// Each low edge is moved together with its size, so the opposite edge stays put: x 10, width 5 and
// a point at 4 give x 4, width 11, still ending at 15. The size must grow before the edge moves,
// because it needs the old edge.
TovRect& TovDrawTrianglesItem::inflateBounds(TovRect& b, double x, double y) {
    if (x < b.x) {
        b.width += b.x - x;
        b.x = x;
    }
    if (y < b.y) {
        b.height += b.y - y;
        b.y = y;
    }
    if (x > b.x + b.width) b.width = x - b.x;
    if (y > b.y + b.height) b.height = y - b.y;
    return b;
}

void TovDrawTrianglesItem::addTriangles(const std::vector<double>& meshVertices, const std::vector<int>& meshIndices,
                                        const std::vector<double>& meshUv, const std::vector<int>* meshColors,
                                        TovPoint* position, TovRect* cameraBounds) {
    if (!position) position = &defaultPosition().set(0, 0);
    if (!cameraBounds) cameraBounds = &defaultBounds().set(0, 0, TovG::width, TovG::height);
    // dispose drops the box, so a batch used again after it needs a new one.
    if (!bounds) bounds = TovRect::get(0, 0, 0, 0);

    const size_t n = meshVertices.size();
    const size_t vertexCount = n / 2;
    const size_t oldLength = vertices.size();
    // Must be read before the loop appends, because it counts the vertices now held. With 4 held,
    // index 2 of the mesh becomes 6.
    const int firstVertex = get_numVertices();
    const double px = position->get_x(), py = position->get_y();
    // Whole pairs only: an odd last value is read with a y of 0, so x and y never fall out of step.
    for (size_t i = 0; i < n; i += 2) {
        double x = meshVertices[i] + px;
        double y = (i + 1 < n ? meshVertices[i + 1] : 0.0) + py;
        vertices.push_back(x);
        vertices.push_back(y);
        // The box starts as a point at the first vertex; starting from an empty box at the origin
        // would stretch it to include (0, 0).
        if (i == 0) bounds->set(x, y, 0, 0);
        else inflateBounds(*bounds, x, y);
    }
    const size_t appended = vertices.size() - oldLength;

    // The vertices went in before the test so that one pass both moves them and measures the box.
    // A rejected mesh is undone by cutting them off again; the other arrays and the counters have
    // not been touched yet.
    if (!cameraBounds->overlaps(*bounds)) {
        vertices.resize(oldLength);
    } else {
        uvtData.insert(uvtData.end(), meshUv.begin(), meshUv.end());
        for (int index : meshIndices) indices.push_back(runtime::addInt32(index, firstVertex));
        if (colored) {
            // A caller that gives fewer colours than vertices gets the rest drawn uncoloured; reading
            // past its array would read memory that is not the mesh's.
            size_t given = meshColors ? meshColors->size() : 0;
            for (size_t v = 0; v < vertexCount; ++v)
                colors.push_back(v < given ? (*meshColors)[v] : static_cast<int>(0xFFFFFFFFu));
            colorsPosition += static_cast<int>(vertexCount);
        }
        verticesPosition += static_cast<int>(appended);
        indicesPosition += static_cast<int>(meshIndices.size());
    }
    // Both are released only here, after their last use, and on the rejected path as well.
    position->putWeak();
    cameraBounds->putWeak();
}

void TovDrawTrianglesItem::addQuad(const frames::TovFrame& frame, const platform::geom::Matrix& matrix,
                                   const platform::geom::ColorTransform* transform) {
    // A frame whose graphic was destroyed has no region left.
    if (!frame.frame || !frame.uv) return;
    const size_t pv = static_cast<size_t>(verticesPosition);
    const size_t pi = static_cast<size_t>(indicesPosition);
    const size_t pc = static_cast<size_t>(colorsPosition);
    const int first = get_numVertices();
    const double w = frame.frame->width, h = frame.frame->height;
    // Corners run top left, top right, bottom right, bottom left; uvs below must keep the same
    // order, as both are read with the same k.
    const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const math::TovRect& uv = *frame.uv;  // left, top, right, bottom as fractions
    const double uvs[4][2] = {{uv.x, uv.y}, {uv.width, uv.y}, {uv.width, uv.height}, {uv.x, uv.height}};
    auto p = TovPoint::get(0, 0);
    for (size_t k = 0; k < 4; ++k) {
        p->set(corners[k][0], corners[k][1]).transform(matrix);
        storeAt(vertices, pv + 2 * k, p->get_x());
        storeAt(vertices, pv + 2 * k + 1, p->get_y());
        storeAt(uvtData, pv + 2 * k, uvs[k][0]);
        storeAt(uvtData, pv + 2 * k + 1, uvs[k][1]);
    }
    util::TovDestroyUtil::put(p);
    // Two triangles sharing the diagonal from corner 0 to corner 2. With 4 vertices already held,
    // the stored indices are 4, 5, 6, 6, 7, 4.
    const int quad[6] = {0, 1, 2, 2, 3, 0};
    for (size_t k = 0; k < 6; ++k) storeAt(indices, pi + k, runtime::addInt32(first, quad[k]));
    if (colored) {
        util::TovColor color = transform
                                   ? util::TovColor::fromRGBFloat(transform->redMultiplier, transform->greenMultiplier,
                                                                  transform->blueMultiplier, transform->alphaMultiplier)
                                   : util::TovColor::fromRGBFloat(1, 1, 1, 1);
        for (size_t k = 0; k < 4; ++k) storeAt(colors, pc + k, static_cast<int>(color.value));
        colorsPosition += 4;
    }
    // Eight values are four x, y pairs. The counters move last, since the writes above use their
    // old values as the base.
    verticesPosition += 8;
    indicesPosition += 6;
}

void TovDrawTrianglesItem::render(TovCamera& camera) {
    if (camera.canvas) renderTo(camera.canvas->graphics, camera.antialiasing);
}

void TovDrawTrianglesItem::renderTo(platform::display::Graphics& canvas, bool cameraAntialiasing) {
    if (!TovG::renderTile || get_numTriangles() <= 0) return;
    // A graphic destroyed since the triangles were added has no pixels left to draw.
    if (!graphics || !graphics->bitmap || graphics->bitmap->isDisposed()) return;
    bool smooth = cameraAntialiasing || antialiasing;
    canvas.beginBitmapFill(graphics->bitmap, nullptr, true, smooth);
    canvas.drawTriangles(vertices, &indices, &uvtData, platform::display::TriangleCulling::NONE,
                         colored ? &colors : nullptr, blending);
    canvas.endFill();
    // Counted only once the batch is really drawn; the early returns above leave the counter
    // alone.
    ++TovTilesheet::_DRAWCALLS;
}

}  // namespace tovrina::graphics::tile
