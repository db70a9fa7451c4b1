/*
 * Creates the logo's image class on the first call and returns the same one afterwards.
 */
#include "tovrina/system/GraphicLogo.h"

namespace tovrina::system {

const graphics::TovImageClassPtr& GraphicLogo::imageClass() {
    static const graphics::TovImageClassPtr cls = graphics::imageClassOf<GraphicLogo>(CLASS_NAME);
    return cls;
}

}  // namespace tovrina::system
