#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tovrina/TovBasic.h"
#include "tovrina/TovCameraFollowStyle.h"
#include "tovrina/math/TovMatrix.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/TovAxes.h"
#include "tovrina/util/TovColor.h"

namespace platform::display {
class Bitmap;
class Graphics;
class Sprite;
}  // namespace platform::display
namespace tovrina::graphics {
class TovGraphic;
}
namespace tovrina::graphics::frames {
class TovFrame;
}
namespace tovrina::graphics::tile {
class TovDrawBaseItem;
class TovDrawTilesItem;
class TovDrawTrianglesItem;
}  // namespace tovrina::graphics::tile

namespace tovrina {

class TovObject;
class TovSprite;

// A view on the world shown in a rectangle of the logical screen: position and size in logical
// pixels, `scroll` (the world point at the view's top-left corner), zoom, a follow target within
// scroll bounds, and flash, fade and shake effects.
//
// Display tree (s = TovG::scaleMode->scale, window pixels per logical pixel):
//   flashSprite at the view's centre in window pixels; carries the rotation, visibility, filters
//   and, after each drawing pass, the shake offset
//     _scrollRect, clipping to the view at the initial zoom in window pixels, centred on flashSprite
//       canvas (tile path) or _flashBitmap (blit path): the picture, scaled by the total scale
//       (zoom x s) about the view's centre; carries alpha and the colour tint.
//
// On the tile path everything drawn into a camera during a frame goes into its draw stack: batches
// of quads sharing one graphic and render settings, started in draw order, each flushed with one
// Graphics::drawTiles call by `render`. Batches come from a free list shared by all cameras and go
// back there at the next lock, so a steady frame allocates nothing.
class TovCamera : public TovBasic {
public:
    using FramePtr = std::shared_ptr<graphics::frames::TovFrame>;
    using BitmapDataPtr = std::shared_ptr<platform::display::BitmapData>;
    using Blend = std::optional<platform::display::BlendMode>;
    using Callback = std::function<void()>;

    // The cameras that every object without its own list draws to; the camera front end keeps it
    // equal to its own list (the same list object).
    static std::shared_ptr<TovCameraList> defaultCameras;
    // The zoom of cameras made without one (or with zoom 0); set by TovG::init.
    static double defaultZoom;
    // Free lists of draw batches, chained through nextTyped, shared by every camera.
    static std::shared_ptr<graphics::tile::TovDrawTilesItem> _storageTilesHead;
    static std::shared_ptr<graphics::tile::TovDrawBaseItem> _storageTrianglesHead;

    // Width or height below 1 take TovG's; zoom 0 takes defaultZoom; the background colour is the
    // camera front end's at the time.
    TovCamera(int X = 0, int Y = 0, int Width = 0, int Height = 0, double Zoom = 0);
    ~TovCamera() override;

