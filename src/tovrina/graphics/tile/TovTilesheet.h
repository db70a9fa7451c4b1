#pragma once

#include <memory>

#include "platform/display/Tilesheet.h"

namespace tovrina::graphics::tile {

// Holder of the per-frame draw-call counter; no instance is made by the program.
class TovTilesheet : public platform::display::Tilesheet {
public:
    static int _DRAWCALLS;

    explicit TovTilesheet(std::shared_ptr<platform::display::BitmapData> bitmap)
        : platform::display::Tilesheet(std::move(bitmap)) {}
};

}  // namespace tovrina::graphics::tile
