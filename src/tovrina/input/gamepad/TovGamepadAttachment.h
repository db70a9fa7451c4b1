#pragma once

namespace tovrina::input::gamepad {

// What is plugged into a Wii remote.
enum class TovGamepadAttachment { WII_NUNCHUCK = 0, WII_CLASSIC_CONTROLLER = 1, NONE = 2 };

}  // namespace tovrina::input::gamepad
