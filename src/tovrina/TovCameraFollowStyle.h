#pragma once
#include <string>

namespace tovrina {

// How a camera follows its target: each style makes its own dead zone (TovCamera::follow).
enum class TovCameraFollowStyle {
    LOCKON = 0,
    PLATFORMER = 1,
    TOPDOWN = 2,
    TOPDOWN_TIGHT = 3,
    SCREEN_BY_SCREEN = 4,
    NO_DEAD_ZONE = 5
};

// "TovCameraFollowStyle." followed by the constant's name.
std::string toString(TovCameraFollowStyle style);

}  // namespace tovrina
