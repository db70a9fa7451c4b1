/*
 * Takes a mode's operation and its name from the same blendModeInfo lookup.
 */
#include "platform/display/BlendMode.h"

namespace platform::display {

render::Blend toRenderBlend(BlendMode mode) { return render::blendModeInfo(mode).op; }

const char* blendModeName(BlendMode mode) { return render::blendModeInfo(mode).name; }

}  // namespace platform::display
