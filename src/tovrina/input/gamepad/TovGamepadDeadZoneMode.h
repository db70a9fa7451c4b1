#pragma once

namespace tovrina::input::gamepad {

// The dead-zone rule of the stick queries: each axis judged alone, or both by the stick's distance
// from the centre.
enum class TovGamepadDeadZoneMode { INDEPENDENT_AXES = 0, CIRCULAR = 1 };

}  // namespace tovrina::input::gamepad
