#pragma once

namespace tovrina::text {

// The copies of a text drawn around it in its border colour (TovText::applyBorderStyle).
enum class TovTextBorderStyle { NONE = 0, SHADOW = 1, OUTLINE = 2, OUTLINE_FAST = 3 };

}  // namespace tovrina::text
