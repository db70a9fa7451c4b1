#pragma once
#include <cstdint>
#include <string>

#include "tovrina/system/debug/DebugIcon.h"

namespace tovrina::system::debug {

// 11 x 11: the outline of a box (debug drawing); declared beside TovDebugger.
class GraphicDrawDebug : public DebugIcon {
public:
    static inline const std::string resourceName =
        "__ASSET__:bitmap_tovrina_system_debug__TovDebugger_GraphicDrawDebug";

    GraphicDrawDebug(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : DebugIcon(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace tovrina::system::debug
