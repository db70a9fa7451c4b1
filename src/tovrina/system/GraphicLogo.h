#pragma once
#include <memory>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"
#include "tovrina/graphics/TovGraphic.h"

namespace tovrina::system {

// The engine's logo, a 100 x 100 picture embedded in the program ("tovrina.system.GraphicLogo"). The
// size given to the constructor makes no difference: the decoded picture replaces it.
class GraphicLogo : public platform::assets::EmbeddedBitmap {
public:
    // Read by the constructor each time; may be pointed at another resource at run time.
    static inline std::string resourceName = "__ASSET__:bitmap_tovrina_system_GraphicLogo";
    static inline const std::string CLASS_NAME = "tovrina.system.GraphicLogo";

    GraphicLogo(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}

    // The class as the graphics cache knows image classes.
    static const graphics::TovImageClassPtr& imageClass();
};

}  // namespace tovrina::system
