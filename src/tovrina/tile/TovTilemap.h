#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tovrina/math/TovCallbackPoint.h"
#include "tovrina/math/TovMatrix.h"
#include "tovrina/tile/TileSpriteRecord.h"
#include "tovrina/tile/TovBaseTilemap.h"
#include "tovrina/tile/TovTilemapBuffer.h"

namespace tovrina {
class TovSprite;
}

namespace tovrina::tile {

// The drawable tile map: the tile sheet cut into frames, one tile object per tile index, the map's
// pixel size, the conversion between world points and cells, tile collision, and drawing through
// every camera the map is shown on. Each frame it adds one quad per visible cell of the block that
// covers the camera to the camera's quad batch; it never walks the whole grid to draw.
//
// Construction is two-phase: `create` constructs, then runs `initTilemap` (the model's part, the
// scale point and the resize listener). Subclasses call `initTilemap` from their own factory.
class TovTilemap : public TovBaseTilemap {
public:
    using FramesPtr = std::shared_ptr<graphics::frames::TovFramesCollection>;
    using CameraPtr = std::shared_ptr<TovCamera>;
    using TileToSprite = std::function<std::shared_ptr<TovSprite>(TileSpriteRecord&)>;

    // At most this many tile indices (frames plus the starting index), 16,777,216: a map file whose
    // first tile id is huge would otherwise ask for billions of them. An index that no cell holds
    // costs next to nothing (TileObjectList), so the bound is far above any real tile set's first id.
    static constexpr int32_t MAX_TILE_OBJECTS = 1 << 24;
    // The tile indices a load without auto-tiling gives these frames and starting index: one per
    // frame and one per index below the first frame (a negative starting index is 0); none without
    // frames.
    static int64_t tileObjectsOfLoad(const FramesPtr& frames, int32_t startingIndex);
    // The tile objects that cells holding these values make among `indices` tile indices: one per
    // distinct value from 0 up to, not including, `indices`; and the pages of slots they fill
    // (TileObjectList).
    struct HeldTiles {
        int64_t objects = 0;
        int64_t pages = 0;
    };
    static HeldTiles tileObjectsHeldBy(const std::vector<int32_t>& values, int64_t indices);
    // The cells a frame draws of a map of these tiles and cells through these cameras: on each, the
    // block of cells that covers it (TovTilemapBuffer), at scale 1.
    static int64_t cellsDrawnPerFrame(int32_t tileWidth, int32_t tileHeight, int32_t widthInTiles,
                                      int32_t heightInTiles, const std::vector<CameraPtr>& cameras);

    // Rows and columns per camera for onGameResize; never drawn.
    static TovTilemapBuffer _helperBuffer;

    bool useScaleHack = true;  // widen each drawn tile by one screen pixel to hide seams
    std::shared_ptr<math::TovCallbackPoint> scale;
    bool antialiasing = false;  // write through set_antialiasing
    std::shared_ptr<math::TovPoint> offset;
    FramesPtr frames;                 // write through set_frames
    graphics::TovGraphicPtr graphic;  // write through set_graphic; the map holds one use of it
    int32_t color = 0xFFFFFF;         // write through set_color
    double alpha = 1.0;               // write through set_alpha
    std::optional<platform::geom::ColorTransform> colorTransform = platform::geom::ColorTransform();
    std::optional<platform::display::BlendMode> blend;  // write through set_blend
    std::shared_ptr<void> shader;
    platform::geom::Point _flashPoint;
    platform::geom::Rectangle _flashRect;
    std::vector<std::shared_ptr<TovTilemapBuffer>> _buffers;  // by position in the camera list
    int32_t _tileWidth = 0;
    int32_t _tileHeight = 0;
    double _scaledTileWidth = 0;
    double _scaledTileHeight = 0;
    platform::geom::Point _helperPoint;
    math::TovMatrix _matrix;

    static std::shared_ptr<TovTilemap> create();
    ~TovTilemap() override;

    // The model's operations.
    void updateTile(int32_t index) override;
    void cacheGraphics(int32_t tileWidth, int32_t tileHeight, const TileGraphic& tileGraphic) override;
    void initTileObjects() override;
    void updateMap() override;
    void computeDimensions() override;
    int32_t getTileIndexByCoords(math::TovPoint& coord) override;
    std::shared_ptr<math::TovPoint> getTileCoordsByIndex(int32_t index, bool midpoint = true) override;
    void setDirty(bool dirty = true) override;

    // Tile collision (TovTilemapCollision.cpp).
    bool overlapsWithCallback(TovObject* object, const SeparateCallback& callback, bool flipCallbackParams = false,
                              math::TovPoint* position = nullptr) override;
    bool ray(math::TovPoint& start, math::TovPoint& end, math::TovPoint* result = nullptr,
             double resolution = 1) override;
    int32_t set_allowCollisions(int32_t value) override;

