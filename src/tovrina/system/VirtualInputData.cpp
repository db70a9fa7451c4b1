/*
 * Moves the embedded resource's bytes into this byte array; if the lookup yields nothing, data
 * keeps its initial state.
 */
#include "tovrina/system/VirtualInputData.h"

#include "platform/assets/EmbeddedResource.h"

namespace tovrina::system {

std::string VirtualInputData::resourceName = "__ASSET__:file_tovrina_system_VirtualInputData";

VirtualInputData::VirtualInputData() {
    if (auto bytes = platform::assets::EmbeddedResource::bytes(resourceName)) data = std::move(bytes->data);
}

}  // namespace tovrina::system
