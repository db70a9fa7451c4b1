/*
 * Walks a display tree depth first and turns its nodes into rasteriser calls. A RenderState is
 * passed down by const reference and copied where a node changes it, so matrix, colour and clip
 * changes reach descendants but not siblings. renderStage and renderObject build the first state;
 * renderNode folds in a node's own properties, then renderContent picks the drawing by run-time
 * type and calls renderNode for children. The one thing kept between calls is the leaf renderer,
 * which has to be set before the nodes it handles can appear.
 */
#include "platform/render/Compositor.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/OpenGLView.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"
#include "platform/render/Rasterizer.h"

namespace platform::render {

using display::Tilesheet;

namespace {

// A function-local static is built on first use, so setting the renderer during static
// initialisation of another module works.
Compositor::LeafRenderer& leafRenderer() {
    static Compositor::LeafRenderer r;
    return r;
}

Affine toAffine(const geom::Matrix& m) { return Affine{m.a, m.b, m.c, m.d, m.tx, m.ty}; }

ColorXf toXf(const geom::ColorTransform& c) {
    return ColorXf{c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier,
                   c.redOffset,     c.greenOffset,     c.blueOffset,     c.alphaOffset};
}

double clamp01(double a) { return a > 0 ? (a < 1 ? a : 1) : 0; }  // NaN -> 0

// Each record holds x, y, then the source rectangle (x, y, w, h), then the optional groups in the
// order matrix, colour, alpha.
void renderTiles(const display::Graphics::Command& cmd, const double* data, const RenderState& s) {
    const int f = cmd.flags;
    // Only the rectangle form with an optional 2×2 matrix, colour and alpha is drawn; other layouts
    // (tile ids, origin, scale, rotation) are not produced by the engine and are skipped whole.
    if (!(f & Tilesheet::TILE_RECT) ||
        (f & (Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | Tilesheet::TILE_ORIGIN)))
        return;
    const auto& bmp = cmd.sheet ? cmd.sheet->get_bitmap() : nullptr;
    if (!bmp) return;
    Surface src = bmp->surface();
    if (!src.valid()) return;  // disposed (a graphic destroyed while still drawn) or empty
    const bool trans = f & Tilesheet::TILE_TRANS_2x2, rgb = f & Tilesheet::TILE_RGB, alpha = f & Tilesheet::TILE_ALPHA;
    // Doubles per record: with matrix and alpha it is 6 + 4 + 1 = 11 and alpha sits at r[10]; with
    // colour as well it is 14 and alpha sits at r[13].
    const size_t stride = 6 + (trans ? 4 : 0) + (rgb ? 3 : 0) + (alpha ? 1 : 0);
    // The batch may hold quads back; its destructor draws them when this function returns, so they
    // land before the next command.
    QuadBatch batch(s.target, s.clip, src, blendOfTileFlags(f, s.blend), cmd.smooth);
    // An incomplete record at the end is left undrawn.
    for (size_t i = 0; i + stride <= cmd.count; i += stride) {
        const double* r = data + i;
        Affine local{1, 0, 0, 1, r[0], r[1]};
        size_t k = 6;
        if (trans) {
            local.a = r[6];
            local.b = r[7];
            local.c = r[8];
            local.d = r[9];
            k = 10;
        }
        ColorXf rec;
        if (rgb) {
            rec.rm = r[k];
            rec.gm = r[k + 1];
            rec.bm = r[k + 2];
            k += 3;
        }
        if (alpha) rec.am = r[k];
        // Tested before the clamp, which would turn a NaN alpha into 0 and an infinite one into 1;
        // only this record is skipped.
        if (!rec.finite()) continue;
        rec.am = clamp01(rec.am);
        batch.draw(r[2], r[3], r[4], r[5], s.matrix * local, s.color * rec);
    }
}

void renderTriangles(const display::Graphics::Command& cmd, const std::vector<double>& fl, const std::vector<int>& in,
                     const RenderState& s) {
    if (!cmd.bitmap) return;
    Surface src = cmd.bitmap->surface();
    if (!src.valid()) return;
    // A trailing x without its y is dropped: 7 values give 3 vertices.
    const size_t nv = cmd.count / 2;
    const double* xy = fl.data() + cmd.first;
    Affine fillInv;
    // Texture coordinates are used only if every vertex has a pair; otherwise they come from
    // mapping the vertex back through the fill matrix, which must then be invertible.
    const bool haveUv = cmd.uvCount >= nv * 2;
    if (!haveUv && !toAffine(cmd.fillMatrix).invert(fillInv)) return;
    auto vertex = [&](size_t v, Rasterizer::Vertex& out) {
        if (v >= nv) return false;
        double x = xy[2 * v], y = xy[2 * v + 1];
        out.x = s.matrix.a * x + s.matrix.c * y + s.matrix.tx;
        out.y = s.matrix.b * x + s.matrix.d * y + s.matrix.ty;
        if (haveUv) {
            // Given coordinates are fractions of the bitmap, while the rasteriser wants source
            // pixels: 0.5 on a 64-pixel width becomes 32.
            out.u = fl[cmd.uvFirst + 2 * v] * src.width;
            out.v = fl[cmd.uvFirst + 2 * v + 1] * src.height;
        } else {
            out.u = fillInv.a * x + fillInv.c * y + fillInv.tx;
            out.v = fillInv.b * x + fillInv.d * y + fillInv.ty;
        }
        // Vertices past the end of the colour list get white, which leaves the texture untinted.
        out.color = v < cmd.colorCount ? static_cast<uint32_t>(in[cmd.colorFirst + v]) : 0xFFFFFFFFu;
        return true;
    };
    const Blend blend = blendOfTileFlags(cmd.blend, s.blend);
    // Leftover indices or vertices that do not fill a triangle are ignored: 7 indices give 2
    // triangles.
    const size_t tris = cmd.hasIndices ? cmd.indexCount / 3 : nv / 3;
    for (size_t t = 0; t < tris; ++t) {
        Rasterizer::Vertex v[3];
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            int64_t idx = cmd.hasIndices ? in[cmd.indexFirst + 3 * t + k] : static_cast<int64_t>(3 * t + k);
            // The sign is tested before the cast, which would make a negative index huge; a bad
            // index drops its own triangle and the rest are still drawn.
            ok = idx >= 0 && vertex(static_cast<size_t>(idx), v[k]);
        }
        if (ok)
            Rasterizer::drawTriangle(s.target, s.clip, src, v[0], v[1], v[2], s.color, blend, cmd.smooth, cmd.repeat);
    }
}

}  // namespace

