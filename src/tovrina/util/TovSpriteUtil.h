#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tovrina/system/TovAssets.h"
#include "tovrina/util/DrawStyle.h"
#include "tovrina/util/LineStyle.h"
#include "tovrina/util/TovColor.h"

namespace platform::display {
class Graphics;
class Sprite;
}  // namespace platform::display
namespace tovrina {
class TovObject;
class TovSprite;
}  // namespace tovrina
namespace tovrina::effects {
class TovFlicker;
}
namespace tovrina::math {
class TovPoint;
}
namespace tovrina::tweens {
class TovTween;
}

namespace tovrina::util {

// Static operations on sprites: vector shapes drawn straight into a sprite's image, alpha masks,
// placement on the logical screen, and alpha fades.
//
// Every shape clears one shared vector canvas, sets its line style and fill, traces the shape and
// rasterises the canvas into the sprite's bitmap (`pixels`), then marks the sprite dirty. The shape is
// baked into the pixels, so it shows on every sprite sharing that graphic. Coordinates are pixels of
// the sprite's whole bitmap. The canvas is shared: a drawing operation must not start while another
// is between beginDraw and endDraw. A sprite without a graphic gets nothing drawn.
class TovSpriteUtil {
public:
    using Source = system::TovAssets::Source;
    using PointList = std::vector<std::shared_ptr<math::TovPoint>>;
    using TweenCallback = std::function<void(tweens::TovTween*)>;
    static constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFFu);

    // The display object every drawing operation rasterises, and its vector canvas.
    static platform::display::Sprite& flashGfxSprite();
    static platform::display::Graphics& flashGfx();

    // Replaces every pixel of the sprite's image with the colour (alpha included, no blending).
    static TovSprite& fill(TovSprite& sprite, TovColor fillColor);
    // A line, white and 1 pixel thick unless the style says otherwise; no fill.
    static TovSprite& drawLine(TovSprite& sprite, double startX, double startY, double endX, double endY,
                               LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    // A quadratic curve from the start through the control point's pull to the anchor; a fill colour
    // of 0 means none.
    static TovSprite& drawCurve(TovSprite& sprite, double startX, double startY, double controlX, double controlY,
                                double anchorX, double anchorY, TovColor fillColor = 0, LineStyle* lineStyle = nullptr,
                                DrawStyle* drawStyle = nullptr);
    static TovSprite& drawRect(TovSprite& sprite, double X, double Y, double Width, double Height,
                               TovColor fillColor = WHITE, LineStyle* lineStyle = nullptr,
                               DrawStyle* drawStyle = nullptr);
    static TovSprite& drawRoundRect(TovSprite& sprite, double X, double Y, double Width, double Height,
                                    double EllipseWidth, double EllipseHeight, TovColor fillColor = WHITE,
                                    LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    // X or Y of -1 take the centre of the current frame, a radius below 1 half its smaller side.
    static TovSprite& drawCircle(TovSprite& sprite, double X = -1, double Y = -1, double Radius = -1,
                                 TovColor fillColor = WHITE, LineStyle* lineStyle = nullptr,
                                 DrawStyle* drawStyle = nullptr);
    static TovSprite& drawEllipse(TovSprite& sprite, double X, double Y, double Width, double Height,
                                  TovColor fillColor = WHITE, LineStyle* lineStyle = nullptr,
                                  DrawStyle* drawStyle = nullptr);
    // An upright isosceles triangle in the square (X, Y, Height, Height): apex at the top centre.
    static TovSprite& drawTriangle(TovSprite& sprite, double X, double Y, double Height, TovColor fillColor = WHITE,
                                   LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    // The vertices in order, the outline left open (the fill closes the area); the list is not changed.
    static TovSprite& drawPolygon(TovSprite& sprite, const PointList& vertices, TovColor fillColor = WHITE,
                                  LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);

    // The building blocks of the shapes. A fill colour of 0 (the whole 32-bit value) begins no fill;
    // any other colour does, even one with alpha 0. Without a line style the shape has no outline.
    static void beginDraw(TovColor fillColor, LineStyle* lineStyle = nullptr);
    static TovSprite& endDraw(TovSprite& sprite, DrawStyle* drawStyle = nullptr);
    static TovSprite& updateSpriteGraphic(TovSprite& sprite, DrawStyle* drawStyle = nullptr);
    // Black when the record has no colour (not written back); writes thickness 1, pixelHinting false
    // and miterLimit 3 where absent. Nothing for a null record.
    static void setLineStyle(LineStyle* lineStyle);
    // Writes thickness 1 and colour white where absent; returns the record.
    static LineStyle& getDefaultLineStyle(LineStyle& lineStyle);

    // Alpha masks: a copy of the source image that takes the mask's alpha pixel for pixel from the
    // top-left corner, given to the output sprite as its image. Null (output untouched) when an image
    // cannot be resolved.
    static TovSprite* alphaMask(TovSprite& output, const Source& source, const Source& mask);
    // The same from two sprites' images, over the first sprite's object size.
    static TovSprite& alphaMaskTovSprite(TovSprite& sprite, TovSprite& mask, TovSprite& output);

    // Placement on the logical screen (TovG::width x TovG::height), camera scroll aside. screenWrap
    // puts a sprite that has left through one edge (at least half of it, on the left and the top) at
    // the opposite edge; horizontal first.
    static TovSprite& screenWrap(TovSprite& sprite, bool Left = true, bool Right = true, bool Top = true,
                                 bool Bottom = true);
    // Keeps the frame inside [minX, maxX] x [minY, maxY]; a maximum of 0 or less is the screen's
    // size. The lower limit is applied first, so the upper one wins when they cross.
    static TovSprite& bound(TovSprite& sprite, double MinX = 0, double MaxX = 0, double MinY = 0, double MaxY = 0);
    // Object i goes to (startX + i x horizontalSpacing, startY + i x verticalSpacing), integers; an
    // absent spacing is 0. `fromBounds` is accepted and changes nothing.
    static void space(const std::vector<std::shared_ptr<TovObject>>& objects, int32_t startX, int32_t startY,
                      std::optional<int32_t> horizontalSpacing = std::nullopt,
                      std::optional<int32_t> verticalSpacing = std::nullopt, bool fromBounds = false);

    // Fades run a number tween that sets the sprite's alpha through alphaTween; each returns the sprite.
    static std::shared_ptr<TovSprite> fadeIn(const std::shared_ptr<TovSprite>& sprite, double Duration = 1,
                                             std::optional<bool> ResetAlpha = std::nullopt,
                                             TweenCallback OnComplete = nullptr);
    static std::shared_ptr<TovSprite> fadeOut(const std::shared_ptr<TovSprite>& sprite, double Duration = 1,
                                              TweenCallback OnComplete = nullptr);
    static void alphaTween(TovSprite& sprite, double value);

    // Blinking, as effects::TovFlicker does it.
    using FlickerCallback = std::function<void(effects::TovFlicker*)>;
    static std::shared_ptr<effects::TovFlicker> flicker(const std::shared_ptr<TovObject>& object, double duration = 1,
                                                        double interval = 0.04, bool endVisibility = true,
                                                        bool forceRestart = true,
                                                        FlickerCallback completionCallback = nullptr,
                                                        FlickerCallback progressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<TovObject>& object);
    static void stopFlickering(const std::shared_ptr<TovObject>& object);

private:
    static void startFade(const std::shared_ptr<TovSprite>& sprite, double to, double duration,
                          TweenCallback onComplete);
};

}  // namespace tovrina::util
