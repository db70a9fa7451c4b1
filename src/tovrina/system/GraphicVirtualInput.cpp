#include "tovrina/system/GraphicVirtualInput.h"

#include "platform/assets/EmbeddedResource.h"

namespace tovrina::system {

std::string GraphicVirtualInput::resourceName = "__ASSET__:bitmap_tovrina_system_GraphicVirtualInput";
const std::string GraphicVirtualInput::CLASS_NAME = "tovrina.system.GraphicVirtualInput";

GraphicVirtualInput::GraphicVirtualInput(int width, int height, bool transparent, uint32_t fillColor)
    : BitmapData(width, height, transparent, fillColor) {
    if (auto decoded = platform::assets::EmbeddedResource::bitmap(resourceName))
        static_cast<BitmapData&>(*this) = *decoded;
}

const graphics::TovImageClassPtr& GraphicVirtualInput::imageClass() {
    static const graphics::TovImageClassPtr cls = std::make_shared<const graphics::TovImageClass>(
        graphics::TovImageClass{CLASS_NAME, [](int w, int h) -> graphics::BitmapDataPtr {
                                    return std::make_shared<GraphicVirtualInput>(w, h);
                                }});
    return cls;
}

}  // namespace tovrina::system
