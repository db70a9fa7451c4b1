/*
 * Keeps a view on the world: where it sits in the window, which part it shows, and what is drawn
 * into it. Each update moves scroll after the followed object, clamps it to the bounds, advances
 * flash, fade and shake, then puts flashSprite at its resting place. Image draws go to the blit
 * functions or, like triangles, are gathered into batches, which render() plays in order and
 * clearDrawStack() returns to pools shared by all cameras. Size, scale and window changes go
 * through a few geometry helpers that rely on initialZoom and _flashOffset being current.
 */
#include "tovrina/TovCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/TovSprite.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/tile/TovDrawTilesItem.h"
#include "tovrina/graphics/tile/TovDrawTrianglesItem.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/system/scaleModes/BaseScaleMode.h"
#include "tovrina/util/TovColorTransformUtil.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina {

using graphics::tile::TovDrawBaseItem;
using graphics::tile::TovDrawItemType;
using graphics::tile::TovDrawTilesItem;
using graphics::tile::TovDrawTrianglesItem;
using math::TovPoint;
using math::TovRect;
using util::TovColorTransformUtil;
using util::TovDestroyUtil;

std::shared_ptr<TovCameraList> TovCamera::defaultCameras = std::make_shared<TovCameraList>();
double TovCamera::defaultZoom = 1.0;
// Heads of the two lists of spare batch items, linked through nextTyped. They are static, so an
// item given back by one camera can be taken by another.
std::shared_ptr<TovDrawTilesItem> TovCamera::_storageTilesHead;
std::shared_ptr<TovDrawBaseItem> TovCamera::_storageTrianglesHead;

namespace {

// Window pixels per logical pixel, read afresh at every use.
double windowScaleX() { return TovG::scaleMode && TovG::scaleMode->scale ? TovG::scaleMode->scale->get_x() : 1; }
double windowScaleY() { return TovG::scaleMode && TovG::scaleMode->scale ? TovG::scaleMode->scale->get_y() : 1; }

}  // namespace

// ---- model, display tree, zoom and resizing ----------------------------------------------------

TovCamera::TovCamera(int X, int Y, int Width, int Height, double Zoom)
    : targetOffset(TovPoint::get()),
      scroll(TovPoint::get()),
      flashSprite(std::make_shared<platform::display::Sprite>()),
      followLead(TovPoint::get()),
      _flashOffset(TovPoint::get()),
      _scrollTarget(TovPoint::get()),
      _fxShakeOffset(TovPoint::get()),
      _point(TovPoint::get()),
      _scrollRect(std::make_shared<platform::display::Sprite>()),
      _bounds(TovRect::get()) {
    // At this value updateFollow() copies the ease target outright instead of easing. It comes to
    // 1 at 60 updates a second, 2 at 30 and 0.5 at 120.
    followLerp = TovG::updateFramerate > 0 ? 60.0 / TovG::updateFramerate : 1;
    set_x(X);
    set_y(Y);
    set_width(Width >= 1 ? Width : TovG::width);
    set_height(Height >= 1 ? Height : TovG::height);
    _flashRect.setTo(0, 0, width, height);
    flashSprite->addChild(_scrollRect);
    // An empty rectangle has to be set first: updateScrollRect() only resizes one that is already
    // there and returns early otherwise.
    _scrollRect->set_scrollRect(platform::geom::Rectangle());
    pixelPerfectRender = TovG::renderBlit;
    if (TovG::renderBlit) {
        makeBlitPicture();
    } else {
        canvas = std::make_shared<platform::display::Sprite>();
        _scrollRect->addChild(canvas);
        _transform = platform::geom::Matrix();
    }
    // This needs the picture to exist, so it follows the branch above; without a picture
    // set_color() would only store the value.
    set_color(static_cast<int32_t>(0xFFFFFFFFu));
    double z = Zoom != 0 ? Zoom : defaultZoom;
    zoom = z;
    setScale(z, z);
    initialZoom = z;
    // The setters and setScale() above ran before initialZoom had its final value, so everything
    // derived from it is worked out again. _flashOffset is updated before the flash sprite is
    // placed, because the placing reads it.
    updateScrollRect();
    updateFlashOffset();
    updateFlashSpritePosition();
    updateInternalSpritePositions();
    bgColor = TovG::cameras ? TovG::cameras->get_bgColor() : static_cast<int32_t>(0xFF000000u);
}

TovCamera::~TovCamera() = default;