// Replaces the previous renderer; an empty function turns leaf drawing off, since renderContent
// tests it before calling.
void Compositor::setLeafRenderer(LeafRenderer renderer) { leafRenderer() = std::move(renderer); }

void Compositor::renderGraphics(const display::Graphics& g, const RenderState& s) {
    const auto& cmds = g.commands();
    for (size_t i = 0; i < g.commandCount(); ++i) {
        const auto& c = cmds[i];
        switch (c.kind) {
            case display::Graphics::Kind::Rect: {
                ColorXf fill;
                fill.am = clamp01(c.alpha);
                // The fill goes in opaque and its alpha travels in the colour transform, which
                // avoids rounding it to 8 bits first.
                Rasterizer::fillRect(s.target, s.clip, c.x, c.y, c.w, c.h, s.matrix, 0xFF000000u | c.rgb,
                                     s.color * fill, s.blend);
                break;
            }
            case display::Graphics::Kind::Tiles: renderTiles(c, g.floats().data() + c.first, s); break;
            case display::Graphics::Kind::Triangles: renderTriangles(c, g.floats(), g.ints(), s); break;
            case display::Graphics::Kind::Path: {
                // Path colours carry alpha in the top byte, rounded to nearest: 0.5 gives 127.5,
                // stored as 128.
                auto argb = [](uint32_t rgb, double alpha) {
                    return static_cast<uint32_t>(std::lround(clamp01(alpha) * 255)) << 24 | (rgb & 0xFFFFFF);
                };
                Rasterizer::PathStyle style;
                style.fill = c.pathFill;
                style.fillArgb = argb(c.rgb, c.alpha);
                style.line = c.pathLine;
                style.lineArgb = argb(c.lineRgb, c.lineAlpha);
                style.thickness = c.lineThickness;
                // Subpath entries are pairs of ints, hence half of indexCount.
                Rasterizer::drawPath(s.target, s.clip, g.floats().data() + c.first, g.ints().data() + c.indexFirst,
                                     static_cast<int>(c.indexCount / 2), s.matrix, style, s.color, s.blend);
                break;
            }
        }
    }
}

