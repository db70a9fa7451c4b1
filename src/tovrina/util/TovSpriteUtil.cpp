/*
 * Draws vector shapes into a sprite's pixels and adds helpers for masks, placement, fades and
 * flicker. Each shape passes through one shared canvas: beginDraw clears and styles it, a trace
 * callback adds the geometry, and endDraw closes the fill and draws the canvas onto the sprite's
 * bitmap. As the canvas is shared, one shape must be finished before the next is begun. The
 * placement helpers move objects at once through their setters, while fades and flicker are handed
 * to TovTween and TovFlicker.
 */
#include "tovrina/util/TovSpriteUtil.h"

#include <algorithm>
#include <cstdint>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/TovSprite.h"
#include "tovrina/effects/TovFlicker.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TweenOptions.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::util {

namespace {
// A colour as the platform takes it: the low 24 bits and the alpha byte as a fraction.
uint32_t rgbOf(TovColor color) { return static_cast<uint32_t>(color.value) & 0xFFFFFF; }
// For 0x80FF0000 the colour part is 0xFF0000 and the alpha is 128 / 255, about 0.502.
double alphaOf(TovColor color) { return ((static_cast<uint32_t>(color.value) >> 24) & 0xFF) / 255.0; }
}  // namespace

// The scratch sprite is built on first use and lives until the program ends; callers get a
// reference and must not keep drawings on it, since the next beginDraw wipes them.
platform::display::Sprite& TovSpriteUtil::flashGfxSprite() {
    static platform::display::Sprite sprite;
    return sprite;
}

platform::display::Graphics& TovSpriteUtil::flashGfx() { return flashGfxSprite().graphics; }

// ---- drawing ------------------------------------------------------------------------------------

TovSprite& TovSpriteUtil::fill(TovSprite& sprite, TovColor fillColor) {
    auto pixels = sprite.get_pixels();
    if (!pixels) return sprite;
    // The whole 32-bit value is passed, alpha byte included, unlike beginDraw, which splits colour
    // and alpha.
    pixels->fillRect(pixels->get_rect(), static_cast<uint32_t>(fillColor.value));
    // A sprite showing its graphic's bitmap itself already shows the change.
    if (pixels != sprite.framePixels) sprite.dirty = true;
    return sprite;
}

namespace {
// One shape: the canvas cleared and styled, the shape traced, the canvas drawn into the sprite.
template <class Trace>
TovSprite& shape(TovSprite& sprite, TovColor fillColor, LineStyle* lineStyle, DrawStyle* drawStyle, Trace trace) {
    // The trace has to run between these two calls: earlier, its geometry would be cleared; later,
    // it would miss the copy into the sprite.
    TovSpriteUtil::beginDraw(fillColor, lineStyle);
    trace(TovSpriteUtil::flashGfx());
    return TovSpriteUtil::endDraw(sprite, drawStyle);
}
}  // namespace

TovSprite& TovSpriteUtil::drawLine(TovSprite& sprite, double startX, double startY, double endX, double endY,
                                   LineStyle* lineStyle, DrawStyle* drawStyle) {
    // The local style stands in for a null one and outlives its use, as shape finishes before this
    // method returns. The fill colour of 0 makes beginDraw skip the fill.
    LineStyle fallback;
    return shape(sprite, 0, &getDefaultLineStyle(lineStyle ? *lineStyle : fallback), drawStyle, [&](auto& g) {
        g.moveTo(startX, startY);
        g.lineTo(endX, endY);
    });
}

TovSprite& TovSpriteUtil::drawCurve(TovSprite& sprite, double startX, double startY, double controlX, double controlY,
                                    double anchorX, double anchorY, TovColor fillColor, LineStyle* lineStyle,
                                    DrawStyle* drawStyle) {
    // A curve gets an outline even when no line style is given: white, one unit thick. A style the
    // caller does pass has its empty fields filled in place.
    LineStyle fallback;
    return shape(sprite, fillColor, &getDefaultLineStyle(lineStyle ? *lineStyle : fallback), drawStyle, [&](auto& g) {
        g.moveTo(startX, startY);
        g.curveTo(controlX, controlY, anchorX, anchorY);
    });
}

TovSprite& TovSpriteUtil::drawRect(TovSprite& sprite, double X, double Y, double Width, double Height,
                                   TovColor fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    // The line style goes on as it is, so null means no outline here, in contrast to drawLine and
    // drawCurve.
    return shape(sprite, fillColor, lineStyle, drawStyle, [&](auto& g) { g.drawRect(X, Y, Width, Height); });
}

