#pragma once

namespace platform::text {

// DEVICE: no data of its own (a font asked for by name only); EMBEDDED: made from font data.
enum class FontType { DEVICE, EMBEDDED, EMBEDDED_CFF };

}  // namespace platform::text
