#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "tovrina/graphics/TovGraphic.h"

namespace platform::display {
class Graphics;
}
namespace tovrina::graphics::frames {
class TovAtlasFrames;
}

namespace tovrina::system {

// How the engine reaches its own assets: its fonts' names, an image source turned into an image or a
// cache key, sounds by asset id, and the logo drawn as five filled polygons. No instances.
class TovAssets {
public:
    // An image source: nothing (or anything else), an image, an image class or an asset id.
    using Source = std::variant<std::monostate, graphics::BitmapDataPtr, graphics::TovImageClassPtr, std::string>;

    static const std::string FONT_DEFAULT;   // "Nokia Cellphone FC Small"
    static const std::string FONT_DEBUGGER;  // "Monsterrat"

    // The logo in the square (0, 0)-(100, 100): a green centre piece and four coloured corners.
    static void drawLogo(platform::display::Graphics& graphics);
    // The image of an asset id, read past the registry's cache; null when the registry lacks the id.
    static graphics::BitmapDataPtr getBitmapData(const std::string& id);
    static graphics::BitmapDataPtr getBitmapFromClass(const graphics::TovImageClassPtr& imageClass);
    static graphics::BitmapDataPtr resolveBitmapData(const Source& source);
    // The key given; else null for an image, the class's full name for a class, the id for an id.
    static std::optional<std::string> resolveKey(const Source& source,
                                                 const std::optional<std::string>& key = std::nullopt);
    // The sound of an id written without its ".ogg".
    static std::shared_ptr<platform::media::Sound> getSound(const std::string& id);
    // The virtual pad's frames, found by name: its atlas picture as a cached graphic, cut as its
    // description says.
    static std::shared_ptr<graphics::frames::TovAtlasFrames> getVirtualInputFrames();
};

}  // namespace tovrina::system
