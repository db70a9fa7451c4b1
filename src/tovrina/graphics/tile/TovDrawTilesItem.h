#pragma once

#include <any>
#include <memory>
#include <vector>

#include "tovrina/graphics/tile/TovDrawBaseItem.h"

namespace platform::display {
class Graphics;
}

namespace tovrina::graphics::tile {

// A batch of quads flushed with one Graphics::drawTiles call. Records are tx, ty, rect x, y, w, h,
// a, b, c, d, [r, g, b], alpha (11 or 14 values).
class TovDrawTilesItem : public TovDrawBaseItem {
public:
    std::vector<double> drawData;
    int position = 0;
    std::shared_ptr<void> shader;

    TovDrawTilesItem();

    void reset() override;
    void dispose() override;
    void render(TovCamera& camera) override;
    void addQuad(const frames::TovFrame& frame, const platform::geom::Matrix& matrix,
                 const platform::geom::ColorTransform* transform = nullptr) override;
    int get_numVertices() const override { return get_numTiles() * 4; }
    int get_numTriangles() const override { return get_numTiles() * 2; }
    int get_numTiles() const { return position / (colored ? 14 : 11); }
    void setNext(double value);

    // The flush itself, for a canvas given directly (the camera passes its canvas's graphics).
    void renderTo(platform::display::Graphics& canvas, bool cameraAntialiasing);
};

}  // namespace tovrina::graphics::tile
