/*
 * Creates the virtual pad atlas's image class on the first call and returns the same one
 * afterwards.
 */
#include "tovrina/system/GraphicVirtualInput.h"

namespace tovrina::system {

const graphics::TovImageClassPtr& GraphicVirtualInput::imageClass() {
    static const graphics::TovImageClassPtr cls = graphics::imageClassOf<GraphicVirtualInput>(CLASS_NAME);
    return cls;
}

}  // namespace tovrina::system