// The display object that carries alpha and colour: the blit bitmap or the canvas, depending on
// the render mode. It can be null, for instance on the canvas path after destroy(), so callers
// test it.
platform::display::DisplayObject* TovCamera::picture() const {
    return TovG::renderBlit ? static_cast<platform::display::DisplayObject*>(_flashBitmap.get()) : canvas.get();
}

// The order matters. Following comes before clamping so that the bounds have the last word on
// scroll, and the sprite is placed last, which removes the shake offset that drawFX() added for
// the previous picture.
void TovCamera::update(double elapsed) {
    if (target) updateFollow();
    updateScroll();
    updateFlash(elapsed);
    updateFade(elapsed);
    updateShake(elapsed);
    // With filters disabled an empty optional is passed, while _filters keeps its list for when
    // they are enabled again.
    if (flashSprite)
        flashSprite->set_filters(filtersEnabled ? _filters : std::optional<platform::display::FilterList>());
    updateFlashSpritePosition();
}

double TovCamera::set_x(double value) {
    x = value;
    updateFlashSpritePosition();
    return value;
}

double TovCamera::set_y(double value) {
    y = value;
    updateFlashSpritePosition();
    return value;
}

void TovCamera::setPosition(double X, double Y) {
    set_x(X);
    set_y(Y);
}

// A value of zero or less changes nothing, yet it is still returned. A valid one must refresh the
// centre offset, the clip and the inner picture, as all three are derived from the size.
int TovCamera::set_width(int value) {
    if (value > 0) {
        width = value;
        updateFlashOffset();
        updateScrollRect();
        updateInternalSpritePositions();
    }
    return value;
}

int TovCamera::set_height(int value) {
    if (value > 0) {
        height = value;
        updateFlashOffset();
        updateScrollRect();
        updateInternalSpritePositions();
    }
    return value;
}

void TovCamera::setSize(int Width, int Height) {
    set_width(Width);
    set_height(Height);
}

// Zero stands for defaultZoom. Only the current scale changes; initialZoom keeps its value, so the
// camera takes up the same area of the window and shows more or less of the world within it.
double TovCamera::set_zoom(double value) {
    zoom = value == 0 ? defaultZoom : value;
    setScale(zoom, zoom);
    return zoom;
}

void TovCamera::setScale(double X, double Y) {
    scaleX = X;
    scaleY = Y;
    totalScaleX = scaleX * windowScaleX();
    totalScaleY = scaleY * windowScaleY();
    if (TovG::renderBlit) {
        scaleBlitPicture();
    } else if (_transform) {
        _transform->identity();
        _transform->scale(totalScaleX, totalScaleY);
    }
    updateFlashSpritePosition();
    updateScrollRect();
    updateInternalSpritePositions();
}

// The offset has to be refreshed first, since setScale() places the flash sprite with it. Passing
// the present scale back in recomputes the totals for the new window scale.
void TovCamera::onResize() {
    updateFlashOffset();
    setScale(scaleX, scaleY);
}

// Half the camera's size in window pixels: 640 wide at window scale 2 and initialZoom 1 gives 640.
// It puts the origin of flashSprite at the centre of the view, so that set_angle() turns the
// picture about its middle.
void TovCamera::updateFlashOffset() {
    if (!_flashOffset) return;
    _flashOffset->set_x(width * 0.5 * windowScaleX() * initialZoom);
    _flashOffset->set_y(height * 0.5 * windowScaleY() * initialZoom);
}

void TovCamera::updateFlashSpritePosition() {
    if (!flashSprite || !_flashOffset) return;
    flashSprite->set_x(x * windowScaleX() + _flashOffset->get_x());
    flashSprite->set_y(y * windowScaleY() + _flashOffset->get_y());
}

// Sizes the clip to the camera's area in window pixels and shifts it back by half. That cancels
// the centre offset of flashSprite, so the top left corner lands on the camera's x and y.
void TovCamera::updateScrollRect() {
    if (!_scrollRect) return;
    auto rect = _scrollRect->get_scrollRect();
    if (!rect) return;
    rect->x = 0;
    rect->y = 0;
    rect->width = width * initialZoom * windowScaleX();
    rect->height = height * initialZoom * windowScaleY();
    // The changed rectangle is handed back through the setter, and the position below is taken
    // from the same numbers.
    _scrollRect->set_scrollRect(rect);
    _scrollRect->set_x(-0.5 * rect->width);
    _scrollRect->set_y(-0.5 * rect->height);
}

