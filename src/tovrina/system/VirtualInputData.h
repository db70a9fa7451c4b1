#pragma once
#include <string>

#include "platform/assets/ByteArray.h"

namespace tovrina::system {

// The description of the virtual pad's atlas picture (GraphicVirtualInput), embedded in the program
// ("tovrina.system.VirtualInputData"): one frame a line, "name = x y width height", lines ended by
// "\r\n". Filled from the resource when constructed.
class VirtualInputData : public platform::assets::ByteArray {
public:
    static std::string resourceName;  // "__ASSET__:file_tovrina_system_VirtualInputData"

    VirtualInputData();
};

}  // namespace tovrina::system
