#include "tovrina/GraphicDefault.h"

#include "platform/assets/EmbeddedResource.h"

namespace tovrina {

std::string GraphicDefault::resourceName = "__ASSET__:bitmap_tovrina__TovSprite_GraphicDefault";
const std::string GraphicDefault::CLASS_NAME = "tovrina._TovSprite.GraphicDefault";

GraphicDefault::GraphicDefault(int width, int height, bool transparent, uint32_t fillColor)
    : BitmapData(width, height, transparent, fillColor) {
    if (auto decoded = platform::assets::EmbeddedResource::bitmap(resourceName))
        static_cast<BitmapData&>(*this) = *decoded;
}

const graphics::TovImageClassPtr& GraphicDefault::imageClass() {
    static const graphics::TovImageClassPtr cls = std::make_shared<const graphics::TovImageClass>(
        graphics::TovImageClass{CLASS_NAME, [](int w, int h) -> graphics::BitmapDataPtr {
                                    return std::make_shared<GraphicDefault>(w, h);
                                }});
    return cls;
}

}  // namespace tovrina
