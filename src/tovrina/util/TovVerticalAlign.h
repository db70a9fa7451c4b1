#pragma once

namespace tovrina::util {

// Where something sits vertically in spare room.
enum class TovVerticalAlign { TOP = 0, CENTER = 1, BOTTOM = 2 };

}  // namespace tovrina::util