// Shifts the picture so that zooming keeps the centre of the view in place. For a width of 640,
// initialZoom 1, scale 2 and window scale 1, px is -320: the middle, logical 320, is drawn at 640
// - 320 = 320, still half of the clip.
void TovCamera::updateInternalSpritePositions() {
    double px = -0.5 * width * (scaleX - initialZoom) * windowScaleX();
    double py = -0.5 * height * (scaleY - initialZoom) * windowScaleY();
    if (TovG::renderBlit) {
        placeBlitPicture(px, py);
    } else if (canvas) {
        canvas->set_x(px);
        canvas->set_y(py);
        canvas->set_scaleX(totalScaleX);
        canvas->set_scaleY(totalScaleY);
    }
}

double TovCamera::set_alpha(double value) {
    alpha = math::TovMath::bound(value, 0, 1);
    if (auto* p = picture()) p->set_alpha(value);
    return value;
}

double TovCamera::set_angle(double value) {
    angle = value;
    if (flashSprite) flashSprite->set_rotation(value);
    return value;
}

// Tints the picture by turning each colour byte into a multiplier from 0 to 1, so 0xFF8000 gives
// 1, about 0.5 and 0. The top byte is not used for the tint.
util::TovColor TovCamera::set_color(util::TovColor value) {
    color = value;
    auto* target = picture();
    if (!target) return value;
    auto transform = target->get_transform();
    auto ct = transform.get_colorTransform();
    uint32_t c = static_cast<uint32_t>(value.value);
    ct.redMultiplier = ((c >> 16) & 0xFF) / 255.0;
    ct.greenMultiplier = ((c >> 8) & 0xFF) / 255.0;
    ct.blueMultiplier = (c & 0xFF) / 255.0;
    transform.set_colorTransform(ct);
    return value;
}

bool TovCamera::set_antialiasing(bool value) {
    antialiasing = value;
    if (TovG::renderBlit && _flashBitmap) _flashBitmap->set_smoothing(value);
    return value;
}

bool TovCamera::set_visible(bool value) {
    if (flashSprite) flashSprite->set_visible(value);
    return TovBasic::set_visible(value);
}

void TovCamera::setFilters(std::optional<platform::display::FilterList> filters) { _filters = std::move(filters); }

// Children are detached while both parent and child pointers are still held, and only then are the
// pointers dropped. Several methods test for the resulting nulls, among them updateScroll(),
// shake() and drawTriangles().
void TovCamera::destroy() {
    TovDestroyUtil::removeChild(flashSprite, _scrollRect);
    if (TovG::renderBlit) {
        destroyBlitPicture();
    } else {
        TovDestroyUtil::removeChild(_scrollRect, canvas);
        if (canvas)
            for (int i = canvas->get_numChildren(); i > 0; --i) canvas->removeChildAt(0);
        canvas = nullptr;
        // Batches still waiting go back to the shared pools, where other cameras can use them.
        if (_headOfDrawStack) clearDrawStack();
        _transform.reset();
        _helperMatrix.identity();
    }
    _bounds = nullptr;
    scroll = TovDestroyUtil::put(scroll);
    targetOffset = TovDestroyUtil::put(targetOffset);
    deadzone = TovDestroyUtil::put(deadzone);
    target = nullptr;
    flashSprite = nullptr;
    _scrollRect = nullptr;
    _fxFlashComplete = nullptr;
    _fxFadeComplete = nullptr;
    _fxShakeComplete = nullptr;
    _fxShakeOffset = nullptr;
    TovBasic::destroy();
}

// ---- following and scrolling --------------------------------------------------------------------

