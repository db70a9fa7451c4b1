/*
 * Builds a sprite's picture, keeps it current and hands it to the cameras. The loaders obtain a
 * graphic from the bitmap cache and pass a frame collection to `set_frames`, which takes over the
 * graphic, picks the first frame, resets sizes and origin, and clears baked rotation and clipping.
 * `set_frame` then makes a private copy, `_frame`, which drawing and painting read, while `frame`
 * stays the collection's own. Setters that alter the look set `dirty`; `updateFramePixels` clears
 * it after bringing the pixel buffer up to date. `draw` repaints if needed, then places the frame
 * once per camera through the shared scratch members `_point` and `_matrix`.
 */
#include "tovrina/TovSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "runtime/Error.h"
#include "runtime/FieldRegistry.h"
#include "runtime/Numbers.h"
#include "tovrina/GraphicDefault.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovBitmapDataUtil.h"
#include "tovrina/util/TovColorTransformUtil.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina {

using graphics::TovGraphic;
using graphics::frames::TovFrame;
using graphics::frames::TovFramesCollection;
using graphics::frames::TovTileFrames;
using math::TovPoint;
using math::TovRect;
using platform::display::BitmapData;
using util::TovDestroyUtil;

namespace {

// The fields a tween may animate by name; properties are written through their setters.
bool registerFields() {
    // Reading a flag by name gives NaN, since it has no numeric value to start a tween from.
    // Writing still works: zero turns the flag off and other numbers turn it on.
    auto notNumeric = [](TovSprite&) { return std::numeric_limits<double>::quiet_NaN(); };
    // The accessors go through the setters so that clamping, `dirty` and the colour transform stay
    // in step. The entries added with `field` are written directly, so changing `frameWidth` this
    // way recomputes neither the origin nor the half size.
    runtime::FieldRegistry::add<TovSprite, TovObject>()
        .accessor(
            "alpha", [](TovSprite& s) { return s.alpha; }, [](TovSprite& s, double v) { s.set_alpha(v); })
        .accessor(
            "color", [](TovSprite& s) { return static_cast<double>(s.color.value); },
            [](TovSprite& s, double v) { s.set_color(runtime::toInt32(v)); })
        .accessor(
            "facing", [](TovSprite& s) { return static_cast<double>(s.facing); },
            [](TovSprite& s, double v) { s.set_facing(runtime::toInt32(v)); })
        .accessor("flipX", notNumeric, [](TovSprite& s, double v) { s.set_flipX(v != 0); })
        .accessor("flipY", notNumeric, [](TovSprite& s, double v) { s.set_flipY(v != 0); })
        .accessor("antialiasing", notNumeric, [](TovSprite& s, double v) { s.set_antialiasing(v != 0); })
        .accessor("useFramePixels", notNumeric, [](TovSprite& s, double v) { s.set_useFramePixels(v != 0); })
        .field("frameWidth", &TovSprite::frameWidth)
        .field("frameHeight", &TovSprite::frameHeight)
        .field("numFrames", &TovSprite::numFrames)
        .field("bakedRotationAngle", &TovSprite::bakedRotationAngle);
    return true;
}

}  // namespace

// ---- construction -------------------------------------------------------------------------------

TovSprite::TovSprite() {
    // A function-local static runs the registration once, when the first sprite is constructed,
    // however many follow.
    static const bool fieldsRegistered = registerFields();
    (void)fieldsRegistered;
}

TovSprite::~TovSprite() = default;

std::shared_ptr<TovSprite> TovSprite::create(double X, double Y, const std::optional<TovGraphicAsset>& graphic) {
    std::shared_ptr<TovSprite> sprite(new TovSprite());
    sprite->init(X, Y, graphic);
    return sprite;
}

void TovSprite::init(double X, double Y, const std::optional<TovGraphicAsset>& graphic) {
    // The base `init` calls the size and position setters before `initVars`, so overrides of those
    // setters run while `offset`, `scale` and `animation` are still null. From here on they exist,
    // which the loading below depends on.
    TovObject::init(X, Y, 0, 0);
    set_useFramePixels(TovG::renderBlit);
    if (graphic) loadGraphic(*graphic);
}

void TovSprite::initVars() {
    TovObject::initVars();
    // The controller receives a raw pointer to this sprite, so it must not be used once the sprite
    // is gone.
    animation = std::make_shared<animation::TovAnimationController>(this);
    // These points come from a pool; `destroy` puts them back. `offset` being null afterwards is
    // how `draw` recognises a destroyed sprite.
    offset = TovPoint::get();
    origin = TovPoint::get();
    scale = TovPoint::get(1, 1);
    _halfSize = TovPoint::get();
    _matrix.identity();
    colorTransform = std::make_shared<platform::geom::ColorTransform>();
}

