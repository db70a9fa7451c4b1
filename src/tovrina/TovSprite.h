#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tovrina/TovObject.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/math/TovMatrix.h"
#include "tovrina/util/TovColor.h"

namespace tovrina::animation {
class TovAnimationController;
}
namespace tovrina::graphics::frames {
class TovFrame;
class TovFramesCollection;
}  // namespace tovrina::graphics::frames

namespace tovrina {

// An object shown as an image. It references one cached graphic (and accounts for one use of it),
// one frame collection cut from it and the frame shown now; its private copy `_frame` (cut by
// `clipRect`) is what is drawn. Each frame it hands one quad per camera that sees it to the camera's
// draw stack, turned and scaled about `origin`, shifted by `offset`, flipped, tinted and faded.
// On the tile path the frame buffer (`framePixels`) is built only on demand.
//
// Construction is two-phase like every object: `create` constructs, then runs `init` (position,
// `initVars`, the render path's buffer setting, the image). Subclasses call `init` from their own
// factory. Fields are read freely; write the properties through their setters.
class TovSprite : public TovObject {
public:
    // Tweens find the sprite's fields by name, from any subclass too (runtime::FieldRegistry).
    using FieldClass = TovSprite;
    using BitmapDataPtr = graphics::BitmapDataPtr;
    using TovGraphicPtr = graphics::TovGraphicPtr;
    using TovGraphicAsset = graphics::TovGraphicAsset;
    using FramePtr = std::shared_ptr<graphics::frames::TovFrame>;
    using CollectionPtr = std::shared_ptr<graphics::frames::TovFramesCollection>;
    using CameraPtr = std::shared_ptr<TovCamera>;
    using Key = std::optional<std::string>;

    // The flips registered for one facing direction.
    struct FacingFlip {
        bool x = false;
        bool y = false;
    };

    static std::shared_ptr<TovSprite> create(double X = 0, double Y = 0,
                                             const std::optional<TovGraphicAsset>& graphic = std::nullopt);
    ~TovSprite() override;

    std::shared_ptr<animation::TovAnimationController> animation;
    BitmapDataPtr framePixels;
    bool useFramePixels = true;  // write through set_useFramePixels
    bool antialiasing = false;   // write through set_antialiasing
    bool dirty = true;           // the frame buffer must be rebuilt
    FramePtr frame;              // the collection's entry shown now; write through set_frame
    int frameWidth = 0;
    int frameHeight = 0;
    int numFrames = 0;
    CollectionPtr frames;   // write through set_frames
    TovGraphicPtr graphic;  // write through set_graphic
    // Degrees between the copies of a rotation sheet; above 0 the frame carries the angle.
    double bakedRotationAngle = 0;
    double alpha = 1;                        // 0..1; write through set_alpha
    int facing = RIGHT;                      // write through set_facing
    bool flipX = false;                      // write through set_flipX
    bool flipY = false;                      // write through set_flipY
    std::shared_ptr<math::TovPoint> origin;  // pivot of rotation and scaling, in frame pixels
    std::shared_ptr<math::TovPoint> offset;  // how far the image is drawn up and left of (x, y)
    std::shared_ptr<math::TovPoint> scale;
    std::optional<platform::display::BlendMode> blend;  // write through set_blend
    util::TovColor color = 0xFFFFFF;                    // tint; write through set_color
    std::shared_ptr<platform::geom::ColorTransform> colorTransform;
    bool useColorTransform = false;
    std::shared_ptr<math::TovRect> clipRect;  // write through set_clipRect
    std::shared_ptr<void> shader;             // handed to the camera, compared there by identity
    FramePtr _frame;                          // the private, clipped copy of `frame`: what is drawn
    TovGraphicPtr _frameGraphic;              // tile path with the buffer in use: a graphic over it
    double _framePixelsAlpha = 1;             // the alpha painted into `framePixels`
    int _facingHorizontalMult = 1;
    int _facingVerticalMult = 1;
    platform::geom::Point _flashPoint;
    platform::geom::Rectangle _flashRect;   // (0, 0, frameWidth, frameHeight)
    platform::geom::Rectangle _flashRect2;  // the whole graphic
    platform::geom::Point _flashPointZero;
    math::TovMatrix _matrix;
    std::shared_ptr<math::TovPoint> _halfSize;
    double _sinAngle = 0;
    double _cosAngle = 1;
    bool _angleChanged = true;
    std::map<int, FacingFlip> _facingFlip;

    // TovBasic and TovObject operations the sprite changes.
    void destroy() override;
    void update(double elapsed) override;
    void draw() override;
    void initVars() override;
    bool isOnScreen(const CameraPtr& camera = nullptr) override;
    double set_angle(double value) override;