TovSprite& TovSpriteUtil::drawRoundRect(TovSprite& sprite, double X, double Y, double Width, double Height,
                                        double EllipseWidth, double EllipseHeight, TovColor fillColor,
                                        LineStyle* lineStyle, DrawStyle* drawStyle) {
    return shape(sprite, fillColor, lineStyle, drawStyle,
                 [&](auto& g) { g.drawRoundRect(X, Y, Width, Height, EllipseWidth, EllipseHeight); });
}

TovSprite& TovSpriteUtil::drawCircle(TovSprite& sprite, double X, double Y, double Radius, TovColor fillColor,
                                     LineStyle* lineStyle, DrawStyle* drawStyle) {
    // A coordinate of -1 asks for the sprite's graphic midpoint on that axis, so it can't serve as
    // a real centre. Subtracting the sprite's position makes the value local: a midpoint at 116 on
    // a sprite at x 100 gives 16.
    if (X == -1 || Y == -1) {
        auto midpoint = sprite.getGraphicMidpoint();
        if (X == -1) X = midpoint->get_x() - sprite.x;
        if (Y == -1) Y = midpoint->get_y() - sprite.y;
        TovDestroyUtil::put(midpoint);
    }
    // Any radius below 1, zero and negatives included, becomes half the shorter frame side: a 32
    // by 20 frame gives 10.
    if (Radius < 1) Radius = std::min(sprite.frameWidth, sprite.frameHeight) * 0.5;
    return shape(sprite, fillColor, lineStyle, drawStyle, [&](auto& g) { g.drawCircle(X, Y, Radius); });
}

TovSprite& TovSpriteUtil::drawEllipse(TovSprite& sprite, double X, double Y, double Width, double Height,
                                      TovColor fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    return shape(sprite, fillColor, lineStyle, drawStyle, [&](auto& g) { g.drawEllipse(X, Y, Width, Height); });
}

TovSprite& TovSpriteUtil::drawTriangle(TovSprite& sprite, double X, double Y, double Height, TovColor fillColor,
                                       LineStyle* lineStyle, DrawStyle* drawStyle) {
    return shape(sprite, fillColor, lineStyle, drawStyle, [&](auto& g) {
        // X and Y are the top-left corner of the bounding box, and the base is as wide as the
        // triangle is high. With X 10, Y 20 and Height 8 the corners are (14, 20), (18, 28) and
        // (10, 28).
        g.moveTo(X + Height * 0.5, Y);
        g.lineTo(X + Height, Y + Height);
        g.lineTo(X, Y + Height);
        g.lineTo(X + Height * 0.5, Y);
    });
}

TovSprite& TovSpriteUtil::drawPolygon(TovSprite& sprite, const PointList& vertices, TovColor fillColor,
                                      LineStyle* lineStyle, DrawStyle* drawStyle) {
    return shape(sprite, fillColor, lineStyle, drawStyle, [&](auto& g) {
        // Vertices are joined in list order and null entries are passed over. No segment back to
        // the first vertex is traced here.
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (!vertices[i]) continue;
            if (i == 0) g.moveTo(vertices[i]->get_x(), vertices[i]->get_y());
            else g.lineTo(vertices[i]->get_x(), vertices[i]->get_y());
        }
    });
}

void TovSpriteUtil::beginDraw(TovColor fillColor, LineStyle* lineStyle) {
    auto& g = flashGfx();
    g.clear();
    if (lineStyle) setLineStyle(lineStyle);
    // The test covers all 32 bits: 0 means no fill at all, while 0x00FF0000 still begins a fill,
    // with alpha 0.
    if (fillColor.value != 0) g.beginFill(rgbOf(fillColor), alphaOf(fillColor));
}

TovSprite& TovSpriteUtil::endDraw(TovSprite& sprite, DrawStyle* drawStyle) {
    flashGfx().endFill();
    return updateSpriteGraphic(sprite, drawStyle);
}