void TovSprite::destroy() {
    TovObject::destroy();
    // Cleared before `set_frames(nullptr)` below, which would otherwise ask the controller to
    // destroy its animations a second time.
    animation = TovDestroyUtil::destroy(animation);
    offset = TovDestroyUtil::put(offset);
    origin = TovDestroyUtil::put(origin);
    scale = TovDestroyUtil::put(scale);
    _halfSize = TovDestroyUtil::put(_halfSize);
    framePixels = TovDestroyUtil::dispose(framePixels);
    colorTransform = nullptr;
    set_blend(std::nullopt);
    // `frames` becomes null before `set_frame` and `set_clipRect` run inside this call, so both
    // leave early and do not touch the points already returned to the pool. It also releases this
    // sprite's use of the graphic.
    set_frames(nullptr);
    set_graphic(nullptr);
    _frame = TovDestroyUtil::destroy(_frame);
    // Let go after `_frame` is destroyed, because this is the reference that keeps the graphic
    // behind `_frame->parent` alive.
    frameOwner_ = nullptr;
    _frameGraphic = TovDestroyUtil::destroy(_frameGraphic);
    shader = nullptr;
}

// ---- loading ------------------------------------------------------------------------------------

TovSprite* TovSprite::loadGraphic(const TovGraphicAsset& source, bool animated, int fw, int fh, bool unique,
                                  const Key& key) {
    // When the cache yields no graphic, the sprite keeps the picture it had.
    TovGraphicPtr g = TovG::bitmap->add(source, unique, key);
    if (!g) return this;
    // A zero size is derived from the image, assuming square tiles in a horizontal strip: an
    // animated 128x32 image gives 32x32 frames. A 16x32 image would give a width of 32, which is
    // cut to 16, and the height then follows as 16.
    if (fw == 0) {
        fw = animated ? g->height : g->width;
        if (fw > g->width) fw = g->width;
    }
    if (fh == 0) {
        fh = animated ? fw : g->height;
        if (fh > g->height) fh = g->height;
    }
    // The frame size matters only here; a graphic that is not animated is shown whole, whatever
    // size was passed.
    if (animated) set_frames(TovTileFrames::fromGraphic(g, TovPoint::get(fw, fh)));
    else set_frames(g->get_imageFrame());
    return this;
}

TovSprite* TovSprite::makeGraphic(int width, int height, util::TovColor color, bool unique, const Key& key) {
    TovGraphicPtr g = TovG::bitmap->create(width, height, static_cast<uint32_t>(color.value), unique, key);
    set_frames(g->get_imageFrame());
    return this;
}

TovSprite* TovSprite::loadRotatedGraphic(const TovGraphicAsset& source, int rotations, int frameIndex, bool antialias,
                                         bool autoBuffer, const Key& key) {
    // Builds or reuses a sheet holding the image at a series of angles, so that drawing can choose
    // a frame instead of rotating. The steps are: choose the source square, find the sheet by key,
    // cut it into frames, then restore the hitbox and record the angle step.
    TovGraphicPtr g = TovG::bitmap->add(source, false, key);
    if (!g) return this;
    BitmapDataPtr brush = g->bitmap;
    std::string sheetKey = g->key.value_or("null");
    // A negative index means the whole image. Otherwise the image is read as a strip of squares
    // and the index wraps: for 128x32 and index 5 there are 4 squares, so square 1 is used, copied
    // from x = 32.
    if (frameIndex >= 0 && brush) {
        int side = brush->get_height();
        int count = side > 0 ? brush->get_width() / side : 0;
        // A strip narrower than it is high has no square frame to choose: the whole image serves.
        if (count > 0) {
            if (frameIndex >= count) frameIndex %= count;
            sheetKey += ":" + std::to_string(frameIndex);
            auto square = std::make_shared<BitmapData>(side, side, true, 0x00000000);
            // `_flashRect` is borrowed here although it normally holds the frame area;
            // `set_frames` below sets it back through `resetFrameSize`.
            _flashRect.setTo(frameIndex * side, 0, side, side);
            square->copyPixels(*brush, _flashRect, _flashPointZero);
            brush = square;
        }
    }
    // The key includes the square, the number of rotations and the buffering, since each of these
    // changes the sheet. A sheet already cached under it is reused without generating the
    // rotations again.
    sheetKey += ":" + std::to_string(rotations) + ":" + (autoBuffer ? "true" : "false");
    TovGraphicPtr sheet = TovG::bitmap->get(sheetKey);
    if (!sheet) {
        auto bitmap = util::TovBitmapDataUtil::generateRotations(brush, rotations, antialias, autoBuffer);
        if (!bitmap) return this;  // no rotations: nothing to show
        sheet = TovGraphic::fromBitmapData(bitmap, false, sheetKey);
    }
    int bw = brush ? brush->get_width() : 0, bh = brush ? brush->get_height() : 0;
    // Frames are square with the longer side of the source. With buffering they grow by half to
    // leave room for turned corners: 32 becomes 48, and fractions are dropped, so 33 becomes 49.
    int side = std::max(bw, bh);
    if (autoBuffer) side = runtime::toInt32(side * 1.5);
    set_frames(TovTileFrames::fromGraphic(sheet, TovPoint::get(side, side)));
    // `set_frames` has just made the hitbox as large as the padded frame. This brings it back to
    // the source size and centres it: for 32 in a 48 frame, the offset is 8 on each axis.
    if (autoBuffer) {
        set_width(bw);
        set_height(bh);
        centerOffsets();
    }
    // Must follow `set_frames`, which resets this to 0. With 16 rotations the step is 22.5
    // degrees, and a positive value makes `drawComplex` skip its own rotation.
    bakedRotationAngle = 360.0 / rotations;
    animation->createPrerotated();
    return this;
}