    // Drawing.
    void draw() override;
    virtual void drawTilemap(TovTilemapBuffer& buffer, const CameraPtr& camera);
    std::shared_ptr<TovTilemapBuffer> createBuffer(const CameraPtr& camera);
    void updateBuffers();
    void onGameResize(int width, int height);

    // Every cell holding the tile index, as pooled points (their centres with midpoint); nothing when none.
    std::optional<std::vector<std::shared_ptr<math::TovPoint>>> getTileCoords(int32_t index, bool midpoint = true);

    virtual FramesPtr set_frames(FramesPtr value);
    graphics::TovGraphicPtr set_graphic(graphics::TovGraphicPtr value);
    double set_alpha(double value);
    int32_t set_color(int32_t value);
    std::optional<platform::display::BlendMode> set_blend(std::optional<platform::display::BlendMode> value);
    bool set_antialiasing(bool value);
    std::optional<bool> set_pixelPerfectRender(std::optional<bool> value) override;
    void updateColorTransform();
    void setScaleXCallback(math::TovPoint& scale);
    void setScaleYCallback(math::TovPoint& scale);
    void setScaleXYCallback(math::TovPoint& scale);

    // The camera's scroll bounds from the map, `border` tiles in from each edge; a null camera is TovG::camera.
    void follow(CameraPtr camera = nullptr, int32_t border = 0, bool updateWorld = true);
    // A sprite showing the cell, which then becomes newTile (a negative newTile leaves the cell).
    std::shared_ptr<TovSprite> tileToSprite(int32_t X, int32_t Y, int32_t newTile = 0,
                                            TileToSprite conversion = nullptr);
    static std::shared_ptr<TovSprite> defaultTileToSprite(TileSpriteRecord& record);

    void destroy() override;

protected:
    TovTilemap();
    void initTilemap();

    // Steps every drawTilemap shares. A tile that shows a picture: visible, with a frame that is not
    // empty and whose graphic lives (a visible index between the draw and the starting index, or past
    // the sheet, draws nothing).
    static bool showsPicture(const TovTile* tile);
    // _helperPoint: the map's place on the camera's screen less (shiftX, shiftY), in whole pixels when
    // drawn pixel-perfect.
    void placeOnScreen(const CameraPtr& camera, double shiftX, double shiftY);
    // Where the drawn block starts in the map; a buffer of pixels also takes the map's colour and blend.
    void finishBuffer(TovTilemapBuffer& buffer, double left, double top, bool pixels) const;
    // The column and row of the first cell of the block that covers the camera, kept on the grid.
    void firstCellOfBlock(const TovTilemapBuffer& buffer, const TovCamera& camera, int32_t& c0, int32_t& r0) const;

    // The blit render path (TovTilemapBlitDrawing.cpp): the buffer's block repainted when it no
    // longer covers the camera and copied into the camera's bitmap; the block's cells painted into
    // the buffer's pixels.
    void blitBuffer(TovTilemapBuffer& buffer, const CameraPtr& camera);
    void paintBlock(TovTilemapBuffer& buffer, const CameraPtr& camera);
    bool isColored() const { return alpha != 1 || color != 0xFFFFFF; }

private:
    // A tile object is made when first asked for (TileObjectList): with what initTileObjects gave
    // every index, then with what changed every tile object since, replayed in order.
    struct TileObjectStart {
        double width = 0;
        double height = 0;
        int32_t drawIndex = 0;
        int32_t collideIndex = 0;
        int32_t allowCollisions = 0;
    };
    // The frames of the last updateMap, as it left them for every visible tile object: the first
    // `count` frames of the collection, which is shared, not copied (tile maps over one sheet would
    // otherwise each keep a list as long as the sheet).
    struct MapFrames {
        FramesPtr collection;
        size_t count = 0;
        int32_t startingIndex = 0;
    };
    std::shared_ptr<TovTile> makeTileObject(int32_t index, const TileObjectStart& start);
    // The frame the sheet shows at the tile index: the frame at index - startingIndex among the
    // first `count` frames of the collection, or null.
    static std::shared_ptr<graphics::frames::TovFrame> frameOf(const FramesPtr& collection, size_t count,
                                                               int64_t position);
    std::optional<MapFrames> mapFrames_;
    // The map's set_allowCollisions calls since initTileObjects: (the collide index then, the value),
    // the collide indices ascending, each call dropping the earlier ones it covers whole.
    std::vector<std::pair<int32_t, int32_t>> allowCollisionsSince_;

    // The buffers that exist, each with the camera at its position in the camera list.
    void eachBufferWithCamera(const std::function<void(TovTilemapBuffer&, const CameraPtr&)>& action);
    void listenToResize(bool listen);
};

}  // namespace tovrina::tile