TovSprite& TovSpriteUtil::updateSpriteGraphic(TovSprite& sprite, DrawStyle* drawStyle) {
    DrawStyle fallback;
    DrawStyle& style = drawStyle ? *drawStyle : fallback;
    // An empty smoothing is written back as false into the caller's style, which makes the
    // dereference in the draw call valid.
    if (!style.smoothing) style.smoothing = false;
    // The canvas is drawn over the pixels already there, so successive shapes build up on the
    // sprite. Empty style fields go through as null, or as the normal blend mode.
    if (auto pixels = sprite.get_pixels())
        pixels->draw(flashGfxSprite(), style.matrix ? &*style.matrix : nullptr,
                     style.colorTransform ? &*style.colorTransform : nullptr,
                     style.blendMode.value_or(platform::display::BlendMode::NORMAL),
                     style.clipRect ? &*style.clipRect : nullptr, *style.smoothing);
    sprite.dirty = true;
    return sprite;
}

void TovSpriteUtil::setLineStyle(LineStyle* lineStyle) {
    if (!lineStyle) return;
    // The fallback is opaque black and stays local, while a missing thickness is stored in the
    // caller's style. Styles that went through getDefaultLineStyle arrive with white already set.
    TovColor color = lineStyle->color.value_or(TovColor(static_cast<int32_t>(0xFF000000u)));
    if (!lineStyle->thickness) lineStyle->thickness = 1;
    if (!lineStyle->pixelHinting) lineStyle->pixelHinting = false;
    if (!lineStyle->miterLimit) lineStyle->miterLimit = 3;
    flashGfx().lineStyle(*lineStyle->thickness, rgbOf(color), alphaOf(color));
}

// Fills only the empty fields, in the object passed in, and returns that same object.
LineStyle& TovSpriteUtil::getDefaultLineStyle(LineStyle& lineStyle) {
    if (!lineStyle.thickness) lineStyle.thickness = 1;
    if (!lineStyle.color) lineStyle.color = TovColor(WHITE);
    return lineStyle;
}

// ---- masks --------------------------------------------------------------------------------------

TovSprite* TovSpriteUtil::alphaMask(TovSprite& output, const Source& source, const Source& mask) {
    auto data = system::TovAssets::resolveBitmapData(source);
    auto maskData = system::TovAssets::resolveBitmapData(mask);
    // Both bitmaps must resolve before anything is changed; on failure the output keeps its pixels
    // and the caller gets null.
    if (!data || !maskData) return nullptr;
    // Working on a clone leaves the source bitmap unaltered. The result has the colours of the
    // source and the alpha of the mask.
    auto copy = data->clone();
    copy->copyChannel(*maskData, platform::geom::Rectangle(0, 0, copy->get_width(), copy->get_height()),
                      platform::geom::Point(0, 0), platform::display::BitmapData::ALPHA,
                      platform::display::BitmapData::ALPHA);
    output.set_pixels(copy);
    return &output;
}

TovSprite& TovSpriteUtil::alphaMaskTovSprite(TovSprite& sprite, TovSprite& mask, TovSprite& output) {
    sprite.drawFrame();
    auto pixels = sprite.get_pixels();
    auto maskPixels = mask.get_pixels();
    // A missing bitmap returns the output unchanged, so unlike alphaMask the return value doesn't
    // tell failure from success.
    if (!pixels || !maskPixels) return output;
    auto copy = pixels->clone();
    copy->copyChannel(*maskPixels, platform::geom::Rectangle(0, 0, sprite.get_width(), sprite.get_height()),
                      platform::geom::Point(0, 0), platform::display::BitmapData::ALPHA,
                      platform::display::BitmapData::ALPHA);
    output.set_pixels(copy);
    return output;
}

// ---- placement ----------------------------------------------------------------------------------

TovSprite& TovSpriteUtil::screenWrap(TovSprite& sprite, bool Left, bool Right, bool Top, bool Bottom) {
    // The left wrap fires once the frame's centre reaches 0: a frame 32 wide wraps at x -16. The
    // right wrap waits until the sprite's left edge reaches the game width. The else matters, as a
    // sprite just placed at the width would otherwise be sent back to 0 in the same call.
    if (Left && sprite.x + sprite.frameWidth * 0.5 <= 0) sprite.set_x(TovG::width);
    else if (Right && sprite.x >= TovG::width) sprite.set_x(0);
    if (Top && sprite.y + sprite.frameHeight * 0.5 <= 0) sprite.set_y(TovG::height);
    else if (Bottom && sprite.y >= TovG::height) sprite.set_y(0);
    return sprite;
}

