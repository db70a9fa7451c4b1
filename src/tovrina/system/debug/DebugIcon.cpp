/*
 * Builds the image at the requested size, then assigns the decoded picture over its BitmapData
 * part, or keeps the first image if decoding fails.
 */
#include "tovrina/system/debug/DebugIcon.h"

#include "platform/assets/EmbeddedResource.h"

namespace tovrina::system::debug {

DebugIcon::DebugIcon(const std::string& resourceName, int width, int height, bool transparent, uint32_t fillColor)
    : BitmapData(width, height, transparent, fillColor) {
    if (auto decoded = platform::assets::EmbeddedResource::bitmap(resourceName))
        static_cast<BitmapData&>(*this) = *decoded;
}

}  // namespace tovrina::system::debug
