/*
 * Turns the kinds of image source into a bitmap or a cache key, and supplies sounds, the virtual
 * pad's frames and the logo as vector shapes. resolveBitmapData and resolveKey read the same
 * Source variant, one for the pixels and one for the name they can be cached under. A source that
 * cannot be resolved gives a null bitmap or an empty key.
 */
#include "tovrina/system/TovAssets.h"

#include "platform/assets/Assets.h"
#include "platform/display/Graphics.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/system/GraphicVirtualInput.h"
#include "tovrina/system/VirtualInputData.h"

#include <utility>
#include <vector>

namespace tovrina::system {

using platform::assets::Assets;

const std::string TovAssets::FONT_DEFAULT = "Nokia Cellphone FC Small";
const std::string TovAssets::FONT_DEBUGGER = "Monsterrat";

void TovAssets::drawLogo(platform::display::Graphics& graphics) {
    struct Piece {
        uint32_t color;
        std::vector<std::pair<double, double>> points;
    };
    const Piece pieces[] = {
        {0x00B922, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}}},
        {0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}}},
        {0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}}},
        {0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}}},
        {0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}}},
    };
    // Each outline ends on the point it began with, so the shape is closed before endFill. Only
    // the first point moves the pen; drawing a line to it would join this piece to the previous
    // one.
    for (const Piece& piece : pieces) {
        graphics.beginFill(piece.color, 1);
        bool first = true;
        for (auto [x, y] : piece.points) {
            if (first) graphics.moveTo(x, y);
            else graphics.lineTo(x, y);
            first = false;
        }
        graphics.endFill();
    }
}

graphics::BitmapDataPtr TovAssets::getBitmapData(const std::string& id) {
    return Assets::exists(id) ? Assets::getBitmapData(id, false) : nullptr;
}

graphics::BitmapDataPtr TovAssets::getBitmapFromClass(const graphics::TovImageClassPtr& imageClass) {
    // The size 0 x 0 is enough for embedded pictures, whose decoded image replaces it. A null
    // class, or one without a construct function, gives null.
    return imageClass && imageClass->construct ? imageClass->construct(0, 0) : nullptr;
}

graphics::BitmapDataPtr TovAssets::resolveBitmapData(const Source& source) {
    if (auto image = std::get_if<graphics::BitmapDataPtr>(&source)) return *image;
    if (auto cls = std::get_if<graphics::TovImageClassPtr>(&source)) return getBitmapFromClass(*cls);
    if (auto id = std::get_if<std::string>(&source)) return getBitmapData(*id);
    return nullptr;
}

std::optional<std::string> TovAssets::resolveKey(const Source& source, const std::optional<std::string>& key) {
    // A key that was passed in wins over the source, even when it is an empty string.
    if (key) return key;
    if (auto cls = std::get_if<graphics::TovImageClassPtr>(&source)) {
        if (*cls) return (*cls)->name;
        return std::nullopt;
    }
    if (auto id = std::get_if<std::string>(&source)) return *id;
    return std::nullopt;
}

std::shared_ptr<platform::media::Sound> TovAssets::getSound(const std::string& id) {
    // The id "beep" is looked up as "beep.ogg", so callers must leave the suffix off.
    return Assets::getSound(id + ".ogg");
}

std::shared_ptr<graphics::frames::TovAtlasFrames> TovAssets::getVirtualInputFrames() {
    auto graphic = graphics::TovGraphic::fromClass(GraphicVirtualInput::imageClass(), false);
    return graphics::frames::TovAtlasFrames::fromSpriteSheetPacker(graphic, VirtualInputData().toString());
}

}  // namespace tovrina::system
