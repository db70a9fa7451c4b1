#pragma once
#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform::assets {

// An image class of the program whose pixels come from an embedded PNG resource: the decoded picture
// replaces the image made with the given size, so the image always has its picture's size (callers
// may pass 0, 0). A resource that is missing or cannot be decoded leaves an empty (0 x 0) image.
class EmbeddedBitmap : public display::BitmapData {
protected:
    EmbeddedBitmap(const std::string& resourceName, int width, int height, bool transparent, uint32_t fillColor);
};

}  // namespace platform::assets
