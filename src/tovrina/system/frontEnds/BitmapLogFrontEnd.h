#pragma once

#include <string>

#include "platform/display/BitmapData.h"

namespace tovrina::system::frontEnds {

// The bitmap log of the debugger (TovG::bitmapLog); it does nothing in this program.
class BitmapLogFrontEnd {
public:
    void add(const std::shared_ptr<platform::display::BitmapData>&, const std::string& = "") {}
    void clear() {}
    void clearAt(int = -1) {}
    void viewCache() {}
};

}  // namespace tovrina::system::frontEnds