TovSprite* TovSprite::loadRotatedFrame(TovFrame& source, int rotations, bool antialias, bool autoBuffer) {
    // The frame is painted to a bitmap of its own, cached under the parent's key plus the frame's
    // name. A frame without a name is told apart by its rectangle, so that two regions of one
    // sheet do not share an entry.
    std::string key = source.parent && source.parent->key ? *source.parent->key : std::string("null");
    if (source.name) {
        key += ":" + *source.name;
    } else {
        const auto& r = source.frame;
        key += ":" + util::TovStringUtil::getDebugString({util::LabelValuePair::weak("x", r ? r->x : 0),
                                                          util::LabelValuePair::weak("y", r ? r->y : 0),
                                                          util::LabelValuePair::weak("w", r ? r->width : 0),
                                                          util::LabelValuePair::weak("h", r ? r->height : 0)});
    }
    TovGraphicPtr g = TovG::bitmap->get(key);
    if (!g) g = TovGraphic::fromBitmapData(source.paint(), false, key);
    // Index -1 uses the painted image whole, as the frame has already been cut out.
    return loadRotatedGraphic(g, rotations, -1, antialias, autoBuffer);
}

TovSprite* TovSprite::loadGraphicFromSprite(TovSprite& sprite) {
    // The collection is shared, not copied. This call also clears the baked angle, the hitbox and
    // the clipping, so those are carried over only afterwards.
    set_frames(sprite.frames);
    bakedRotationAngle = sprite.bakedRotationAngle;
    // A sprite with baked rotations may have a hitbox smaller than its padded frame, so its size
    // is copied and centred. Other sprites keep the frame size that `set_frames` gave them.
    if (bakedRotationAngle > 0) {
        set_width(sprite.get_width());
        set_height(sprite.get_height());
        centerOffsets();
    }
    antialiasing = sprite.antialiasing;
    if (animation && sprite.animation) animation->copyFrom(*sprite.animation);
    graphicLoaded();
    // Comes after the animation is copied, because `set_clipRect` selects the frame again by the
    // controller's index. Both sprites then hold the same rectangle object.
    set_clipRect(sprite.clipRect);
    return this;
}

std::shared_ptr<TovSprite> TovSprite::clone() {
    // The copy starts at position 0, 0, and this path carries over neither scale, colour, alpha
    // nor angle.
    auto copy = TovSprite::create();
    copy->loadGraphicFromSprite(*this);
    return copy;
}

// ---- graphic, collection and frame --------------------------------------------------------------

TovSprite::TovGraphicPtr TovSprite::set_graphic(TovGraphicPtr value) {
    // Assigning the graphic already held leaves the count alone, so a sprite counts once for its
    // graphic however often it is set.
    if (value != graphic) {
        // Up first: releasing the old graphic may destroy it, and it may be the same image's last use.
        if (value) value->set_useCount(value->get_useCount() + 1);
        if (graphic) graphic->set_useCount(graphic->get_useCount() - 1);
    }
    graphic = std::move(value);
    return graphic;
}

TovSprite::CollectionPtr TovSprite::set_frames(CollectionPtr value) {
    // Existing animations refer to frames of the old collection, so they go first. `setFrames`
    // avoids this loss by detaching the table beforehand.
    if (animation) animation->destroyAnimations();
    if (value) {
        // Set before `resetHelpers`, which reads the graphic's size.
        set_graphic(value->parent ? value->parent->weak_from_this().lock() : nullptr);
        frames = value;
        set_frame(value->frames.empty() ? nullptr : value->frames[0]);
        numFrames = value->get_numFrames();
        resetHelpers();
        bakedRotationAngle = 0;
        if (animation) animation->set_frameIndex(0);
        graphicLoaded();
    } else {
        // Has to be null before `set_frame(nullptr)`, which would otherwise fall back to the first
        // frame of the old collection.
        frames = nullptr;
        set_frame(nullptr);
        set_graphic(nullptr);
    }
    // Also runs `set_frame` again when there is a collection, so `_frame` ends up as an unclipped
    // copy.
    set_clipRect(nullptr);
    return value;
}

