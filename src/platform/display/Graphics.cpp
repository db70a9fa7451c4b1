#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

Graphics::Command& Graphics::next() {
    if (commandCount_ == commands_.size()) commands_.emplace_back();
    Command& c = commands_[commandCount_++];
    c = Command{};
    return c;
}

void Graphics::clear() {
    // Release the references now, but keep every array's capacity.
    for (size_t i = 0; i < commandCount_; ++i) {
        commands_[i].sheet.reset();
        commands_[i].bitmap.reset();
    }
    commandCount_ = 0;
    floats_.clear();
    ints_.clear();
    fill_ = Fill::None;
    fillBitmap_.reset();
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    fill_ = Fill::Solid;
    fillRgb_ = rgb & 0xFFFFFF;
    fillAlpha_ = alpha;
    fillBitmap_.reset();
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (fill_ != Fill::Solid) return;
    Command& c = next();
    c.kind = Kind::Rect;
    // A negative size spans the other way.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    c.x = x;
    c.y = y;
    c.w = width;
    c.h = height;
    c.rgb = fillRgb_;
    c.alpha = fillAlpha_;
}

void Graphics::endFill() {
    fill_ = Fill::None;
    fillBitmap_.reset();
}

void Graphics::drawTiles(const std::shared_ptr<Tilesheet>& sheet, const std::vector<double>& data, bool smooth,
                         int flags, int count) {
    if (!sheet) return;
    size_t n = count < 0 ? data.size() : std::min(static_cast<size_t>(count), data.size());
    if (n == 0) return;
    Command& c = next();
    c.kind = Kind::Tiles;
    c.sheet = sheet;
    c.smooth = smooth;
    c.flags = flags;
    c.first = floats_.size();
    c.count = n;
    floats_.insert(floats_.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
}

void Graphics::beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const geom::Matrix* matrix, bool repeat,
                               bool smooth) {
    fill_ = bitmap ? Fill::Bitmap : Fill::None;
    fillBitmap_ = bitmap;
    fillMatrix_ = matrix ? *matrix : geom::Matrix();
    fillRepeat_ = repeat;
    fillSmooth_ = smooth;
}

void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<int>* indices,
                             const std::vector<double>* uvtData, TriangleCulling, const std::vector<int>* colors,
                             int blendMode) {
    if (fill_ != Fill::Bitmap || !fillBitmap_ || vertices.size() < 6) return;
    Command& c = next();
    c.kind = Kind::Triangles;
    c.bitmap = fillBitmap_;
    c.fillMatrix = fillMatrix_;
    c.repeat = fillRepeat_;
    c.smooth = fillSmooth_;
    c.blend = blendMode;
    c.first = floats_.size();
    c.count = vertices.size() & ~static_cast<size_t>(1);
    floats_.insert(floats_.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(c.count));
    if (uvtData) {
        c.uvFirst = floats_.size();
        c.uvCount = uvtData->size();
        floats_.insert(floats_.end(), uvtData->begin(), uvtData->end());
    }
    if (indices) {
        c.hasIndices = true;
        c.indexFirst = ints_.size();
        c.indexCount = indices->size() - indices->size() % 3;
        ints_.insert(ints_.end(), indices->begin(), indices->begin() + static_cast<std::ptrdiff_t>(c.indexCount));
    }
    if (colors) {
        c.colorFirst = ints_.size();
        c.colorCount = colors->size();
        ints_.insert(ints_.end(), colors->begin(), colors->end());
    }
}

} // namespace platform::display
