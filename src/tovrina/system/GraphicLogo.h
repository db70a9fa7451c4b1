#pragma once
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "tovrina/graphics/TovGraphic.h"

namespace tovrina::system {

// The engine's logo, a 100 x 100 picture embedded in the program ("tovrina.system.GraphicLogo"). The
// size given to the constructor makes no difference: the decoded picture replaces it.
class GraphicLogo : public platform::display::BitmapData {
public:
    static std::string resourceName;  // "__ASSET__:bitmap_tovrina_system_GraphicLogo"
    static const std::string CLASS_NAME;

    GraphicLogo(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

    // The class as the graphics cache knows image classes.
    static const graphics::TovImageClassPtr& imageClass();
};

}  // namespace tovrina::system