TovSprite* TovSprite::setFrames(CollectionPtr collection, bool saveAnimations) {
    if (!saveAnimations) {
        set_frames(std::move(collection));
        return this;
    }
    // The table, frame index and play state are saved because `set_frames` drops the animations
    // and sets the index to 0. The table is taken off the controller for the swap and put back
    // afterwards.
    auto table = animation->_animations;
    int index = animation->frameIndex;
    auto cur = animation->get_curAnim();
    bool reversed = cur && cur->reversed;
    int curFrame = cur ? cur->curFrame : 0;
    std::optional<std::string> name = cur ? cur->name : std::nullopt;
    animation->_animations = nullptr;
    set_frames(collection);
    const auto* list = frames ? &frames->frames : nullptr;
    // An index beyond the end of a shorter new collection passes null, which makes `set_frame` use
    // the first frame.
    set_frame(list && index >= 0 && index < static_cast<int>(list->size()) ? (*list)[static_cast<size_t>(index)]
                                                                           : nullptr);
    animation->_animations = table;
    // Resumes by name at the saved frame and direction, so the new images continue the animation
    // where it stood.
    if (cur) animation->play(name, false, reversed, curFrame);
    return this;
}

TovSprite::FramePtr TovSprite::set_frame(FramePtr value) {
    frame = std::move(value);
    // A given frame updates the frame size. With null, the first frame of the collection stands
    // in, and the recorded size stays as it was. Without a collection or frames, the method
    // returns null and leaves `_frame` untouched.
    if (frame) {
        resetFrameSize();
        dirty = true;
    } else if (frames && numFrames > 0 && !frames->frames.empty() && frames->frames[0]) {
        frame = frames->frames[0];
        dirty = true;
    } else {
        return nullptr;
    }
    // The graphic made from the pixel buffer shows the previous frame. While it exists
    // `updateFramePixels` does not repaint, so it has to go before the new frame is copied.
    if (TovG::renderTile) _frameGraphic = TovDestroyUtil::destroy(_frameGraphic);
    copyFrameFrom(*frame);
    return frame;
}

void TovSprite::copyFrameFrom(TovFrame& source) {
    // The existing `_frame` is passed in as the target of the copy. Working on a copy lets
    // clipping, or a switch to the pixel buffer, leave the collection's shared frame unchanged.
    _frame = clipRect ? source.clipTo(*clipRect, _frame) : source.copyTo(_frame);
    // `_frame` refers to its graphic without owning it, so the sprite holds a shared reference
    // alongside.
    frameOwner_ = _frame->parent ? _frame->parent->weak_from_this().lock() : nullptr;
}

void TovSprite::resetFrame() { set_frame(frame); }

void TovSprite::resetFrameSize() {
    if (frame) {
        // Uses the full source size, with fractions dropped. Without a frame the previous size is
        // kept and only the values derived from it are refreshed.
        frameWidth = runtime::toInt32(frame->sourceSize->get_x());
        frameHeight = runtime::toInt32(frame->sourceSize->get_y());
    }
    _halfSize->set(0.5 * frameWidth, 0.5 * frameHeight);
    // The colour transform in `updateFramePixels` covers exactly this area, so it must match the
    // frame size.
    _flashRect.setTo(0, 0, frameWidth, frameHeight);
}

void TovSprite::resetSize() { _flashRect.setTo(0, 0, frameWidth, frameHeight); }

void TovSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

void TovSprite::resetHelpers() {
    // The order matters: the hitbox and the origin are both computed from the frame size set by
    // the first call.
    resetFrameSize();
    resetSizeFromFrame();
    _flashRect2.x = 0;
    _flashRect2.y = 0;
    if (graphic) {
        _flashRect2.width = graphic->width;
        _flashRect2.height = graphic->height;
    }
    centerOrigin();
    repaintFramePixelsOnBlit();
}

void TovSprite::setGraphicSize(int width, int height) {
    // One side given as zero or less follows the other and keeps the proportions: for a 32x16
    // frame, 64 and 0 give a scale of 2 on both axes. If neither side is positive, nothing
    // changes. The hitbox is not touched; `updateHitbox` adapts it to the new scale.
    if (width <= 0 && height <= 0) return;
    double newScaleX = static_cast<double>(width) / frameWidth;
    double newScaleY = static_cast<double>(height) / frameHeight;
    scale->set(newScaleX, newScaleY);
    if (width <= 0) scale->set_x(newScaleY);
    else if (height <= 0) scale->set_y(newScaleX);
}

void TovSprite::updateHitbox() {
    // Mirrored sprites have a negative scale, hence the absolute values. A 32 pixel frame at scale
    // 2 gets width 64 and offset -16; since drawing subtracts the offset and scales about the
    // centre, the picture then fills the hitbox exactly.
    set_width(std::fabs(scale->get_x()) * frameWidth);
    set_height(std::fabs(scale->get_y()) * frameHeight);
    offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
    centerOrigin();
}

void TovSprite::centerOffsets(bool adjustPosition) {
    offset->set_x((frameWidth - get_width()) * 0.5);
    offset->set_y((frameHeight - get_height()) * 0.5);
    // Moving the object by the new offset cancels the shift of the picture, so a sprite that had
    // no offset before stays where it was on screen.
    if (adjustPosition) {
        set_x(x + offset->get_x());
        set_y(y + offset->get_y());
    }
}

void TovSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

std::shared_ptr<TovPoint> TovSprite::getGraphicMidpoint(std::shared_ptr<TovPoint> point) {
    // Measured from the object's position with the unscaled frame size; `offset` and `scale` are
    // not taken into account. Without a point from the caller, one is taken from the pool.
    if (!point) point = TovPoint::get();
    point->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
    return point;
}

TovSprite::BitmapDataPtr TovSprite::get_pixels() { return graphic ? graphic->bitmap : nullptr; }

TovSprite::BitmapDataPtr TovSprite::set_pixels(const BitmapDataPtr& pixels) {
    TovGraphicPtr g;
    // A bitmap the cache already knows keeps its entry. A new one is added under a unique key, so
    // it cannot replace another graphic.
    if (auto key = TovG::bitmap->findKeyForBitmap(pixels)) {
        g = TovG::bitmap->get(key);
    } else if (pixels) {
        g = TovG::bitmap->add(pixels, false, TovG::bitmap->getUniqueKey());
    }
    if (!g) throw runtime::Error("Cannot set the pixels of a TovSprite to no bitmap.");
    set_graphic(g);
    set_frames(g->get_imageFrame());
    return pixels;
}

// ---- drawing ------------------------------------------------------------------------------------

void TovSprite::screenPositionLessOffset(const CameraPtr& camera) {
    getScreenPosition(_point, camera);
    _point->subtractPoint(*offset);
}

void TovSprite::draw() {
    if (!offset) return;  // destroyed
    if (!_frame) loadGraphic(TovGraphic::fromClass(GraphicDefault::imageClass()));
    // Leaving here keeps `dirty` set, so changes made while the sprite is invisible are painted
    // when it is next drawn.
    if (alpha == 0 || !_frame || _frame->type == TovFrame::EMPTY) return;
    // A frame whose graphic was destroyed (the sprite let go of it, or the cache dropped it) has no
    // pixels left: nothing is sent.
    if (!_frame->parent || !_frame->parent->bitmap) return;
    if (dirty) calcFrame(useFramePixels);
    // The sprite's own camera list takes precedence over the default one.
    const std::shared_ptr<TovCameraList>& cams = _cameras ? _cameras : TovCamera::defaultCameras;
    for (size_t i = 0; cams && i < cams->size(); ++i) {
        const CameraPtr& camera = (*cams)[i];
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera)) continue;
        // `_point` is recomputed for each camera, since scroll differs between them and
        // `drawComplex` modifies it.
        screenPositionLessOffset(camera);
        if (!drawSimpleOnBlit(camera)) drawComplex(camera);
    }
}

void TovSprite::drawComplex(const CameraPtr& camera) {
    // Shifting by the origin first makes scaling and rotation turn about it. With origin 16, scale
    // 2 and a screen position of 100, the frame's left edge goes from 0 to -16, then -32, and
    // lands at 84 after adding 116.
    _frame->prepareMatrix(_matrix, 0, checkFlipX(), checkFlipY());
    _matrix.translate(-origin->get_x(), -origin->get_y());
    _matrix.scale(scale->get_x(), scale->get_y());
    // A positive baked angle means the rotation is already in the pixels; turning the matrix as
    // well would apply it twice.
    if (bakedRotationAngle <= 0) {
        updateTrig();
        if (angle != 0) _matrix.rotateWithTrig(_cosAngle, _sinAngle);
    }
    _point->add(origin->get_x(), origin->get_y());
    if (isPixelPerfectRender(camera)) _point->floor();
    _matrix.translate(_point->get_x(), _point->get_y());
    camera->drawPixels(_frame, framePixels, _matrix, colorTransform.get(), blend, antialiasing, shader);
}

bool TovSprite::isSimpleRenderBlit(const CameraPtr& camera) {
    // Plain pixel copying suffices only without live rotation, scaling or blending, and with
    // pixel-perfect rendering. Without a camera the sprite's own setting decides, and an unset one
    // counts as false.
    bool result = (angle == 0 || bakedRotationAngle > 0) && scale->get_x() == 1 && scale->get_y() == 1 && !blend;
    if (!result) return false;
    return camera ? isPixelPerfectRender(camera) : pixelPerfectRender.value_or(false);
}

