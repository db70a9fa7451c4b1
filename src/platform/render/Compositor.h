#pragma once

#include <functional>

#include "platform/render/Affine.h"
#include "platform/render/Blend.h"
#include "platform/render/Clip.h"
#include "platform/render/ColorXf.h"
#include "platform/render/Surface.h"

namespace platform::display {
class BitmapData;
class DisplayObject;
class Graphics;
class Stage;
}  // namespace platform::display

namespace platform::render {

// What a primitive inherits from the display tree above it.
struct RenderState {
    Surface target;
    Clip clip;
    Affine matrix;  // local space of the object -> target pixels
    ColorXf color;  // concatenated colour transforms, alpha folded into the alpha multiplier
    Blend blend = Blend::Normal;
    bool smoothing = false;     // asked by BitmapData::draw for bitmap sources
    bool stagePicture = false;  // the target is the stage picture: OpenGL views draw into it
};

// Renders display trees into ARGB targets. Depth-first; a sprite's graphics before its children,
// children in index order; local to parent = T(x, y)·R(rotation)·S(scaleX, scaleY); alpha is the
// product of the clamped alphas down the tree, applied per primitive; colour transforms
// concatenate; an invisible object skips its subtree; scrollRect translates the content by
// (-x, -y) and clips it to [0, w) × [0, h) of the object's space. Filters are ignored.
class Compositor {
public:
    // Stage picture: draws every child of the stage onto the target, which the caller has filled
    // with the stage colour. A target smaller than the stage by a whole `scale` is drawn shrunk by it.
    // OpenGL views are drawn here only (display::OpenGLView).
    static void renderStage(const display::Stage& stage, const Surface& target, int scale = 1);

    // BitmapData::draw of a display object: the object's content and subtree under `matrix`; its
    // own position, scale, rotation, alpha and colour transform are not applied.
    static void renderObject(const display::DisplayObject& object, const Surface& target, const Clip& clip,
                             const Affine& matrix, const ColorXf& color, Blend blend, bool smoothing);

    // Replays recorded graphics commands under the state.
    static void renderGraphics(const display::Graphics& graphics, const RenderState& state);

    // Draws display objects the platform's core does not know (text fields): return true when the
    // object was handled. Set once by the module that owns such objects.
    using LeafRenderer = std::function<bool(const display::DisplayObject&, const RenderState&)>;
    static void setLeafRenderer(LeafRenderer renderer);

private:
    static void renderNode(const display::DisplayObject& node, const RenderState& parent);
    static void renderContent(const display::DisplayObject& node, const RenderState& state);
};

}  // namespace platform::render
