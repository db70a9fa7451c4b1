#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "platform/display/TriangleCulling.h"
#include "platform/geom/Matrix.h"

namespace platform::display {

// Records drawing commands for one display object; the compositor replays them every frame.
// clear() keeps the storage, so that redrawing every frame does not allocate once warmed up.
class Graphics {
public:
    enum class Kind : uint8_t { Rect, Tiles, Triangles, Path };

    // One recorded command; its numbers live in the shared arrays below.
    struct Command {
        Kind kind = Kind::Rect;
        // Rect: x, y, w, h and the fill colour (RGB) with its alpha.
        double x = 0, y = 0, w = 0, h = 0;
        uint32_t rgb = 0;
        double alpha = 1;
        // Tiles: the sheet, `count` numbers from `first` in floats(), the flag word, smoothing.
        std::shared_ptr<Tilesheet> sheet;
        // Triangles: the bitmap fill and its matrix, the vertices (2 per vertex) and uvt (2 per
        // vertex, fractions of the bitmap size) from floats(), indices and colours from ints().
        std::shared_ptr<BitmapData> bitmap;
        geom::Matrix fillMatrix;
        bool repeat = true;
        bool smooth = false;
        int flags = 0;
        size_t first = 0, count = 0;
        size_t uvFirst = 0, uvCount = 0;
        size_t indexFirst = 0, indexCount = 0;
        size_t colorFirst = 0, colorCount = 0;
        bool hasIndices = false;
        int blend = 0;
        // Path: points (x, y pairs) from `first`, `count` numbers in floats(); subpaths as pairs
        // (point count, closed) from `indexFirst`, `indexCount` numbers in ints(); the fill is
        // rgb / alpha when pathFill, the stroke lineRgb / lineAlpha / lineThickness when pathLine.
        bool pathFill = false, pathLine = false;
        uint32_t lineRgb = 0;
        double lineAlpha = 1, lineThickness = 0;
    };

    Graphics() = default;

    void clear();

    // Solid fills: rectangles drawn between beginFill and endFill are filled source-over.
    void beginFill(uint32_t rgb, double alpha = 1.0);
    void drawRect(double x, double y, double width, double height);
    void endFill();

    // Vector drawing: shapes and lines are collected into a path that is filled (even-odd, with the
    // current solid fill) and stroked (with the current line style), antialiased. A new fill, a new
    // line style, endFill or any other kind of command ends the path; later drawing starts another.
    // lineStyle() without a thickness turns lines off; thickness 0 is a one-pixel hairline.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t rgb = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());

    // Draws the first `count` numbers of data (all when count < 0) as tile records of the layout
    // that flags selects (see docs/rendering.md).
    void drawTiles(const std::shared_ptr<Tilesheet>& sheet, const std::vector<double>& data, bool smooth = false,
                   int flags = 0, int count = -1);

    // Textured triangles with the current bitmap fill.
    void beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const geom::Matrix* matrix = nullptr,
                         bool repeat = true, bool smooth = false);
    void drawTriangles(const std::vector<double>& vertices, const std::vector<int>* indices = nullptr,
                       const std::vector<double>* uvtData = nullptr, TriangleCulling culling = TriangleCulling::NONE,
                       const std::vector<int>* colors = nullptr, int blendMode = 0);

    // Replay access for the compositor.
    const std::vector<Command>& commands() const { return commands_; }
    size_t commandCount() const { return commandCount_; }
    const std::vector<double>& floats() const { return floats_; }
    const std::vector<int>& ints() const { return ints_; }
    bool empty() const { return commandCount_ == 0; }

private:
    Command& next();
    // The path being collected, made when the first point of a drawing style arrives.
    Command* openPath();
    void endPath();
    void startSubpath(double x, double y, bool closed);
    void addPoint(double x, double y);
    void closedShape(const std::vector<double>& xy);

    static constexpr size_t kNoPath = static_cast<size_t>(-1);
    size_t path_ = kNoPath;
    bool subpathOpen_ = false;
    double penX_ = 0, penY_ = 0;
    bool line_ = false;
    uint32_t lineRgb_ = 0;
    double lineAlpha_ = 1, lineThickness_ = 0;
    std::vector<double> shape_;  // scratch for one closed shape's points

    enum class Fill : uint8_t { None, Solid, Bitmap };
    Fill fill_ = Fill::None;
    uint32_t fillRgb_ = 0;
    double fillAlpha_ = 1;
    std::shared_ptr<BitmapData> fillBitmap_;
    geom::Matrix fillMatrix_;
    bool fillRepeat_ = true, fillSmooth_ = false;

    std::vector<Command> commands_;
    size_t commandCount_ = 0;
    std::vector<double> floats_;
    std::vector<int> ints_;
};

}  // namespace platform::display