    double x = 0;  // write through set_x
    double y = 0;  // write through set_y
    double scaleX = 0;
    double scaleY = 0;
    double totalScaleX = 0;
    double totalScaleY = 0;
    std::optional<TovCameraFollowStyle> style;
    std::shared_ptr<TovObject> target;
    std::shared_ptr<math::TovPoint> targetOffset;
    double followLerp = 0;  // write through set_followLerp
    std::shared_ptr<math::TovRect> deadzone;
    std::optional<double> minScrollX;
    std::optional<double> maxScrollX;
    std::optional<double> minScrollY;
    std::optional<double> maxScrollY;
    std::shared_ptr<math::TovPoint> scroll;
    BitmapDataPtr buffer;  // blit path
    bool regen = false;
    util::TovColor bgColor = static_cast<int32_t>(0xFF000000u);
    std::shared_ptr<TovSprite> screen;  // blit path
    bool useBgAlphaBlending = false;
    std::shared_ptr<platform::display::Sprite> flashSprite;
    // What TovObject::isPixelPerfectRender answers for objects that leave it to the camera.
    bool pixelPerfectRender = false;
    int width = 0;                                             // write through set_width
    int height = 0;                                            // write through set_height
    double zoom = 1;                                           // write through set_zoom
    double alpha = 1;                                          // write through set_alpha
    double angle = 0;                                          // write through set_angle
    util::TovColor color = static_cast<int32_t>(0xFFFFFFFFu);  // write through set_color
    bool antialiasing = false;                                 // write through set_antialiasing
    std::shared_ptr<math::TovPoint> followLead;
    bool filtersEnabled = true;
    platform::geom::Rectangle _flashRect;
    platform::geom::Point _flashPoint;
    std::shared_ptr<math::TovPoint> _flashOffset;
    util::TovColor _fxFlashColor = 0;
    double _fxFlashDuration = 0;
    Callback _fxFlashComplete;
    double _fxFlashAlpha = 0;
    util::TovColor _fxFadeColor = 0;
    std::shared_ptr<math::TovPoint> _lastTargetPosition;
    std::shared_ptr<math::TovPoint> _scrollTarget;
    double _fxFadeDuration = 0;
    bool _fxFadeIn = false;
    Callback _fxFadeComplete;
    bool _fxFadeCompleted = true;
    double _fxFadeAlpha = 0;
    double _fxShakeIntensity = 0;
    double _fxShakeDuration = 0;
    Callback _fxShakeComplete;
    std::shared_ptr<math::TovPoint> _fxShakeOffset;
    util::TovAxes _fxShakeAxes = util::TovAxes::XY;
    std::shared_ptr<math::TovPoint> _point;
    std::optional<platform::display::FilterList> _filters;
    double initialZoom = 1;
    BitmapDataPtr _fill;                                      // blit path
    std::shared_ptr<platform::display::Bitmap> _flashBitmap;  // blit path
    std::shared_ptr<platform::display::Sprite> _scrollRect;
    std::shared_ptr<math::TovRect> _bounds;
    std::shared_ptr<platform::display::Sprite> canvas;  // tile path
    std::optional<platform::geom::Matrix> _transform;   // tile path: a scaling by the total scale
    math::TovMatrix _helperMatrix;
    std::shared_ptr<graphics::tile::TovDrawBaseItem> _currentDrawItem;
    std::shared_ptr<graphics::tile::TovDrawBaseItem> _headOfDrawStack;
    std::shared_ptr<graphics::tile::TovDrawTilesItem> _headTiles;
    std::shared_ptr<graphics::tile::TovDrawBaseItem> _headTriangles;

    // TovBasic operations the camera changes.
    void destroy() override;
    void update(double elapsed) override;
    bool set_visible(bool value) override;

    // Draw stack. startQuadBatch hands back the batch the caller adds quads to: the newest batch when
    // it has the same graphic and settings, else a new one (from the free list when it has one). The
    // batch stays the camera's; the pointer is good until the next lock.
    graphics::tile::TovDrawTilesItem* startQuadBatch(graphics::TovGraphic* graphic, bool colored,
                                                     bool hasColorOffsets = false, Blend blend = std::nullopt,
                                                     bool smooth = false,
                                                     const std::shared_ptr<void>& shader = nullptr);
    // The same for triangles: reused when the newest batch is a triangle batch of the same graphic,
    // smoothing, colouring and blend.
    graphics::tile::TovDrawTrianglesItem* startTrianglesBatch(graphics::TovGraphic* graphic, bool smoothing = false,
                                                              bool isColored = false, Blend blend = std::nullopt);
    // Always appends a new triangle batch.
    graphics::tile::TovDrawTrianglesItem* getNewDrawTrianglesItem(graphics::TovGraphic* graphic, bool smoothing = false,
                                                                  bool isColored = false, Blend blend = std::nullopt);
    void clearDrawStack();
    void render();
    // One frame through the matrix. Tile path: the frame is required; blit path: `pixels` is drawn.
    void drawPixels(const FramePtr& frame, const BitmapDataPtr& pixels, const platform::geom::Matrix& matrix,
                    const platform::geom::ColorTransform* transform = nullptr, Blend blend = std::nullopt,
                    bool smoothing = false, const std::shared_ptr<void>& shader = nullptr);
    // One frame unrotated and unscaled at a point. Tile path: the frame is required; blit path:
    // `pixels` (its `area`) when given, else the frame.
    void copyPixels(const FramePtr& frame, const BitmapDataPtr& pixels, const platform::geom::Rectangle* area,
                    const platform::geom::Point& point, const platform::geom::ColorTransform* transform = nullptr,
                    Blend blend = std::nullopt, bool smoothing = false, const std::shared_ptr<void>& shader = nullptr);
    // Textured triangles (tile path): coloured when colours are given, moved by `position`, culled
    // against the view. The blit path draws none.
    void drawTriangles(graphics::TovGraphic* graphic, const std::vector<double>& vertices,
                       const std::vector<int>& indices, const std::vector<double>& uvtData,
                       const std::vector<int>* colors = nullptr, math::TovPoint* position = nullptr,
                       Blend blend = std::nullopt, bool repeat = false, bool smoothing = false);
    // The whole view in one colour. Tile path: `color` is RGB and `opacity` its alpha, drawn one pixel
    // beyond every edge into `graphics` (the canvas when null); blit path: ARGB, blended over the old
    // picture or replacing it.
    void fill(util::TovColor color, bool blendAlpha = true, double opacity = 1.0,
              platform::display::Graphics* graphics = nullptr);
    // The flash and fade overlays, then the shake offset on top of flashSprite's resting place.
    void drawFX();
    void checkResize();

