#pragma once

namespace platform::display {

// Which triangles drawTriangles leaves out; only NONE is used.
enum class TriangleCulling { NONE, POSITIVE, NEGATIVE };

}  // namespace platform::display
