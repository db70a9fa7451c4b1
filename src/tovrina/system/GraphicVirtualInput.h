#pragma once
#include <cstdint>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"
#include "tovrina/graphics/TovGraphic.h"

namespace tovrina::system {

// The virtual pad's atlas picture, 399 x 183, embedded in the program
// ("tovrina.system.GraphicVirtualInput"); VirtualInputData names its frames. The size given to the
// constructor makes no difference: the decoded picture replaces it.
class GraphicVirtualInput : public platform::assets::EmbeddedBitmap {
public:
    static inline const std::string resourceName = "__ASSET__:bitmap_tovrina_system_GraphicVirtualInput";
    static inline const std::string CLASS_NAME = "tovrina.system.GraphicVirtualInput";

    GraphicVirtualInput(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}

    // The class as the graphics cache knows image classes.
    static const graphics::TovImageClassPtr& imageClass();
};

}  // namespace tovrina::system
