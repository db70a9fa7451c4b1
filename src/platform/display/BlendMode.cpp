#include "platform/display/BlendMode.h"

namespace platform::display {

render::Blend toRenderBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::ADD: return render::Blend::Add;
    case BlendMode::MULTIPLY: return render::Blend::Multiply;
    case BlendMode::SCREEN: return render::Blend::Screen;
    case BlendMode::SUBTRACT: return render::Blend::Subtract;
    case BlendMode::ERASE: return render::Blend::Erase;
    default: return render::Blend::Normal;
    }
}

const char* blendModeName(BlendMode mode) {
    static const char* const names[] = {"normal", "layer",   "lighten", "darken",   "difference",
                                        "invert", "alpha",   "erase",   "overlay",  "hardlight",
                                        "multiply", "screen", "add",    "subtract"};
    auto i = static_cast<unsigned>(mode);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "normal";
}

} // namespace platform::display
