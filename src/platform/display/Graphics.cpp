/*
 * Turns drawing calls into a flat list of commands whose numbers sit in two shared arrays,
 * addressed by offset and count. Fill and line styles are held as current state and copied into a
 * command when it is made. Rectangles without an outline, tiles and triangles each make one
 * command, while lines and shapes gather in one open path. That path must stay the last writer of
 * the arrays, so the other commands and the style changes end it first.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

namespace {
// A negative size spans the other way from its start.
void spanForward(double& start, double& size) {
    // Start 10 with size -4 becomes start 6 with size 4.
    if (size < 0) {
        start += size;
        size = -size;
    }
}
}  // namespace

// Slots past commandCount_ are left from before a clear and are reused, so the slot is reset to
// defaults. The reference holds only until a later call grows the vector.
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
    path_ = kNoPath;
    subpathOpen_ = false;
    penX_ = penY_ = 0;
    line_ = false;
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    // An open path already copied the old fill, so it has to end before the fill changes.
    endPath();
    fill_ = Fill::Solid;
    fillRgb_ = rgb & 0xFFFFFF;
    fillAlpha_ = alpha;
    fillBitmap_.reset();
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (line_) {  // outlined: part of the path, so the stroke follows it
        // A zero corner size takes the plain four-corner branch there.
        drawRoundRect(x, y, width, height, 0);
        return;
    }
    if (fill_ != Fill::Solid) return;
    endPath();
    Command& c = next();
    c.kind = Kind::Rect;
    spanForward(x, width);
    spanForward(y, height);
    c.x = x;
    c.y = y;
    c.w = width;
    c.h = height;
    c.rgb = fillRgb_;
    c.alpha = fillAlpha_;
}

void Graphics::endFill() {
    endPath();
    fill_ = Fill::None;
    fillBitmap_.reset();
}

void Graphics::drawTiles(const std::shared_ptr<Tilesheet>& sheet, const std::vector<double>& data, bool smooth,
                         int flags, int count) {
    if (!sheet) return;
    endPath();
    // A count beyond the data is cut to its size; a negative one takes everything.
    size_t n = count < 0 ? data.size() : std::min(static_cast<size_t>(count), data.size());
    if (n == 0) return;
    Command& c = next();
    c.kind = Kind::Tiles;
    c.sheet = sheet;
    c.smooth = smooth;
    c.flags = flags;
    // The offset is read before the insert, so it points at the first number copied.
    c.first = floats_.size();
    c.count = n;
    floats_.insert(floats_.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
}

void Graphics::beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const geom::Matrix* matrix, bool repeat,
                               bool smooth) {
    endPath();
    fill_ = bitmap ? Fill::Bitmap : Fill::None;
    fillBitmap_ = bitmap;
    fillMatrix_ = matrix ? *matrix : geom::Matrix();
    fillRepeat_ = repeat;
    fillSmooth_ = smooth;
}

void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<int>* indices,
                             const std::vector<double>* uvtData, TriangleCulling, const std::vector<int>* colors,
                             int blendMode) {
    // Six numbers are three vertices, the least that makes a triangle.
    if (fill_ != Fill::Bitmap || !fillBitmap_ || vertices.size() < 6) return;
    endPath();
    Command& c = next();
    c.kind = Kind::Triangles;
    c.bitmap = fillBitmap_;
    c.fillMatrix = fillMatrix_;
    c.repeat = fillRepeat_;
    c.smooth = fillSmooth_;
    c.blend = blendMode;
    c.first = floats_.size();
    // Clearing the low bit drops an unpaired last coordinate: 7 numbers become 6.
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
        // Leftover indices that make no full triangle are dropped: 8 become 6.
        c.indexCount = indices->size() - indices->size() % 3;
        ints_.insert(ints_.end(), indices->begin(), indices->begin() + static_cast<std::ptrdiff_t>(c.indexCount));
    }
    if (colors) {
        c.colorFirst = ints_.size();
        c.colorCount = colors->size();
        ints_.insert(ints_.end(), colors->begin(), colors->end());
    }
}

// ---------- vector paths ----------

namespace {
// Points along a curve or round shape: about one every two units, within fixed bounds.
int segmentsFor(double length, int least, int most) {
    // Converting NaN or infinity to int is undefined, so such lengths get the lower bound. A
    // length of 21 gives 11 segments if the bounds allow.
    if (!std::isfinite(length)) return least;
    return std::clamp(static_cast<int>(std::ceil(length / 2)), least, most);
}
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// Returns null when there is neither a solid fill nor a line, and callers then record nothing. The
// path is remembered by index, since a pointer would dangle once the command vector grows.
Graphics::Command* Graphics::openPath() {
    if (path_ != kNoPath) return &commands_[path_];
    bool fill = fill_ == Fill::Solid;
    if (!fill && !line_) return nullptr;
    Command& c = next();
    c.kind = Kind::Path;
    c.pathFill = fill;
    c.rgb = fillRgb_;
    c.alpha = fillAlpha_;
    c.pathLine = line_;
    c.lineRgb = lineRgb_;
    c.lineAlpha = lineAlpha_;
    c.lineThickness = lineThickness_;
    c.first = floats_.size();
    c.indexFirst = ints_.size();
    path_ = commandCount_ - 1;
    return &c;
}

void Graphics::endPath() {
    path_ = kNoPath;
    subpathOpen_ = false;
}

void Graphics::startSubpath(double x, double y, bool closed) {
    Command* c = openPath();
    if (!c) return;
    // The subpath's pair starts at one point, the one pushed below; addPoint raises it.
    ints_.push_back(1);
    ints_.push_back(closed ? 1 : 0);
    c->indexCount += 2;
    floats_.push_back(x);
    floats_.push_back(y);
    c->count += 2;
    subpathOpen_ = !closed;
}

void Graphics::addPoint(double x, double y) {
    // Needs an open path: kNoPath would index far outside the vector.
    Command& c = commands_[path_];
    floats_.push_back(x);
    floats_.push_back(y);
    c.count += 2;
    // The last pair of the path is the current subpath: with indexCount 4, its point count sits at
    // indexFirst + 2.
    ++ints_[c.indexFirst + c.indexCount - 2];
}

void Graphics::closedShape(const std::vector<double>& xy) {
    if (xy.size() < 2) return;
    startSubpath(xy[0], xy[1], true);
    // With no style in force startSubpath opened nothing, so there is no path to add to.
    if (path_ == kNoPath) return;
    for (size_t i = 2; i + 1 < xy.size(); i += 2) addPoint(xy[i], xy[i + 1]);
    subpathOpen_ = false;
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    endPath();
    // NaN is the default argument and means no line; a negative thickness is raised to 0, the
    // hairline.
    line_ = !std::isnan(thickness);
    lineThickness_ = line_ ? std::max(0.0, thickness) : 0;
    lineRgb_ = rgb & 0xFFFFFF;
    lineAlpha_ = alpha;
}

void Graphics::moveTo(double x, double y) {
    penX_ = x;
    penY_ = y;
    // The subpath starts with the next line or curve, so repeated moves add no points.
    subpathOpen_ = false;
}

void Graphics::lineTo(double x, double y) {
    // After a move, a closed shape or a style change, drawing resumes from the pen in a new
    // subpath.
    if (!subpathOpen_) startSubpath(penX_, penY_, false);
    if (path_ != kNoPath) addPoint(x, y);
    penX_ = x;
    penY_ = y;
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    if (!subpathOpen_) startSubpath(penX_, penY_, false);
    if (path_ != kNoPath) {
        // The two control legs are at least as long as the curve. From (0,0) by (30,0) to (30,40)
        // they sum to 70, giving 35 segments.
        int n = segmentsFor(std::hypot(cx - penX_, cy - penY_) + std::hypot(ax - cx, ay - cy), 4, 256);
        // Starts at 1 because the pen's point is already in the subpath.
        for (int i = 1; i <= n; ++i) {
            double t = static_cast<double>(i) / n, u = 1 - t;
            addPoint(u * u * penX_ + 2 * u * t * cx + t * t * ax, u * u * penY_ + 2 * u * t * cy + t * t * ay);
        }
    }
    penX_ = ax;
    penY_ = ay;
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    double rx = width / 2, ry = height / 2;
    // Written as negated comparisons so that NaN is rejected along with zero.
    if (!(std::fabs(rx) > 0) || !(std::fabs(ry) > 0)) return;
    // Approximates the circumference: a circle of radius 10 gives about 62.8, so 32 segments.
    int n = segmentsFor(kPi * (std::fabs(rx) + std::fabs(ry)), 16, 1024);
    shape_.clear();
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        shape_.push_back(x + rx + rx * std::cos(a));
        shape_.push_back(y + ry + ry * std::sin(a));
    }
    closedShape(shape_);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    // Radii stop at half the side, so opposite corners meet but never overlap.
    double rx = std::min(std::fabs(ellipseWidth) / 2, std::fabs(width) / 2);
    double ry = std::min(std::fabs(ellipseHeight) / 2, std::fabs(height) / 2);
    if (!(rx > 0) || !(ry > 0)) {
        shape_ = {x, y, x + width, y, x + width, y + height, x, y + height};
        closedShape(shape_);
        return;
    }
    spanForward(x, width);
    spanForward(y, height);
    // The length is a quarter of the approximate circumference: radii of 8 give 7 segments, thus 8
    // points per corner.
    int n = segmentsFor(kPi * (rx + ry) / 4, 4, 256);
    // Corner centres clockwise from the top right, each arc a quarter turn.
    const double cx[4] = {x + width - rx, x + width - rx, x + rx, x + rx};
    const double cy[4] = {y + ry, y + height - ry, y + height - ry, y + ry};
    shape_.clear();
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= n; ++i) {
            // Corner 0 sweeps from straight up to the right and corner 1 from right to down, since
            // y points down. Straight sides come from joining one arc's end to the next one's
            // start.
            double a = kPi * (-0.5 + 0.5 * k) + kPi / 2 * i / n;
            shape_.push_back(cx[k] + rx * std::cos(a));
            shape_.push_back(cy[k] + ry * std::sin(a));
        }
    closedShape(shape_);
}

}  // namespace platform::display
