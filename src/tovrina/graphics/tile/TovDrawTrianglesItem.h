#pragma once

#include <memory>
#include <vector>

#include "tovrina/graphics/tile/TovDrawBaseItem.h"

namespace platform::display {
class Graphics;
}
namespace tovrina::math {
class TovPoint;
class TovRect;
}  // namespace tovrina::math

namespace tovrina::graphics::tile {

// A batch of textured triangles flushed with one Graphics::drawTriangles call, filled with the
// graphic's bitmap. Vertices are canvas positions (x, y per vertex), uvtData fractions of the bitmap
// size (u, v per vertex), indices count vertices over the whole batch, colours (0xAARRGGBB per
// vertex) are used only by a coloured batch.
class TovDrawTrianglesItem : public TovDrawBaseItem {
public:
    std::vector<double> vertices;
    std::vector<int> indices;
    std::vector<double> uvtData;
    std::vector<int> colors;
    int verticesPosition = 0;
    int indicesPosition = 0;
    int colorsPosition = 0;
    // The box around the vertices of the last mesh given to addTriangles.
    std::shared_ptr<math::TovRect> bounds;

    TovDrawTrianglesItem();
    ~TovDrawTrianglesItem() override;

    void reset() override;
    void dispose() override;
    void render(TovCamera& camera) override;
    // The frame's region as four vertices (its corners through the matrix) and two triangles.
    void addQuad(const frames::TovFrame& frame, const platform::geom::Matrix& matrix,
                 const platform::geom::ColorTransform* transform = nullptr) override;
    int get_numVertices() const override { return static_cast<int>(vertices.size() / 2); }
    int get_numTriangles() const override { return static_cast<int>(indices.size() / 3); }

    // Appends a mesh moved by `position` ((0, 0) when null) unless its box lies wholly outside
    // `cameraBounds` (the logical screen when null; boxes that only touch it are outside). Indices are
    // raised by the number of vertices held before. Weak position and bounds go back to their pools.
    void addTriangles(const std::vector<double>& vertices, const std::vector<int>& indices,
                      const std::vector<double>& uvtData, const std::vector<int>* colors = nullptr,
                      math::TovPoint* position = nullptr, math::TovRect* cameraBounds = nullptr);

    // The flush itself, for a canvas given directly (the camera passes its canvas's graphics).
    void renderTo(platform::display::Graphics& canvas, bool cameraAntialiasing);

    // Grows `bounds` to contain (x, y); returns it.
    static math::TovRect& inflateBounds(math::TovRect& bounds, double x, double y);
};

}  // namespace tovrina::graphics::tile
