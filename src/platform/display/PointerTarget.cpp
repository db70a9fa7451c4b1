/*
 * Finds which object receives pointer events at a stage position. The search walks the tree from
 * the topmost child down, carrying the matrix from each object's space to the stage and mapping
 * the point back through its inverse for each test. Each step reports separately whether something
 * was hit and who takes the events, so a hit without a taker lets the search go on to what lies
 * beneath.
 */
#include "platform/display/PointerTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/geom/Matrix.h"

namespace platform::display {

namespace {

struct Hit {
    bool content = false;             // visible content of the subtree lies under the point
    DisplayObject* target = nullptr;  // the object that receives the events, if any
};

bool inBox(const geom::Point& p, double x, double y, double w, double h) {
    // A negative size is turned around first. The far edges are excluded: a box from 0 to 10 holds
    // 0 but not 10.
    double x0 = w < 0 ? x + w : x, y0 = h < 0 ? y + h : y;
    return p.x >= x0 && p.y >= y0 && p.x < x0 + std::abs(w) && p.y < y0 + std::abs(h);
}

// Whether the point (in the graphics' own space) lies in a filled rectangle or a path's bounding box.
bool graphicsHit(const Graphics& g, const geom::Point& p) {
    const auto& commands = g.commands();
    const auto& floats = g.floats();
    // Bounded by commandCount(), as the vector may hold unused slots beyond it.
    for (size_t i = 0; i < g.commandCount(); ++i) {
        const auto& c = commands[i];
        if (c.kind == Graphics::Kind::Rect && inBox(p, c.x, c.y, c.w, c.h)) return true;
        if (c.kind == Graphics::Kind::Path && c.count >= 2) {
            double minX = floats[c.first], maxX = minX, minY = floats[c.first + 1], maxY = minY;
            for (size_t k = c.first; k + 1 < c.first + c.count; k += 2) {
                minX = std::min(minX, floats[k]);
                maxX = std::max(maxX, floats[k]);
                minY = std::min(minY, floats[k + 1]);
                maxY = std::max(maxY, floats[k + 1]);
            }
            // A stroke reaches half its thickness beyond the points: thickness 4 widens the box by
            // 2 on each side.
            double pad = c.pathLine ? c.lineThickness / 2 : 0;
            if (p.x >= minX - pad && p.x <= maxX + pad && p.y >= minY - pad && p.y <= maxY + pad) return true;
        }
    }
    return false;
}

geom::Point toLocal(const geom::Matrix& m, const geom::Point& stagePoint) {
    geom::Matrix inverse = m;
    inverse.invert();
    return inverse.transformPoint(stagePoint);
}

Hit pick(DisplayObject& o, const geom::Matrix& parent, const geom::Point& p) {
    if (!o.get_visible()) return {};
    geom::Matrix m = o.localMatrix();
    m.concat(parent);
    if (auto r = o.get_scrollRect()) {
        // The clip is tested before the shift, because the window sits at the object's origin. The
        // shift then moves the content: with r->x of 50, content at x 50 shows at 0.
        if (!inBox(toLocal(m, p), 0, 0, r->width, r->height)) return {};
        geom::Matrix shifted(1, 0, 0, 1, -r->x, -r->y);
        shifted.concat(m);
        m = shifted;
    }
    auto* box = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!box) {
        auto* bitmap = dynamic_cast<Bitmap*>(&o);
        const auto& data = bitmap ? bitmap->get_bitmapData() : nullptr;
        // A plain object is never a target itself; its container decides what the hit means.
        return {data && inBox(toLocal(m, p), 0, 0, data->get_width(), data->get_height()), nullptr};
    }
    bool content = false;
    const auto& kids = box->children();
    for (size_t i = kids.size(); i-- > 0;) {
        if (!kids[i]) continue;
        Hit h = pick(*kids[i], m, p);
        if (!h.content) continue;
        // A child that is no container, or one in a container with mouseChildren off, counts as
        // this container's content, so lower children need no look.
        if (!box->get_mouseChildren() || !dynamic_cast<DisplayObjectContainer*>(kids[i].get())) {
            content = true;  // the container's own content
            break;
        }
        if (h.target) return h;
        // Content without a target (a container that takes no events) lets the pointer through.
    }
    // Own graphics are tested after the children.
    if (!content)
        if (auto* sprite = dynamic_cast<Sprite*>(box)) content = graphicsHit(sprite->graphics, toLocal(m, p));
    // With mouseEnabled off the content is still reported, but without a target.
    return {content, content && o.get_mouseEnabled() ? &o : nullptr};
}

}  // namespace

DisplayObject* PointerTarget::find(Stage& stage, double x, double y) {
    geom::Point p(x, y);
    const auto& kids = stage.children();
    geom::Matrix identity;
    for (size_t i = kids.size(); i-- > 0;) {
        if (!kids[i]) continue;
        Hit h = pick(*kids[i], identity, p);
        if (h.target) return h.target;
    }
    // Nothing took the point, so the stage itself receives the events.
    return &stage;
}

}  // namespace platform::display