void TovCamera::follow(std::shared_ptr<TovObject> followTarget, std::optional<TovCameraFollowStyle> followStyle,
                       std::optional<double> lerp) {
    TovCameraFollowStyle chosen = followStyle.value_or(TovCameraFollowStyle::LOCKON);
    style = chosen;
    target = std::move(followTarget);
    set_followLerp(lerp ? *lerp : (TovG::updateFramerate > 0 ? 60.0 / TovG::updateFramerate : 1));
    // Clearing this stops the first lead step from measuring the distance between the old target
    // and the new one; updateFollow() starts it again at the new target's position.
    _lastTargetPosition = nullptr;
    deadzone = TovDestroyUtil::put(deadzone);
    double W = width, H = height;
    switch (chosen) {
        case TovCameraFollowStyle::LOCKON: {
            // The dead zone has the target's own size, so the scroll follows every move. In a 640
            // x 480 view a 32 x 32 target gets x 304 and y 224 - 8 = 216, which holds it slightly
            // above the middle.
            double w = target ? target->get_width() : 0, h = target ? target->get_height() : 0;
            deadzone = TovRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
            break;
        }
        case TovCameraFollowStyle::PLATFORMER: {
            // A 640 x 480 view gets a zone 80 wide and 160 high at x 280 and y 160 - 40 = 120.
            double w = W / 8, h = H / 3;
            deadzone = TovRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
            break;
        }
        case TovCameraFollowStyle::TOPDOWN: {
            // The zone is a square taken from the longer side: 640 x 480 gives 160 x 160 at (240,
            // 160). The tight style below halves that side.
            double m = std::max(W, H) / 4;
            deadzone = TovRect::get((W - m) / 2, (H - m) / 2, m, m);
            break;
        }
        case TovCameraFollowStyle::TOPDOWN_TIGHT: {
            double m = std::max(W, H) / 8;
            deadzone = TovRect::get((W - m) / 2, (H - m) / 2, m, m);
            break;
        }
        case TovCameraFollowStyle::SCREEN_BY_SCREEN: deadzone = TovRect::get(0, 0, W, H); break;
        // The zone stays null, which makes updateFollow() centre on the midpoint of the target.
        case TovCameraFollowStyle::NO_DEAD_ZONE: break;
    }
}

// The upper limit depends on the update rate, so the same request can be stored differently: 1
// stays 1 at 60 updates a second but becomes 0.5 at 120.
double TovCamera::set_followLerp(double value) {
    double limit = TovG::updateFramerate > 0 ? 60.0 / TovG::updateFramerate : 1;
    followLerp = math::TovMath::bound(value, 0, limit);
    return followLerp;
}

// Works on _scrollTarget, the place the view wants to reach, and then moves scroll all or part of
// the way there. Without a dead zone it sets scroll directly, with neither easing nor lead.
void TovCamera::updateFollow() {
    if (!target) return;
    if (!deadzone) {
        target->getMidpoint(_point);
        _point->addPoint(*targetOffset);
        focusOn(*_point);
        return;
    }
    double tx = target->x + targetOffset->get_x();
    double ty = target->y + targetOffset->get_y();
    if (style == TovCameraFollowStyle::SCREEN_BY_SCREEN) {
        // Moves one whole screen at a time. With a width of 640 and scroll at 0, a target at x 650
        // adds 640 to the ease target.
        if (tx >= scroll->get_x() + width) _scrollTarget->set_x(_scrollTarget->get_x() + width);
        else if (tx < scroll->get_x()) _scrollTarget->set_x(_scrollTarget->get_x() - width);
        if (ty >= scroll->get_y() + height) _scrollTarget->set_y(_scrollTarget->get_y() + height);
        else if (ty < scroll->get_y()) _scrollTarget->set_y(_scrollTarget->get_y() - height);
    } else {
        // The two tests keep the ease target within a range that holds the object inside the zone.
        // With a zone at x 280, 80 wide, and an object at x 400, 20 wide, the range is 60 to 120;
        // values already between them stay as they are. If the object is wider than the zone, the
        // second test wins.
        double edge = tx - deadzone->x;
        if (_scrollTarget->get_x() > edge) _scrollTarget->set_x(edge);
        edge = tx + target->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->get_x() < edge) _scrollTarget->set_x(edge);
        edge = ty - deadzone->y;
        if (_scrollTarget->get_y() > edge) _scrollTarget->set_y(edge);
        edge = ty + target->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->get_y() < edge) _scrollTarget->set_y(edge);
    }
    // Adds the distance moved since the last step, times followLead, so the view runs ahead of the
    // object. On the first step the stored position equals the present one and adds nothing. This
    // applies to sprites only.
    if (dynamic_cast<TovSprite*>(target.get())) {
        if (!_lastTargetPosition) _lastTargetPosition = TovPoint::get(target->x, target->y);
        _scrollTarget->set_x(_scrollTarget->get_x() + (target->x - _lastTargetPosition->get_x()) * followLead->get_x());
        _scrollTarget->set_y(_scrollTarget->get_y() + (target->y - _lastTargetPosition->get_y()) * followLead->get_y());
        _lastTargetPosition->set(target->x, target->y);
    }
    double U = TovG::updateFramerate;
    // Each step closes followLerp * U / 60 of the gap: at 60 updates a second and 0.1, a gap of 50
    // shrinks by 5. At the limit that share reaches 1, so the position is copied exactly.
    if (followLerp >= 60 / U) {
        scroll->copyFrom(*_scrollTarget);
    } else {
        scroll->set_x(scroll->get_x() + (_scrollTarget->get_x() - scroll->get_x()) * followLerp * U / 60);
        scroll->set_y(scroll->get_y() + (_scrollTarget->get_y() - scroll->get_y()) * followLerp * U / 60);
    }
}

