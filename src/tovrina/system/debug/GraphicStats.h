/*
 * Passes its resource name to DebugIcon, which swaps in the decoded picture; TovDebugger makes two
 * at size 0, one for the window and one for its button.
 */
#pragma once
#include <cstdint>
#include <string>

#include "tovrina/system/debug/DebugIcon.h"

namespace tovrina::system::debug {

// 11 x 11: three rising bars (the statistics window).
class GraphicStats : public DebugIcon {
public:
    static inline const std::string resourceName = "__ASSET__:bitmap_tovrina_system_debug_GraphicStats";

    GraphicStats(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : DebugIcon(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::system::debug
