/*
 * Builds a Bitmap by moving the image pointer and the snapping string into its fields.
 */
#include "platform/display/Bitmap.h"

namespace platform::display {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, std::string pixelSnapping, bool smoothing)
    : bitmapData_(std::move(bitmapData)), pixelSnapping_(std::move(pixelSnapping)), smoothing_(smoothing) {}

Bitmap::~Bitmap() = default;

}  // namespace platform::display