void Compositor::renderContent(const display::DisplayObject& node, const RenderState& s) {
    if (auto* bmp = dynamic_cast<const display::Bitmap*>(&node)) {
        const auto& data = bmp->get_bitmapData();
        if (!data) return;
        Surface src = data->surface();
        if (!src.valid()) return;
        Rasterizer::drawQuad(s.target, s.clip, src, 0, 0, src.width, src.height, s.matrix, s.color, s.blend,
                             bmp->get_smoothing() || s.smoothing);
        return;
    }
    // No return here: the node goes on to the tests below, so its children are drawn over its
    // graphics.
    if (auto* sprite = dynamic_cast<const display::Sprite*>(&node)) renderGraphics(sprite->graphics, s);
    if (auto* box = dynamic_cast<const display::DisplayObjectContainer*>(&node)) {
        // Index loop: a child list is not changed while drawing, but iterators would not survive it.
        const auto& kids = box->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i]) renderNode(*kids[i], s);
        return;
    }
    if (auto* view = dynamic_cast<const display::OpenGLView*>(&node)) {
        // The view receives only the target; the clip, matrix and colour gathered on the way down
        // are not passed to it.
        if (s.stagePicture) view->renderOnStage(s.target);
        return;
    }
    if (leafRenderer()) leafRenderer()(node, s);
}

void Compositor::renderNode(const display::DisplayObject& node, const RenderState& parent) {
    if (!node.get_visible()) return;
    RenderState s = parent;
    s.matrix = parent.matrix * toAffine(node.localMatrix());
    ColorXf own = toXf(node.colorTransform());
    ColorXf alpha;
    alpha.am = clamp01(node.get_alpha());
    // The node's alpha applies before its own transform, so alpha offsets are not scaled by it:
    // channel 200 at alpha 0.5 with offset 40 gives 140.
    s.color = parent.color * (own * alpha);
    // With offsets a zero multiplier can still show something: 200 · 0 + 128 = 128. Without them
    // the whole subtree is skipped.
    if (s.color.am <= 0 && !s.color.hasOffsets()) return;
    if (auto r = node.get_scrollRect()) {
        // The region is added before the scroll translation, so the window stays at the object's
        // origin while the content moves: with x = 10, local 10 lands at 0.
        s.clip.addRegion(s.matrix, r->width, r->height);
        if (s.clip.empty()) return;
        s.matrix = s.matrix * Affine::translation(-r->x, -r->y);
    }
    renderContent(node, s);
}

void Compositor::renderObject(const display::DisplayObject& object, const Surface& target, const Clip& clip,
                              const Affine& matrix, const ColorXf& color, Blend blend, bool smoothing) {
    RenderState s;
    s.target = target;
    s.clip = clip;
    // The caller's box may reach past the target; cutting it here keeps drawing inside the pixels.
    s.clip.intersectBox(0, 0, target.width, target.height);
    s.matrix = matrix;
    s.color = color;
    s.blend = blend;
    s.smoothing = smoothing;
    if (!target.valid() || s.clip.empty()) return;
    // Going straight to renderContent bypasses renderNode, so visibility is not tested for the
    // root and its scrollRect has to be handled here.
    if (auto r = object.get_scrollRect()) {
        s.clip.addRegion(s.matrix, r->width, r->height);
        if (s.clip.empty()) return;
        s.matrix = s.matrix * Affine::translation(-r->x, -r->y);
    }
    renderContent(object, s);
}

void Compositor::renderStage(const display::Stage& stage, const Surface& target, int scale) {
    if (!target.valid()) return;
    RenderState s;
    s.target = target;
    s.clip = Clip::box(0, 0, target.width, target.height);
    // At scale 2 the stage point (100, 40) lands at (50, 20); a scale of 1 or less keeps the
    // default matrix.
    if (scale > 1) s.matrix = Affine{1.0 / scale, 0, 0, 1.0 / scale, 0, 0};
    s.stagePicture = true;
    const auto& kids = stage.children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]) renderNode(*kids[i], s);
}

}  // namespace platform::render