namespace {
// One axis of the scroll bounds: the lower bound first, then the upper one (which wins when the
// bounds are narrower than the view).
double clampScroll(double v, const std::optional<double>& min, const std::optional<double>& max, int size) {
    if (min && *min > v) v = *min;
    // The size is subtracted because scroll is the top left corner: an upper bound of 1000 with a
    // view of 640 stops it at 360. A missing bound leaves its side open.
    if (max && v > *max - size) v = *max - size;
    return v;
}
}  // namespace

void TovCamera::updateScroll() {
    if (!scroll) return;
    scroll->set_x(clampScroll(scroll->get_x(), minScrollX, maxScrollX, width));
    scroll->set_y(clampScroll(scroll->get_y(), minScrollY, maxScrollY, height));
}

// Runs one follow step and then skips the easing by copying the ease target. The scroll bounds are
// not applied here but at the next updateScroll().
void TovCamera::snapToTarget() {
    updateFollow();
    // Without a dead zone the view was centred on the target just now; the ease target plays no part.
    if (!deadzone) return;
    scroll->copyFrom(*_scrollTarget);
    _scrollTarget->putWeak();
}

void TovCamera::focusOn(TovPoint& point) {
    // Scroll is the top left corner, so half the view is taken off: the point (500, 300) in a 640
    // x 480 view gives (180, 60).
    scroll->set(point.get_x() - width * 0.5, point.get_y() - height * 0.5);
    point.putWeak();
}

// An empty optional leaves that side unbounded. The present scroll is clamped at once, without
// waiting for the next update.
void TovCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                                std::optional<double> maxY) {
    minScrollX = minX;
    maxScrollX = maxX;
    minScrollY = minY;
    maxScrollY = maxY;
    updateScroll();
}

void TovCamera::setScrollBoundsRect(double X, double Y, double Width, double Height, bool updateWorld) {
    if (updateWorld && TovG::worldBounds) TovG::worldBounds->set(X, Y, Width, Height);
    setScrollBounds(X, X + Width, Y, Y + Height);
}

TovCamera* TovCamera::copyFrom(TovCamera& camera) {
    setScrollBounds(camera.minScrollX, camera.maxScrollX, camera.minScrollY, camera.maxScrollY);
    target = camera.target;
    // The dead zone is copied only along with a target; if the other camera follows nothing, this
    // one keeps the zone it has. The values are copied into a rectangle of its own, so the two
    // cameras do not share one.
    if (target) {
        if (!camera.deadzone) {
            deadzone = TovDestroyUtil::put(deadzone);
        } else {
            if (!deadzone) deadzone = TovRect::get();
            deadzone->set(camera.deadzone->x, camera.deadzone->y, camera.deadzone->width, camera.deadzone->height);
            camera.deadzone->putWeak();
        }
    }
    return this;
}

// ---- draw stack and rendering -------------------------------------------------------------------

TovDrawTilesItem* TovCamera::startQuadBatch(graphics::TovGraphic* graphic, bool colored, bool hasColorOffsets,
                                            Blend blend, bool smooth, const std::shared_ptr<void>& shader) {
    int blending = TovDrawBaseItem::blendToInt(blend);
    // A quad may join a batch only if that batch is the last item in the draw order and all its
    // settings match. Joining an earlier one would draw the quad beneath things that were drawn
    // after it. When the last item holds tiles, _headTiles is that same item.
    if (_currentDrawItem && _currentDrawItem->type == TovDrawItemType::TILES && _headTiles &&
        _headTiles->graphics.get() == graphic && _headTiles->colored == colored &&
        _headTiles->hasColorOffsets == hasColorOffsets && _headTiles->blending == blending &&
        _headTiles->antialiasing == smooth && _headTiles->shader == shader)
        return _headTiles.get();

    std::shared_ptr<TovDrawTilesItem> item;
    if (_storageTilesHead) {
        item = _storageTilesHead;
        // The rest of the spare list is saved before the item is reset and relinked, so that the
        // pool does not lose it.
        auto rest = std::static_pointer_cast<TovDrawTilesItem>(item->nextTyped);
        item->reset();
        _storageTilesHead = std::move(rest);
    } else {
        item = std::make_shared<TovDrawTilesItem>();
    }
    // Turns the raw pointer into an owning one. This works only for a graphic held by a
    // shared_ptr; otherwise the result is null.
    item->graphics = graphic ? graphic->weak_from_this().lock() : nullptr;
    item->antialiasing = smooth;
    item->colored = colored;
    item->hasColorOffsets = hasColorOffsets;
    item->blending = blending;
    item->shader = shader;
    item->nextTyped = _headTiles;
    _headTiles = item;
    appendToDrawStack(item);
    return item.get();
}

