/*
 * Constructs the base image from the arguments, then assigns the decoded picture over it;
 * EmbeddedResource::bitmap() returns an image even on failure, so the assignment always runs.
 */
#include "platform/assets/EmbeddedBitmap.h"

#include "platform/assets/EmbeddedResource.h"

namespace platform::assets {

EmbeddedBitmap::EmbeddedBitmap(const std::string& resourceName, int width, int height, bool transparent,
                               uint32_t fillColor)
    : BitmapData(width, height, transparent, fillColor) {
    if (auto decoded = EmbeddedResource::bitmap(resourceName)) static_cast<BitmapData&>(*this) = *decoded;
}

}  // namespace platform::assets
