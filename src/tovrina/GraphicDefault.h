#pragma once
#include <memory>
#include <string>

#include "platform/assets/EmbeddedBitmap.h"
#include "tovrina/graphics/TovGraphic.h"

namespace tovrina {

// The image a sprite shows when it is drawn before it was given one: a 16 x 16 picture embedded in
// the program, cached under the class name "tovrina._TovSprite.GraphicDefault". The size given to
// the constructor makes no difference: the decoded picture replaces it.
class GraphicDefault : public platform::assets::EmbeddedBitmap {
public:
    // Read by the constructor each time; may be pointed at another resource at run time.
    static inline std::string resourceName = "__ASSET__:bitmap_tovrina__TovSprite_GraphicDefault";
    static inline const std::string CLASS_NAME = "tovrina._TovSprite.GraphicDefault";

    GraphicDefault(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmap(resourceName, width, height, transparent, fillColor) {}

    // The class as the graphics cache knows image classes.
    static const graphics::TovImageClassPtr& imageClass();
};

}  // namespace tovrina