bool TovSprite::isOnScreen(const CameraPtr& cameraArg) {
    const CameraPtr& camera = cameraArg ? cameraArg : TovG::camera;
    if (!camera) return false;
    double minX = x - offset->get_x() - camera->scroll->get_x() * scrollFactor->get_x();
    double minY = y - offset->get_y() - camera->scroll->get_y() * scrollFactor->get_y();
    // An upright, unscaled sprite can be tested as a rectangle. Touching the edge of the view
    // still counts as on screen.
    if ((angle == 0 || bakedRotationAngle > 0) && scale->get_x() == 1 && scale->get_y() == 1) {
        return !(minX > camera->width || minX + frameWidth < 0 || minY > camera->height || minY + frameHeight < 0);
    }
    // Other sprites are tested by a circle around the origin, which holds at every angle. The
    // radius takes the farther edge when the origin is off centre, then the scale, then the root
    // of two to reach the corners: a centred 32x32 frame at scale 2 gives 16 * 2 * 1.414, about
    // 45.
    double radiusX = _halfSize->get_x();
    double radiusY = _halfSize->get_y();
    double ox = origin->get_x(), oy = origin->get_y();
    if (ox != radiusX) radiusX = std::max(std::fabs(ox), std::fabs(frameWidth - ox));
    if (oy != radiusY) radiusY = std::max(std::fabs(oy), std::fabs(frameHeight - oy));
    radiusX *= std::fabs(scale->get_x());
    radiusY *= std::fabs(scale->get_y());
    double radius = std::max(radiusX, radiusY) * math::TovMath::SQUARE_ROOT_OF_TWO;
    minX += ox;
    minY += oy;
    return !(minX + radius < 0 || minX - radius > camera->width || minY + radius < 0 || minY - radius > camera->height);
}

void TovSprite::updateTrig() {
    // Sine and cosine are kept between draws and depend on the flag raised by `set_angle`; writing
    // `angle` directly would leave the old rotation in place.
    if (!_angleChanged) return;
    double radians = (std::numbers::pi / 180) * angle;
    _sinAngle = std::sin(radians);
    _cosAngle = std::cos(radians);
    _angleChanged = false;
}

double TovSprite::set_angle(double value) {
    bool changed = angle != value;  // NaN differs from everything
    TovObject::set_angle(value);
    if (changed) {
        _angleChanged = true;
        // Runs the controller with no time elapsed, so it can respond to the new angle without
        // advancing an animation.
        if (animation) animation->update(0);
    }
    return value;
}

// ---- facing and flips ---------------------------------------------------------------------------

void TovSprite::setFacingFlip(int direction, bool fx, bool fy) { _facingFlip[direction] = FacingFlip{fx, fy}; }

int TovSprite::set_facing(int direction) {
    // A direction without registered flips changes only `facing`; the current flips stay.
    auto it = _facingFlip.find(direction);
    if (it != _facingFlip.end()) {
        FacingFlip flip = it->second;
        set_flipX(flip.x);
        set_flipY(flip.y);
    }
    facing = direction;
    return direction;
}

bool TovSprite::set_flipX(bool value) {
    if (TovG::renderTile) _facingHorizontalMult = value ? -1 : 1;
    // Flips are painted into the pixel buffer, so a change calls for a repaint.
    if (value != flipX) dirty = true;
    flipX = value;
    return value;
}

bool TovSprite::set_flipY(bool value) {
    if (TovG::renderTile) _facingVerticalMult = value ? -1 : 1;
    if (value != flipY) dirty = true;
    flipY = value;
    return value;
}

bool TovSprite::checkFlipX() const {
    // The flips of the sprite, the frame and the current animation combine, and two of them cancel
    // out: a flipped sprite playing a flipped animation on a plain frame appears unflipped.
    // `_frame` must not be null here.
    bool result = flipX != _frame->flipX;
    const auto& cur = animation ? animation->get_curAnim() : nullptr;
    return cur ? result != cur->flipX : result;
}

bool TovSprite::checkFlipY() const {
    bool result = flipY != _frame->flipY;
    const auto& cur = animation ? animation->get_curAnim() : nullptr;
    return cur ? result != cur->flipY : result;
}

// ---- colour -------------------------------------------------------------------------------------

util::TovColor TovSprite::set_color(util::TovColor value) {
    if (value == color) return value;
    color = value;
    updateColorTransform();
    return color;
}

double TovSprite::set_alpha(double value) {
    // Compared before clamping, so passing 2 while alpha is 1 still goes through and stores 1. The
    // return value is then the clamped one.
    if (value == alpha) return value;
    alpha = math::TovMath::bound(value, 0, 1);
    updateColorTransform();
    return alpha;
}

void TovSprite::updateColorTransform() {
    if (!colorTransform) colorTransform = std::make_shared<platform::geom::ColorTransform>();
    // White at full alpha changes nothing, so the buffer can skip the transform. Otherwise each
    // channel becomes a fraction of 255: 0xFF8000 gives red 1, green about 0.502 and blue 0.
    useColorTransform = alpha != 1 || color.value != 0xFFFFFF;
    if (useColorTransform) {
        uint32_t c = static_cast<uint32_t>(color.value);
        util::TovColorTransformUtil::setMultipliers(*colorTransform, ((c >> 16) & 0xFF) / 255.0,
                                                    ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, alpha);
    } else {
        util::TovColorTransformUtil::setMultipliers(*colorTransform, 1, 1, 1, 1);
    }
    dirty = true;
}