    // Following and scrolling.
    void follow(std::shared_ptr<TovObject> target, std::optional<TovCameraFollowStyle> style = std::nullopt,
                std::optional<double> lerp = std::nullopt);
    void updateFollow();
    void updateScroll();
    void snapToTarget();
    // Centres the view on a world point at once (no bounds); a weak point goes back to its pool.
    void focusOn(math::TovPoint& point);
    void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                         std::optional<double> maxY);
    void setScrollBoundsRect(double X = 0, double Y = 0, double Width = 0, double Height = 0, bool updateWorld = false);
    TovCamera* copyFrom(TovCamera& camera);
    double set_followLerp(double value);

    // Effects.
    void flash(util::TovColor color = static_cast<int32_t>(0xFFFFFFFFu), double duration = 1,
               Callback onComplete = nullptr, bool force = false);
    void fade(util::TovColor color = static_cast<int32_t>(0xFF000000u), double duration = 1, bool fadeIn = false,
              Callback onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, Callback onComplete = nullptr, bool force = true,
               std::optional<util::TovAxes> axes = std::nullopt);
    // Ends every effect at once, without callbacks: no overlay, no offset.
    void stopFX();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void completeFade();
    void updateShake(double elapsed);

    // Placement of the display tree.
    void updateFlashSpritePosition();
    void updateFlashOffset();
    void updateScrollRect();
    void updateInternalSpritePositions();
    void setFilters(std::optional<platform::display::FilterList> filters);
    void setSize(int Width, int Height);
    void setPosition(double X = 0, double Y = 0);
    void setScale(double X, double Y);
    void onResize();
    double set_x(double value);
    double set_y(double value);
    int set_width(int value);
    int set_height(int value);
    double set_zoom(double value);
    double set_alpha(double value);
    double set_angle(double value);
    util::TovColor set_color(util::TovColor value);
    bool set_antialiasing(bool value);

private:
    // Links a new batch after the last one of the draw stack.
    void appendToDrawStack(const std::shared_ptr<graphics::tile::TovDrawBaseItem>& item);
    // The display object that carries the picture on this render path.
    platform::display::DisplayObject* picture() const;

    // The blit path's share of the operations above (TovCameraBlit.cpp).
    void makeBlitPicture();
    void scaleBlitPicture();
    void placeBlitPicture(double px, double py);
    void destroyBlitPicture();
    void blitDrawPixels(const BitmapDataPtr& pixels, const platform::geom::Matrix& matrix, Blend blend, bool smoothing);
    void blitCopyPixels(const FramePtr& frame, const BitmapDataPtr& pixels, const platform::geom::Rectangle* area,
                        const platform::geom::Point& point);
    void blitFill(util::TovColor color, bool blendAlpha);
    // A flash or fade overlay: the colour's RGB at `alpha` (0 .. 255), blended over the picture.
    void blitOverlay(uint32_t argb, double alpha);
};

}  // namespace tovrina
