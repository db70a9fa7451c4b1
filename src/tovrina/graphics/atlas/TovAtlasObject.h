#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"

namespace tovrina::graphics::atlas {

// One image waiting in an atlas's insertion queue, with the key it is to be placed under.
struct TovAtlasObject {
    std::shared_ptr<platform::display::BitmapData> bmd;
    std::optional<std::string> keyStr;
};

}  // namespace tovrina::graphics::atlas
