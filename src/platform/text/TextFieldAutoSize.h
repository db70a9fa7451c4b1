#pragma once

namespace platform::text {

// NONE: the field keeps the size it is given. LEFT: the field's height follows its text, and so does
// its width when it does not wrap words (the text stays at the left).
enum class TextFieldAutoSize { NONE, LEFT };

}  // namespace platform::text
