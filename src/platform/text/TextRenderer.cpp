/*
 * Draws a text field as one quad per glyph. install registers a callback with the compositor,
 * which passes text fields on to draw. There the clip is narrowed to the field's box, then lines
 * and glyphs are walked in text order. Positions and styles come from the cached layout, colours
 * from the format runs, so a recoloured field draws correctly without a new layout.
 */
#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/render/Rasterizer.h"
#include "platform/text/TextField.h"

namespace platform::text {

using render::Affine;
using render::ColorXf;

namespace {

// Casting a double outside int's range is undefined, so large coordinates are limited first.
int clampToInt(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

}  // namespace

void TextRenderer::install() {
    static std::once_flag once;
    // Every TextField constructor comes through here; call_once registers the callback a single
    // time, even from several threads.
    std::call_once(once, [] {
        render::Compositor::setLeafRenderer([](const display::DisplayObject& o, const render::RenderState& s) {
            const auto* field = dynamic_cast<const TextField*>(&o);
            // Returns false for other kinds of object, with nothing drawn.
            if (!field) return false;
            draw(*field, s);
            return true;
        });
    });
}

void TextRenderer::draw(const TextField& field, const render::RenderState& state) {
    if (!state.target.valid() || field.get_length() == 0) return;
    const TextLayout& layout = field.layout();
    Affine m = state.matrix;
    if (!m.finite()) return;
    m.tx = std::floor(m.tx + 0.5);
    m.ty = std::floor(m.ty + 0.5);
    const double w = field.get_width(), h = field.get_height();
    render::Clip clip = state.clip;
    // True for a matrix that only moves and scales by positive factors; only then do field edges
    // map to upright pixel bounds, which the shortcuts below need.
    const bool axis = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    // For tx = 10 and a scaled width of 5.2 the bounds are ceil(9.5) = 10 and ceil(14.7) = 15:
    // pixel 14 has its centre at 14.5, inside 15.2, and pixel 15 does not.
    if (axis) {
        // Pixels whose centres lie in the box, as the clip rule has it, found directly.
        clip.intersectBox(clampToInt(std::ceil(m.tx - 0.5)), clampToInt(std::ceil(m.ty - 0.5)),
                          clampToInt(std::ceil(m.tx + m.a * w - 0.5)), clampToInt(std::ceil(m.ty + m.d * h - 0.5)));
    } else {
        clip.addRegion(m, w, h);
    }
    if (clip.empty()) return;

    const auto& runs = field.runs();
    // Only moves forward, as glyph indexes rise through the lines; after skipped lines the inner
    // loop catches up.
    size_t run = 0;
    for (const auto& line : layout.lines) {
        if (axis) {
            // Lines well outside the clip are skipped whole (glyphs may reach a line beyond theirs).
            const double top = m.ty + m.d * (line.top - line.height),
                         bottom = m.ty + m.d * (line.top + 2 * line.height);
            if (bottom < clip.y0 || top > clip.y1) continue;
        }
        for (int gi = line.firstGlyph; gi < line.firstGlyph + line.glyphCount; ++gi) {
            const auto& g = layout.glyphs[static_cast<size_t>(gi)];
            while (run + 1 < runs.size() && runs[run + 1].start <= g.index) ++run;
            const auto& style = layout.styles[static_cast<size_t>(g.style)];
            const GlyphImage& img = style.face->glyph(g.code, style.size, style.synthBold, style.synthItalic);
            if (img.pixels.empty()) continue;
            // The baseline is line.top + line.ascent, and img.top counts upwards from it: top 2,
            // ascent 10 and img.top 7 put the image at y = 5.
            const double gx = static_cast<double>(g.x) + img.left,
                         gy = static_cast<double>(line.top) + line.ascent - img.top;
            if (axis && (m.tx + m.a * (gx + img.width) < clip.x0 || m.tx + m.a * gx > clip.x1)) continue;
            // The glyph's white takes the character's colour exactly: multipliers 0, colour as offset.
            const uint32_t rgb = runs.empty() ? 0 : runs[run].format.color.value_or(0);
            ColorXf paint;
            paint.rm = paint.gm = paint.bm = 0;
            // 0x336699 gives the offsets 51, 102 and 153.
            paint.ro = (rgb >> 16) & 0xFF;
            paint.go = (rgb >> 8) & 0xFF;
            paint.bo = rgb & 0xFF;
            render::Rasterizer::drawQuad(state.target, clip, img.surface(), 0, 0, img.width, img.height,
                                         m * Affine::translation(gx, gy), state.color * paint, state.blend, false);
        }
    }
}

}  // namespace platform::text