    // Loading. Each returns the sprite; a source the cache cannot turn into a graphic changes nothing.
    virtual std::shared_ptr<TovSprite> clone();
    virtual TovSprite* loadGraphicFromSprite(TovSprite& sprite);
    virtual TovSprite* loadGraphic(const TovGraphicAsset& graphic, bool animated = false, int frameWidth = 0,
                                   int frameHeight = 0, bool unique = false, const Key& key = std::nullopt);
    virtual TovSprite* loadRotatedGraphic(const TovGraphicAsset& graphic, int rotations = 16, int frame = -1,
                                          bool antialiasing = false, bool autoBuffer = false,
                                          const Key& key = std::nullopt);
    TovSprite* loadRotatedFrame(graphics::frames::TovFrame& frame, int rotations = 16, bool antialiasing = false,
                                bool autoBuffer = false);
    virtual TovSprite* makeGraphic(int width, int height, util::TovColor color = static_cast<int32_t>(0xFFFFFFFFu),
                                   bool unique = false, const Key& key = std::nullopt);
    virtual void graphicLoaded() {}
    virtual void resetHelpers();
    virtual void stamp(TovSprite& brush, int x = 0, int y = 0);
    virtual void drawFrame(bool force = false);
    // Throws when the sprite has no graphic.
    virtual std::optional<std::vector<std::shared_ptr<math::TovPoint>>> replaceColor(util::TovColor color,
                                                                                     util::TovColor newColor,
                                                                                     bool fetchPositions = false);
    virtual void updateColorTransform();
    virtual bool pixelsOverlapPoint(math::TovPoint& point, int mask = 0xFF, const CameraPtr& camera = nullptr);
    // The opacity (0..255) of the buffer's pixel at (x, y) with the sprite's alpha counted once; 0
    // without a buffer or outside it.
    double framePixelsOpacity(int x, int y) const;
    // What the buffer's alpha bytes are multiplied by (and held to 255) so that they carry the alpha in
    // force: 1 when they were painted with it.
    double framePixelsAlphaScale() const;
    virtual void calcFrame(bool runOnCpp = false);
    virtual BitmapDataPtr get_pixels();
    // Throws when no graphic can be made for the bitmap (a null one).
    virtual BitmapDataPtr set_pixels(const BitmapDataPtr& pixels);
    virtual FramePtr set_frame(FramePtr value);
    virtual int set_facing(int direction);
    virtual double set_alpha(double value);
    virtual util::TovColor set_color(util::TovColor value);
    virtual std::optional<platform::display::BlendMode> set_blend(std::optional<platform::display::BlendMode> value);
    virtual TovGraphicPtr set_graphic(TovGraphicPtr value);
    virtual CollectionPtr set_frames(CollectionPtr value);
    virtual bool set_flipX(bool value);
    virtual bool set_flipY(bool value);

    // Frames and sizes.
    TovSprite* setFrames(CollectionPtr frames, bool saveAnimations = true);
    void resetSize();
    void resetFrameSize();
    void resetSizeFromFrame();
    void resetFrame();
    void setGraphicSize(int width = 0, int height = 0);
    void updateHitbox();
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    std::shared_ptr<math::TovPoint> getGraphicMidpoint(std::shared_ptr<math::TovPoint> point = nullptr);

    // Drawing, transform and colour.
    void drawSimple(const CameraPtr& camera);
    void drawComplex(const CameraPtr& camera);
    bool isSimpleRender(const CameraPtr& camera = nullptr);
    bool isSimpleRenderBlit(const CameraPtr& camera = nullptr);
    void updateTrig();
    void setFacingFlip(int direction, bool flipX, bool flipY);
    bool checkFlipX() const;
    bool checkFlipY() const;
    void setColorTransform(double redMultiplier = 1.0, double greenMultiplier = 1.0, double blueMultiplier = 1.0,
                           double alphaMultiplier = 1.0, int redOffset = 0, int greenOffset = 0, int blueOffset = 0,
                           int alphaOffset = 0);
    // Rounds the rectangle in place and keeps it (shared with the caller).
    std::shared_ptr<math::TovRect> set_clipRect(std::shared_ptr<math::TovRect> rect);
    bool set_antialiasing(bool value);

    // The frame buffer and the animation hook.
    BitmapDataPtr updateFramePixels();
    bool set_useFramePixels(bool value);
    void updateAnimation(double elapsed);

protected:
    TovSprite();
    // The part of construction that runs virtual operations; call once, right after constructing.
    void init(double X, double Y, const std::optional<TovGraphicAsset>& graphic);

    // Whether calcFrame(runOnCpp) of a sprite that makes its own image repaints it: always on the blit
    // path, where the buffer is what the camera copies; elsewhere only when asked.
    static bool paintsFrameBuffer(bool runOnCpp);

private:
    // Sets `_frame` from `source` (clipped when clipRect is set) and keeps its graphic's memory alive
    // for as long as `_frame` points at it.
    void copyFrameFrom(graphics::frames::TovFrame& source);
    // The blit path's share (TovSpriteBlitDrawing.cpp). A sprite copied pixel for pixel is drawn by
    // drawSimpleOnBlit, which answers false when the sprite is to be drawn with its transform.
    bool drawSimpleOnBlit(const CameraPtr& camera);
    void drawFrameBlit(bool force);
    bool useFramePixelsBlit();
    void repaintFramePixelsOnBlit();
    // The screen position for the camera, less `offset`, into `_point`.
    void screenPositionLessOffset(const CameraPtr& camera);
    TovGraphicPtr frameOwner_;
};

}  // namespace tovrina