// An item sits in two lists: next gives the drawing order across both kinds, while nextTyped links
// items of one kind, newest first, so that they can be returned to the right pool.
void TovCamera::appendToDrawStack(const std::shared_ptr<TovDrawBaseItem>& item) {
    if (!_headOfDrawStack) _headOfDrawStack = item;
    if (_currentDrawItem) _currentDrawItem->next = item;
    _currentDrawItem = item;
}

TovDrawTrianglesItem* TovCamera::startTrianglesBatch(graphics::TovGraphic* graphic, bool smoothing, bool isColored,
                                                     Blend blend) {
    // The same rule as for quads: only the last item in the draw order can be extended, and only
    // with equal settings.
    if (_currentDrawItem && _currentDrawItem->type == TovDrawItemType::TRIANGLES && _headTriangles &&
        _headTriangles->graphics.get() == graphic && _headTriangles->antialiasing == smoothing &&
        _headTriangles->colored == isColored && _headTriangles->blending == TovDrawBaseItem::blendToInt(blend))
        return static_cast<TovDrawTrianglesItem*>(_headTriangles.get());
    return getNewDrawTrianglesItem(graphic, smoothing, isColored, blend);
}

TovDrawTrianglesItem* TovCamera::getNewDrawTrianglesItem(graphics::TovGraphic* graphic, bool smoothing, bool isColored,
                                                         Blend blend) {
    std::shared_ptr<TovDrawTrianglesItem> item;
    if (_storageTrianglesHead) {
        item = std::static_pointer_cast<TovDrawTrianglesItem>(_storageTrianglesHead);
        auto rest = item->nextTyped;
        item->reset();
        _storageTrianglesHead = std::move(rest);
    } else {
        item = std::make_shared<TovDrawTrianglesItem>();
    }
    item->graphics = graphic ? graphic->weak_from_this().lock() : nullptr;
    item->antialiasing = smoothing;
    item->colored = isColored;
    item->blending = TovDrawBaseItem::blendToInt(blend);
    item->nextTyped = _headTriangles;
    _headTriangles = item;
    appendToDrawStack(item);
    return item.get();
}

void TovCamera::clearDrawStack() {
    std::shared_ptr<TovDrawBaseItem> item = _headTiles;
    while (item) {
        // The successor is read first, because nextTyped is about to be pointed at the spare list.
        auto next = item->nextTyped;
        item->reset();
        item->nextTyped = _storageTilesHead;
        _storageTilesHead = std::static_pointer_cast<TovDrawTilesItem>(item);
        item = std::move(next);
    }
    item = _headTriangles;
    while (item) {
        auto next = item->nextTyped;
        item->reset();
        item->nextTyped = _storageTrianglesHead;
        _storageTrianglesHead = item;
        item = std::move(next);
    }
    // The items now belong to the pools, so all four pointers have to go; a leftover one would let
    // the next draw join an item that is already spare.
    _currentDrawItem = nullptr;
    _headOfDrawStack = nullptr;
    _headTiles = nullptr;
    _headTriangles = nullptr;
}

// Follows next from the first item, so tiles and triangles come out in the order they were
// started.
void TovCamera::render() {
    for (TovDrawBaseItem* item = _headOfDrawStack.get(); item; item = item->next.get()) item->render(*this);
}

void TovCamera::drawPixels(const FramePtr& frame, const BitmapDataPtr& pixels, const platform::geom::Matrix& matrix,
                           const platform::geom::ColorTransform* transform, Blend blend, bool smoothing,
                           const std::shared_ptr<void>& shader) {
    // The blit path needs only the pixels, so it is taken before the test for a frame; the batch
    // path draws nothing without one.
    if (TovG::renderBlit) return blitDrawPixels(pixels, matrix, blend, smoothing);
    if (!frame) return;
    bool colored = transform && TovColorTransformUtil::hasRGBMultipliers(*transform);
    bool hasColorOffsets = transform && TovColorTransformUtil::hasRGBAOffsets(*transform);
    startQuadBatch(frame->parent, colored, hasColorOffsets, blend, smoothing, shader)
        ->addQuad(*frame, matrix, transform);
}

