#pragma once

#include <cstdint>

namespace platform::render {

// The blend operations the rasteriser implements; every other mode draws as Normal.
enum class Blend : uint8_t { Normal, Add, Multiply, Screen, Subtract, Erase };

} // namespace platform::render
