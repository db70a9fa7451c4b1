#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace tovrina::math {
class TovPoint;
class TovRect;
}  // namespace tovrina::math

namespace tovrina::util {

// Static operations on platform bitmaps: spaced and bordered sheets, border extrusion, rotation
// sheets, colour replacement, merging and comparison.
class TovBitmapDataUtil {
public:
    using BitmapDataPtr = std::shared_ptr<platform::display::BitmapData>;

    static platform::geom::Matrix matrix;

    // A copy of the frames of the region, `spacing` apart, each with `border` pixels of its edges
    // extruded around it. The frames lie `sourceSpacing` apart in the region (none when null), so a
    // sheet laid out with spacing is cut from its own pixels.
    static BitmapDataPtr addSpacesAndBorders(const BitmapDataPtr& bitmap, const math::TovPoint* frameSize = nullptr,
                                             const math::TovPoint* spacing = nullptr,
                                             const math::TovPoint* border = nullptr,
                                             const math::TovRect* region = nullptr,
                                             const math::TovPoint* sourceSpacing = nullptr);
    // One side of that copy, in pixels, for a region side of `side`: its frames (SheetGrid's count
    // with the source spacing) with the spacing and borders added and the source spacing taken out;
    // a remainder past the last whole frame stays. Negative when the region holds no frame.
    static int64_t sideWithSpacesAndBorders(double side, int frame, int spacing, int border, int sourceSpacing = 0);
    static BitmapDataPtr copyBorderPixels(const BitmapDataPtr& bitmap, int frameWidth, int frameHeight, int spaceX,
                                          int spaceY, int borderX, int borderY, int horizontalFrames,
                                          int verticalFrames);
    static BitmapDataPtr generateRotations(const BitmapDataPtr& bitmap, int rotations = 16, bool antiAliasing = false,
                                           bool autoBuffer = false);
    // Null when nothing changed and positions were not asked for; else the (possibly empty) list.
    static std::optional<std::vector<std::shared_ptr<math::TovPoint>>> replaceColor(
        const BitmapDataPtr& bitmap, uint32_t color, uint32_t newColor, bool fetchPositions = false,
        const math::TovRect* rect = nullptr);
    static void merge(const BitmapDataPtr& sourceBitmapData, platform::geom::Rectangle& sourceRect,
                      const BitmapDataPtr& destBitmapData, platform::geom::Point& destPoint, int redMultiplier,
                      int greenMultiplier, int blueMultiplier, int alphaMultiplier);
    static int mergeColorComponent(int source, int dest, int multiplier);
    // 0 for the same bitmap or two equal ones, -3 / -4 for different widths / heights, else the
    // difference bitmap.
    static std::variant<int, BitmapDataPtr> compare(const BitmapDataPtr& bitmap1, const BitmapDataPtr& bitmap2);
    static int getDiff(int value1, int value2);
    static double getMemorySize(const BitmapDataPtr& bitmap);
};

}  // namespace tovrina::util
