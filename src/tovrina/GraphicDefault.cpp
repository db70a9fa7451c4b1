/*
 * Builds the image-class handle for GraphicDefault on first use and returns that same handle
 * afterwards.
 */
#include "tovrina/GraphicDefault.h"

namespace tovrina {

const graphics::TovImageClassPtr& GraphicDefault::imageClass() {
    static const graphics::TovImageClassPtr cls = graphics::imageClassOf<GraphicDefault>(CLASS_NAME);
    return cls;
}

}  // namespace tovrina
