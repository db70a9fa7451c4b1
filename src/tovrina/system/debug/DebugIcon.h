#pragma once
#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace tovrina::system::debug {

// The family of the debugger's small images: each class names an embedded PNG whose pixels replace
// the image made with the given size, so an icon always has its picture's size (callers pass 0, 0).
// A resource that cannot be decoded leaves an empty image.
class DebugIcon : public platform::display::BitmapData {
protected:
    DebugIcon(const std::string& resourceName, int width, int height, bool transparent, uint32_t fillColor);
};

}  // namespace tovrina::system::debug
