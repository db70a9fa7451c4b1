#pragma once

namespace tovrina::util {

// Where something sits horizontally in spare room.
enum class TovHorizontalAlign { LEFT = 0, CENTER = 1, RIGHT = 2 };

}  // namespace tovrina::util