void TovCamera::copyPixels(const FramePtr& frame, const BitmapDataPtr& pixels, const platform::geom::Rectangle* area,
                           const platform::geom::Point& point, const platform::geom::ColorTransform* transform,
                           Blend blend, bool smoothing, const std::shared_ptr<void>& shader) {
    if (TovG::renderBlit) return blitCopyPixels(frame, pixels, area, point);
    if (!frame) return;
    _helperMatrix.identity();
    // A copy is a quad with a pure shift: the point (10, 20) and a frame offset of (3, 0) give a
    // translation of (13, 20).
    _helperMatrix.translate(point.x + frame->offset->get_x(), point.y + frame->offset->get_y());
    bool colored = transform && TovColorTransformUtil::hasRGBMultipliers(*transform);
    bool hasColorOffsets = transform && TovColorTransformUtil::hasRGBAOffsets(*transform);
    startQuadBatch(frame->parent, colored, hasColorOffsets, blend, smoothing, shader)
        ->addQuad(*frame, _helperMatrix, transform);
}

void TovCamera::drawTriangles(graphics::TovGraphic* graphic, const std::vector<double>& vertices,
                              const std::vector<int>& indices, const std::vector<double>& uvtData,
                              const std::vector<int>* colors, TovPoint* position, Blend blend, bool repeat,
                              bool smoothing) {
    if (!TovG::renderTile || !_bounds) {  // no blit-path triangles; a destroyed camera draws nothing
        // The position is still released on this early way out, since addTriangles() will not
        // receive it.
        if (position) position->putWeak();
        return;
    }
    // Set afresh for each call, as the camera's size may have changed since the last one.
    _bounds->set(0, 0, width, height);
    bool colored = colors && !colors->empty();
    startTrianglesBatch(graphic, smoothing, colored, blend)
        ->addTriangles(vertices, indices, uvtData, colors, position, _bounds.get());
}

void TovCamera::fill(util::TovColor color, bool blendAlpha, double opacity, platform::display::Graphics* graphics) {
    if (TovG::renderBlit) return blitFill(color, blendAlpha);
    if (opacity == 0) return;
    if (!graphics) graphics = canvas ? &canvas->graphics : nullptr;
    if (!graphics) return;
    // The top byte of the colour is dropped, and opacity alone sets the strength; blendAlpha
    // matters only on the blit path.
    graphics->beginFill(static_cast<uint32_t>(color.value) & 0xFFFFFF, opacity);
    // One extra unit on each side: a width of 640 is covered from -1 to 641.
    graphics->drawRect(-1, -1, width + 2, height + 2);
    graphics->endFill();
}

// ---- flash, fade and shake ----------------------------------------------------------------------

void TovCamera::flash(util::TovColor flashColor, double duration, Callback onComplete, bool force) {
    if (!force && _fxFlashAlpha > 0) return;
    _fxFlashColor = flashColor;
    // A tiny duration replaces zero or less, so that updateFlash() never divides by zero and the
    // flash ends within an ordinary step.
    _fxFlashDuration = duration <= 0 ? 0.000001 : duration;
    _fxFlashComplete = std::move(onComplete);
    _fxFlashAlpha = 1;
}

void TovCamera::fade(util::TovColor fadeColor, double duration, bool fadeIn, Callback onComplete, bool force) {
    if (!force && !_fxFadeCompleted) return;
    _fxFadeColor = fadeColor;
    _fxFadeDuration = duration <= 0 ? 0.000001 : duration;
    _fxFadeIn = fadeIn;
    _fxFadeComplete = std::move(onComplete);
    // Starting just inside the ends keeps the overlay above 0, so drawFX() shows it from the first
    // picture. Fading in lowers the strength and uncovers the view; fading out raises it.
    _fxFadeAlpha = fadeIn ? 0.999999 : 0.000001;
    _fxFadeCompleted = false;
}

// The random offsets begin with the next updateShake(). With a duration of zero or less that step
// returns at once, so nothing shakes and the callback does not run.
void TovCamera::shake(double intensity, double duration, Callback onComplete, bool force,
                      std::optional<util::TovAxes> axes) {
    if (!_fxShakeOffset) return;
    if (!force && (_fxShakeOffset->get_x() != 0 || _fxShakeOffset->get_y() != 0)) return;
    _fxShakeIntensity = intensity;
    _fxShakeDuration = duration;
    _fxShakeComplete = std::move(onComplete);
    _fxShakeAxes = axes.value_or(util::TovAxes::XY);
    _fxShakeOffset->set(0, 0);
}

