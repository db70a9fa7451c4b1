#pragma once

#include <memory>
#include <optional>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "tovrina/graphics/tile/TovDrawItemType.h"

namespace tovrina {
class TovCamera;
}
namespace tovrina::graphics {
class TovGraphic;
}
namespace tovrina::graphics::frames {
class TovFrame;
}

namespace tovrina::graphics::tile {

// One batch of a camera's draw stack: geometry sharing one graphic and one set of render states.
class TovDrawBaseItem {
public:
    std::shared_ptr<TovDrawBaseItem> nextTyped;
    std::shared_ptr<TovDrawBaseItem> next;
    std::shared_ptr<TovGraphic> graphics;  // not owned; held so a destroyed graphic stays valid memory
    bool antialiasing = false;
    bool colored = false;
    bool hasColorOffsets = false;
    int blending = 0;
    std::optional<TovDrawItemType> type;

    virtual ~TovDrawBaseItem() = default;

    virtual void reset();
    virtual void dispose();
    virtual void render(TovCamera& camera) {}
    virtual void addQuad(const frames::TovFrame& frame, const platform::geom::Matrix& matrix,
                         const platform::geom::ColorTransform* transform = nullptr) {}
    virtual int get_numVertices() const { return 0; }
    virtual int get_numTriangles() const { return 0; }

    static int blendToInt(std::optional<platform::display::BlendMode> blend);
};

}  // namespace tovrina::graphics::tile