TovSprite& TovSpriteUtil::bound(TovSprite& sprite, double MinX, double MaxX, double MinY, double MaxY) {
    // A maximum of 0 or less stands for the game's size on that axis.
    if (MaxX <= 0) MaxX = TovG::width;
    if (MaxY <= 0) MaxY = TovG::height;
    // Taking off the frame size keeps the far edge inside: a maximum of 640 and a frame 32 wide
    // limit x to 608.
    MaxX -= sprite.frameWidth;
    MaxY -= sprite.frameHeight;
    // The maximum is applied last and wins when the frame doesn't fit: a range of 0 to 20 with a
    // frame 32 wide puts x at -12.
    sprite.set_x(std::min(MaxX, std::max(MinX, sprite.x)));
    sprite.set_y(std::min(MaxY, std::max(MinY, sprite.y)));
    return sprite;
}

void TovSpriteUtil::space(const std::vector<std::shared_ptr<TovObject>>& objects, int32_t startX, int32_t startY,
                          std::optional<int32_t> horizontalSpacing, std::optional<int32_t> verticalSpacing,
                          bool fromBounds) {
    // The 64-bit steps keep index times spacing from overflowing before the sum is reduced to 32
    // bits. A missing spacing counts as 0, which lines the objects up on that axis.
    const int64_t dx = horizontalSpacing.value_or(0), dy = verticalSpacing.value_or(0);
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        // A null entry still uses up its slot. With startX 10 and a spacing of 20, the object at
        // index 3 lands at 70 whether or not earlier entries are null.
        if (!objects[i]) continue;
        const int64_t index = static_cast<int64_t>(i);
        objects[i]->set_x(static_cast<double>(runtime::wrapInt32(startX + index * dx)));
        objects[i]->set_y(static_cast<double>(runtime::wrapInt32(startY + index * dy)));
    }
}

// ---- fades --------------------------------------------------------------------------------------

std::shared_ptr<TovSprite> TovSpriteUtil::fadeIn(const std::shared_ptr<TovSprite>& sprite, double Duration,
                                                 std::optional<bool> ResetAlpha, TweenCallback OnComplete) {
    // The reset must come before startFade, which reads the current alpha as its starting value.
    // An empty ResetAlpha counts as false, so the fade goes on from the present alpha.
    if (ResetAlpha.value_or(false)) sprite->set_alpha(0);
    startFade(sprite, 1, Duration, std::move(OnComplete));
    return sprite;
}

std::shared_ptr<TovSprite> TovSpriteUtil::fadeOut(const std::shared_ptr<TovSprite>& sprite, double Duration,
                                                  TweenCallback OnComplete) {
    // The fade starts from whatever alpha the sprite has now, so a half-transparent sprite doesn't
    // jump to opaque first.
    startFade(sprite, 0, Duration, std::move(OnComplete));
    return sprite;
}

void TovSpriteUtil::startFade(const std::shared_ptr<TovSprite>& sprite, double to, double duration,
                              TweenCallback onComplete) {
    tweens::TweenOptions options;
    options.onComplete = std::move(onComplete);
    // The tween does not keep the sprite alive: a sprite dropped while fading is simply no longer set.
    std::weak_ptr<TovSprite> target = sprite;
    tweens::TovTween::num(sprite->alpha, to, duration, &options, [target](double value) {
        if (auto s = target.lock()) alphaTween(*s, value);
    });
}

// Goes through the setter instead of writing the `alpha` field that startFade reads.
void TovSpriteUtil::alphaTween(TovSprite& sprite, double value) { sprite.set_alpha(value); }

std::shared_ptr<effects::TovFlicker> TovSpriteUtil::flicker(const std::shared_ptr<TovObject>& object, double duration,
                                                            double interval, bool endVisibility, bool forceRestart,
                                                            FlickerCallback completionCallback,
                                                            FlickerCallback progressCallback) {
    // No flicker state is kept in this class; the object passed here is also what isFlickering and
    // stopFlickering hand to TovFlicker.
    return effects::TovFlicker::flicker(object, duration, interval, endVisibility, forceRestart,
                                        std::move(completionCallback), std::move(progressCallback));
}

bool TovSpriteUtil::isFlickering(const std::shared_ptr<TovObject>& object) {
    return effects::TovFlicker::isFlickering(object);
}

void TovSpriteUtil::stopFlickering(const std::shared_ptr<TovObject>& object) {
    effects::TovFlicker::stopFlickering(object);
}

}  // namespace tovrina::util
