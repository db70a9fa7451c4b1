#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace tovrina {
class TovCamera;
}

namespace tovrina::tile {

// What a tile map keeps per camera: how many rows and columns of tiles cover the camera and where
// the drawn block starts. On the blit render path it also holds the block's pixels.
class TovTilemapBuffer {
public:
    using CameraPtr = std::shared_ptr<TovCamera>;

    double x = 0;  // world offset, from the map's origin, of the first drawn cell
    double y = 0;
    double width = 0;  // pixel size of the block
    double height = 0;
    bool dirty = false;
    int32_t rows = 0;
    int32_t columns = 0;
    std::optional<bool> pixelPerfectRender;                 // none defers to the camera
    std::shared_ptr<platform::display::BitmapData> pixels;  // blit path
    std::optional<platform::display::BlendMode> blend;
    bool antialiasing = false;
    platform::geom::Rectangle _flashRect;
    platform::geom::Matrix _matrix;

    // Every field zero, false or null (the map's helper buffer for counting rows and columns).
    TovTilemapBuffer() = default;

    // A null camera means TovG::camera throughout.
    static std::shared_ptr<TovTilemapBuffer> create(int32_t tileWidth, int32_t tileHeight, int32_t widthInTiles,
                                                    int32_t heightInTiles, const CameraPtr& camera = nullptr,
                                                    double scaleX = 1.0, double scaleY = 1.0);

    // Columns: the map's width in tiles, at most as many as cover the camera's width plus one.
    void updateColumns(int32_t tileWidth, int32_t widthInTiles, double scaleX = 1.0, const CameraPtr& camera = nullptr);
    void updateRows(int32_t tileHeight, int32_t heightInTiles, double scaleY = 1.0, const CameraPtr& camera = nullptr);
    bool isPixelPerfectRender(const CameraPtr& camera = nullptr) const;
    void destroy();

    // The blit render path (TovTilemapBufferBlitDrawing.cpp). Clears or tints the block's pixels.
    void fill(uint32_t color = 0);
    void colorTransform(const platform::geom::ColorTransform& transform);
    // Draws the block into the camera's bitmap at the point.
    void draw(TovCamera& camera, platform::geom::Point& point, double scaleX = 1.0, double scaleY = 1.0);

private:
    // Transparent pixels for the block of columns × rows tiles, and the rectangle and size they give.
    void makePixels(int32_t tileWidth, int32_t tileHeight);
};

}  // namespace tovrina::tile