// None of the three callbacks runs: each update function returns early on the values set here.
void TovCamera::stopFX() {
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    // A stopped fade stays stopped (it would otherwise go on from 0 at the next step), and a stopped
    // shake leaves the view at rest.
    _fxFadeCompleted = true;
    _fxShakeDuration = 0;
    if (_fxShakeOffset) _fxShakeOffset->set(0, 0);
    updateFlashSpritePosition();
}

void TovCamera::updateFlash(double elapsed) {
    if (_fxFlashAlpha <= 0) return;
    // The strength falls by the share of the duration that has passed: 0.1 seconds of a 0.5 second
    // flash take off 0.2.
    _fxFlashAlpha -= elapsed / _fxFlashDuration;
    if (_fxFlashAlpha <= 0 && _fxFlashComplete) {
        // Calling a copy keeps the function alive if it replaces the stored one while it runs.
        Callback done = _fxFlashComplete;  // it may start another flash
        done();
    }
}

void TovCamera::updateFade(double elapsed) {
    if (_fxFadeCompleted) return;
    double d = elapsed / _fxFadeDuration;
    if (_fxFadeIn) {
        _fxFadeAlpha -= d;
        if (_fxFadeAlpha <= 0) {
            _fxFadeAlpha = 0;
            completeFade();
        }
    } else {
        _fxFadeAlpha += d;
        if (_fxFadeAlpha >= 1) {
            // The strength stays at 1 after fading out, so drawFX() goes on covering the view
            // until a new fade or stopFX() changes it.
            _fxFadeAlpha = 1;
            completeFade();
        }
    }
}

void TovCamera::completeFade() {
    // Set before the callback, so that the callback can start another fade without force.
    _fxFadeCompleted = true;
    if (_fxFadeComplete) {
        Callback done = _fxFadeComplete;  // it may start another fade or switch the state
        done();
    }
}

void TovCamera::updateShake(double elapsed) {
    if (_fxShakeDuration <= 0 || !_fxShakeOffset) return;
    _fxShakeDuration -= elapsed;
    if (_fxShakeDuration <= 0) {
        // The offset is cleared before the callback, which can then start a new shake without
        // force.
        _fxShakeOffset->set(0, 0);
        if (_fxShakeComplete) {
            Callback done = _fxShakeComplete;
            done();
        }
        return;
    }
    double i = _fxShakeIntensity;
    // Intensity is a share of the view's size: 0.05 of a width of 640 gives a shift between -32
    // and 32, times the zoom. Each axis is skipped when the shake is limited to the other one.
    if (_fxShakeAxes != util::TovAxes::Y) _fxShakeOffset->set_x(TovG::random->float_(-i * width, i * width) * zoom);
    if (_fxShakeAxes != util::TovAxes::X) _fxShakeOffset->set_y(TovG::random->float_(-i * height, i * height) * zoom);
}

void TovCamera::drawFX() {
    auto overlay = [this](util::TovColor c, double strength) {
        uint32_t argb = static_cast<uint32_t>(c.value);
        double a = (argb >> 24) & 0xFF;
        // A colour without an alpha byte counts as opaque, so 0xFF0000 is drawn like 0xFFFF0000.
        if (a == 0) a = 255;
        if (TovG::renderBlit) {
            blitOverlay(argb, a * strength);
        } else if (canvas) {
            // The canvas takes an opacity from 0 to 1, the blit path one from 0 to 255. An alpha
            // of 128 at strength 0.5 gives 64, or about 0.25 here.
            fill(static_cast<int32_t>(argb & 0xFFFFFF), true, a * strength / 255, &canvas->graphics);
        }
    };
    // The flash is drawn first, so a fade running at the same time covers it.
    if (_fxFlashAlpha > 0) overlay(_fxFlashColor, _fxFlashAlpha);
    if (_fxFadeAlpha > 0) overlay(_fxFadeColor, _fxFadeAlpha);
    if (_fxShakeOffset && flashSprite && (_fxShakeOffset->get_x() != 0 || _fxShakeOffset->get_y() != 0)) {
        // On top of the resting place, so that a pass drawn without a step in between does not add
        // the offset twice.
        updateFlashSpritePosition();
        // The offset is in logical pixels and is scaled to window pixels, as the camera's own
        // position is.
        flashSprite->set_x(flashSprite->get_x() + _fxShakeOffset->get_x() * windowScaleX());
        flashSprite->set_y(flashSprite->get_y() + _fxShakeOffset->get_y() * windowScaleY());
    }
}

}  // namespace tovrina