void TovSprite::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                                  double alphaMultiplier, int redOffset, int greenOffset, int blueOffset,
                                  int alphaOffset) {
    // The two setters come first because they rewrite the multipliers from the stored colour and
    // alpha. The exact values given are applied afterwards, so the transform can hold an alpha
    // multiplier above 1 while `alpha` stays within 0 to 1.
    set_color(util::TovColor::fromRGBFloat(redMultiplier, greenMultiplier, blueMultiplier).to24Bit());
    set_alpha(alphaMultiplier);
    if (!colorTransform) colorTransform = std::make_shared<platform::geom::ColorTransform>();
    util::TovColorTransformUtil::setMultipliers(*colorTransform, redMultiplier, greenMultiplier, blueMultiplier,
                                                alphaMultiplier);
    util::TovColorTransformUtil::setOffsets(*colorTransform, redOffset, greenOffset, blueOffset, alphaOffset);
    // Colour offsets count too, as they alter the picture even with white and full alpha.
    useColorTransform =
        alpha != 1 || color.value != 0xFFFFFF || util::TovColorTransformUtil::hasRGBOffsets(*colorTransform);
    dirty = true;
}

std::optional<platform::display::BlendMode> TovSprite::set_blend(std::optional<platform::display::BlendMode> value) {
    blend = value;
    return value;
}

std::shared_ptr<TovRect> TovSprite::set_clipRect(std::shared_ptr<TovRect> rect) {
    // Rounds the caller's own rectangle, since the same object is kept.
    if (rect) rect->round();
    clipRect = rect;
    if (frames) {
        int index = animation ? animation->frameIndex : -1;
        const auto& list = frames->frames;
        // `clipRect` is already stored, so `set_frame` cuts the new copy by it. Without a
        // controller the index is -1, and the null passed selects the first frame.
        set_frame(index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr);
    }
    return rect;
}

bool TovSprite::set_antialiasing(bool value) {
    antialiasing = value;
    return value;
}

// ---- frame buffer, pixels and the animation hook -------------------------------------------------

void TovSprite::calcFrame(bool runOnCpp) {
    if (!frame) loadGraphic(TovGraphic::fromClass(GraphicDefault::imageClass()));
    // Tile rendering draws straight from the graphic and needs no buffer unless one is asked for;
    // `dirty` then stays set for a later request.
    if (TovG::renderTile && !runOnCpp) return;
    updateFramePixels();
}

TovSprite::BitmapDataPtr TovSprite::updateFramePixels() {
    if (!_frame || !dirty) return framePixels;
    // The buffer already serves as the sprite's own graphic and `_frame` points into it, so
    // painting again would read from the buffer being written. `set_frame` removes that graphic
    // when a real repaint is due.
    if (TovG::renderTile && _frameGraphic) {
        dirty = false;
        return framePixels;
    }
    bool fx = checkFlipX(), fy = checkFlipY();
    // The plain paint handles only an unflipped regular frame; flips and other frame types take
    // the second route. Both are given the existing buffer.
    if (!fx && !fy && _frame->type == TovFrame::REGULAR)
        framePixels = _frame->paint(framePixels, &_flashPointZero, false, true);
    else framePixels = _frame->paintRotatedAndFlipped(framePixels, &_flashPointZero, 0, fx, fy, false, true);
    const bool transformed = useColorTransform && colorTransform;
    if (transformed) framePixels->colorTransform(_flashRect, *colorTransform);
    // Remembers which alpha is in the pixels, so `framePixelsAlphaScale` can correct for a later
    // change.
    _framePixelsAlpha = transformed ? alpha : 1;
    if (TovG::renderTile && useFramePixels) {
        _frameGraphic = TovDestroyUtil::destroy(_frameGraphic);
        _frameGraphic = TovGraphic::fromBitmapData(framePixels, false, std::nullopt, false);
        auto image = _frameGraphic->get_imageFrame();
        // From here the tile renderer draws the painted buffer instead of a part of the original
        // sheet.
        if (image && image->get_frame()) copyFrameFrom(*image->get_frame());
    }
    dirty = false;
    return framePixels;
}

void TovSprite::drawFrame(bool force) {
    if (TovG::renderBlit) return drawFrameBlit(force);
    // Forces a repaint whether or not something changed; `force` matters only for the blit
    // renderer.
    dirty = true;
    calcFrame(true);
}

bool TovSprite::set_useFramePixels(bool value) {
    if (!TovG::renderTile) return useFramePixelsBlit();
    if (value != useFramePixels) {
        useFramePixels = value;
        // Drops the buffer's graphic, takes `_frame` from the collection's frame again and marks
        // it dirty. This has to precede the painting below, which would otherwise return early.
        set_frame(frame);
        if (value) updateFramePixels();
    }
    return value;
}

