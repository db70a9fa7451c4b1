/*
 * Describes where a sprite's pixels lie in a bitmap and how they map to the upright sprite. The
 * region is given in bitmap coordinates as stored, while sourceSize and offset are upright, so at
 * angle 90 or -90 the region's width and height trade places between the two. Replacing the region
 * goes through set_frame and then cacheFrameMatrix, which bring the derived uv and matrices up to
 * date. Methods that derive a frame fill a given target or make a new one.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace tovrina::math {
class TovPoint;
class TovRect;
}  // namespace tovrina::math

namespace tovrina::graphics {
class TovGraphic;
}

namespace tovrina::graphics::frames {

// One rectangular region of a graphic's bitmap standing for one upright, untrimmed image, with the
// matrices that put the stored pixels back upright. Angle 0, 90 or -90; type 0 regular, 2 empty.
class TovFrame : public std::enable_shared_from_this<TovFrame> {
public:
    static constexpr int REGULAR = 0;
    static constexpr int EMPTY = 2;

    platform::geom::Point point1;
    platform::geom::Point point2;
    platform::geom::Rectangle rect;
    // Scratch space: cacheFrameMatrix and the clipping methods overwrite it, so it holds nothing
    // lasting.
    platform::geom::Matrix matrix;
    std::optional<std::string> name;
    // Null until a region is set. Assigning it directly leaves uv at its former value; set_frame
    // updates both.
    std::shared_ptr<math::TovRect> frame;
    // Left, top, right and bottom as fractions of the parent's size, so its width field is the
    // right edge.
    std::shared_ptr<math::TovRect> uv;
    TovGraphic* parent = nullptr;  // not owned
    int angle = 0;
    bool flipX = false;
    bool flipY = false;
    std::shared_ptr<math::TovPoint> sourceSize;
    // Where the region's upper left corner lies in the upright, untrimmed sprite; (5, 3) means 5
    // empty columns and 3 empty rows before it.
    std::shared_ptr<math::TovPoint> offset;
    int type = REGULAR;
    std::vector<double> tileMatrix;  // a, b, c, d, tx, ty; empty when absent
    std::vector<double> blitMatrix;

    explicit TovFrame(TovGraphic* parent, int angle = 0, bool flipX = false, bool flipY = false);

    const std::shared_ptr<math::TovRect>& set_frame(const std::shared_ptr<math::TovRect>& value);
    // Reads frame, angle and offset, so these are set beforehand; without a frame it leaves the
    // stored matrices unchanged.
    void cacheFrameMatrix();
    platform::geom::Matrix& prepareBlitMatrix(platform::geom::Matrix& mat, bool blit = true);
    // Gives the identity under blit rendering, whatever rotation and flips are asked for;
    // otherwise it starts from tileMatrix.
    platform::geom::Matrix& prepareMatrix(platform::geom::Matrix& mat, int rotation = 0, bool flipX = false,
                                          bool flipY = false);
    platform::geom::Matrix& rotateAndFlip(platform::geom::Matrix& mat, int rotation = 0, bool flipX = false,
                                          bool flipY = false);

    // Painting into a bitmap (TovFramePainting.cpp): the blit render path and any copy of a
    // frame's pixels.
    platform::geom::Matrix& fillBlitMatrix(platform::geom::Matrix& mat);
    platform::geom::Matrix& prepareTransformedBlitMatrix(platform::geom::Matrix& mat, int rotation = 0,
                                                         bool flipX = false, bool flipY = false);
    std::shared_ptr<platform::display::BitmapData> checkInputBitmap(
        std::shared_ptr<platform::display::BitmapData> bmd = nullptr, const platform::geom::Point* point = nullptr,
        int rotation = 0, bool mergeAlpha = false, bool disposeIfNotEqual = false);
    std::shared_ptr<platform::display::BitmapData> paint(std::shared_ptr<platform::display::BitmapData> bmd = nullptr,
                                                         const platform::geom::Point* point = nullptr,
                                                         bool mergeAlpha = false, bool disposeIfNotEqual = false);
    std::shared_ptr<platform::display::BitmapData> paintRotatedAndFlipped(
        std::shared_ptr<platform::display::BitmapData> bmd = nullptr, const platform::geom::Point* point = nullptr,
        int rotation = 0, bool flipX = false, bool flipY = false, bool mergeAlpha = false,
        bool disposeIfNotEqual = false);
    platform::geom::Rectangle& getDrawFrameRect(const platform::geom::Matrix& mat);

    std::shared_ptr<TovFrame> copyTo(std::shared_ptr<TovFrame> frame = nullptr);
    // The result keeps this frame's sourceSize and name. The rectangle is changed during the call
    // and moved back before it returns.
    std::shared_ptr<TovFrame> clipTo(math::TovRect& rect, std::shared_ptr<TovFrame> frame = nullptr);
    // Unlike clipTo, the result takes the rectangle's size as its sourceSize, and the name is left
    // to the caller.
    std::shared_ptr<TovFrame> subFrameTo(math::TovRect& rect, std::shared_ptr<TovFrame> frame = nullptr);
    std::shared_ptr<TovFrame> setBorderTo(math::TovPoint& border, std::shared_ptr<TovFrame> frame = nullptr);

    void destroy();
    std::string toString() const;

    // Negative when frame1 has the lower number, 0 when the numbers are equal, even if the names
    // differ elsewhere.
    static int sortByName(const TovFrame& frame1, const TovFrame& frame2, int prefixLength, int postfixLength);

    // Matrix steps as the frame uses them (each applied after what the matrix holds).
    static void turnPositive90(platform::geom::Matrix& m);
    // Reverses turnPositive90: (x, y) goes to (y, -x), so (-1, 3) returns to (3, 1).
    static void turnNegative90(platform::geom::Matrix& m);

private:
    std::shared_ptr<TovFrame> settleTarget(std::shared_ptr<TovFrame> frame);
};

}  // namespace tovrina::graphics::frames
