#pragma once

namespace tovrina::input::touch {

// Touch input is not read: the class exists so that code naming it builds; nothing creates one.
class TovTouch {};

}  // namespace tovrina::input::touch