void TovSprite::stamp(TovSprite& brush, int X, int Y) {
    // Brings the brush's buffer up to date first, because the pixels are copied from there.
    brush.drawFrame();
    if (!graphic || !brush.graphic) throw runtime::Error("Cannot stamp to or from a TovSprite with no graphics.");
    BitmapDataPtr source = brush.framePixels;
    if (!source || !graphic->bitmap) return;
    // The coordinates are relative to the current frame, so the frame's place within the graphic
    // is added to reach the right spot in the bitmap.
    double fx = frame && frame->frame ? frame->frame->x : 0;
    double fy = frame && frame->frame ? frame->frame->y : 0;
    if (isSimpleRenderBlit()) {
        _flashPoint.setTo(X + fx, Y + fy);
        _flashRect2.width = source->get_width();
        _flashRect2.height = source->get_height();
        graphic->bitmap->copyPixels(*source, _flashRect2, _flashPoint, nullptr, nullptr, true);
        // `_flashRect2` served as the source area for the copy and goes back to the graphic's
        // size, the value `resetHelpers` gives it.
        _flashRect2.width = graphic->bitmap->get_width();
        _flashRect2.height = graphic->bitmap->get_height();
    } else {
        _matrix.identity();
        _matrix.translate(-brush.origin->get_x(), -brush.origin->get_y());
        _matrix.scale(brush.scale->get_x(), brush.scale->get_y());
        if (brush.angle != 0) _matrix.rotate(brush.angle * std::numbers::pi / 180);
        _matrix.translate(X + fx + brush.origin->get_x(), Y + fy + brush.origin->get_y());
        graphic->bitmap->draw(*source, &_matrix, nullptr, brush.blend.value_or(platform::display::BlendMode::NORMAL),
                              nullptr, brush.antialiasing);
    }
    // The graphic's pixels have changed, so the blit buffer painted from them is renewed.
    if (TovG::renderBlit) drawFrameBlit(true);
}

std::optional<std::vector<std::shared_ptr<TovPoint>>> TovSprite::replaceColor(util::TovColor colorToReplace,
                                                                              util::TovColor newColor,
                                                                              bool fetchPositions) {
    if (!graphic || !graphic->bitmap) throw runtime::Error("Cannot replace a color in a TovSprite with no graphics.");
    // Edits the graphic's bitmap in place, so other sprites showing the same graphic are affected
    // as well.
    auto positions = util::TovBitmapDataUtil::replaceColor(graphic->bitmap, static_cast<uint32_t>(colorToReplace.value),
                                                           static_cast<uint32_t>(newColor.value), fetchPositions);
    if (positions) dirty = true;
    return positions;
}

bool TovSprite::pixelsOverlapPoint(TovPoint& point, int mask, const CameraPtr& cameraArg) {
    const CameraPtr& camera = cameraArg ? cameraArg : TovG::camera;
    screenPositionLessOffset(camera);
    double sx = camera && camera->scroll ? camera->scroll->get_x() : 0;
    double sy = camera && camera->scroll ? camera->scroll->get_y() : 0;
    // Turns a world position into a pixel of the frame: x = 110 with no scroll and the sprite at
    // 100 on screen gives pixel 10. Scale and rotation play no part in this.
    _flashPoint.setTo(point.get_x() - sx - _point->get_x(), point.get_y() - sy - _point->get_y());
    // Comes after the last read of the point, since a weak one may go back to the pool here.
    point.putWeak();
    if (_flashPoint.x < 0 || _flashPoint.x > frameWidth || _flashPoint.y < 0 || _flashPoint.y > frameHeight)
        return false;
    BitmapDataPtr buffer = updateFramePixels();
    if (!buffer) return false;
    // `mask` is the lowest opacity, from 0 to 255, that counts as a hit.
    return framePixelsOpacity(runtime::toInt32(_flashPoint.x), runtime::toInt32(_flashPoint.y)) >= mask;
}

double TovSprite::framePixelsOpacity(int px, int py) const {
    if (!framePixels) return 0;
    const double opacity = (framePixels->getPixel32(px, py) >> 24) & 0xFF;
    const double alphaScale = framePixelsAlphaScale();
    // A pixel painted at alpha 0.5 holds 128; with alpha now 1 the factor is 2, and the result of
    // 256 is limited to 255.
    return alphaScale == 1 ? opacity : std::min(255.0, opacity * alphaScale);
}

double TovSprite::framePixelsAlphaScale() const {
    // The buffer's pixels carry the alpha they were painted with. A buffer that is on screen as its
    // own graphic is not repainted when the alpha changes, so its pixels are rescaled to the alpha in
    // force: the alpha counts once, whenever it was set. A buffer painted fully transparent has
    // nothing left to rescale.
    if (_framePixelsAlpha == alpha) return 1;
    if (_framePixelsAlpha <= 0) return 0;
    return alpha / _framePixelsAlpha;
}

void TovSprite::update(double elapsed) {
    // The object's own update runs first, so the animation works with the state it leaves behind.
    TovObject::update(elapsed);
    updateAnimation(elapsed);
}

void TovSprite::updateAnimation(double elapsed) {
    if (animation) animation->update(elapsed);
}

}  // namespace tovrina
