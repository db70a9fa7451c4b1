#pragma once

namespace tovrina::input::gamepad::mappings {

// The platform family that reports a controller; nothing sets it here.
enum class Manufacturer { GooglePepper = 0, AdobeWindows = 1, Unknown = 2 };

}  // namespace tovrina::input::gamepad::mappings
