#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/Backend.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/PngCodec.h"

using namespace platform;
using display::Bitmap;
using display::BitmapData;
using display::Sprite;
using display::Stage;

namespace {

std::shared_ptr<Sprite> rect(uint32_t rgb, double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->graphics.beginFill(rgb, alpha);
    s->graphics.drawRect(x, y, w, h);
    s->graphics.endFill();
    return s;
}

// A bitmap whose pixel (x, y) is 0xFF00xxyy, so the texel a pixel shows can be read back.
std::shared_ptr<Bitmap> positions(int w, int h) {
    auto b = std::make_shared<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(x << 8 | y));
    return std::make_shared<Bitmap>(b);
}

struct Frame {
    Stage stage;
    Picture picture;
    explicit Frame(int w, int h) : stage(w, h, 0) {}
    uint32_t at(int x, int y) { return picture.pixels[static_cast<size_t>(y) * picture.width + x]; }
    void render() { compositeStage(stage, picture); }
};

// The single pixel of a 1×1 picture showing a fill of rgb inside a parent, each set up by its function.
template <class SetParent, class SetChild>
uint32_t underParent(uint32_t rgb, SetParent setParent, SetChild setChild) {
    Frame f(1, 1);
    auto p = std::make_shared<Sprite>();
    setParent(*p);
    auto s = rect(rgb, 0, 0, 1, 1);
    setChild(*s);
    p->addChild(s);
    f.stage.addChild(p);
    f.render();
    return f.at(0, 0);
}

}  // namespace

TEST(Compositor, DepthFirstGraphicsBeforeChildrenChildrenInIndexOrder) {
    Frame f(12, 1);
    auto parent = rect(0xFF0000, 0, 0, 12, 1);  // under everything below it
    auto a = rect(0x00FF00, 2, 0, 8, 1);
    auto a1 = rect(0xFFFF00, 5, 0, 3, 1);  // a's child: drawn before a's later sibling
    auto b = rect(0x0000FF, 4, 0, 2, 1);
    a->addChild(a1);
    parent->addChild(a);
    parent->addChild(b);
    f.stage.addChild(parent);
    f.render();
    const uint32_t want[12] = {0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF,
                               0xFFFF00, 0xFFFF00, 0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(f.at(x, 0), 0xFF000000u | want[x]) << x;
}

TEST(Compositor, LocalMatrixIsTranslateRotateScaleAndNestsUnderTheParent) {
    Frame f(24, 24);
    auto outer = std::make_shared<Sprite>();
    outer->set_x(1);
    outer->set_y(2);
    auto s = rect(0xFFFFFF, 1, 0, 1, 1);  // the unit square at local (1, 0)
    s->set_x(9);
    s->set_y(3);
    s->set_rotation(90);
    s->set_scaleX(2);
    s->set_scaleY(3);
    outer->addChild(s);
    f.stage.addChild(outer);
    f.render();
    // (u, v) -> S (2u, 3v) -> R90 (-3v, 2u) -> T (+10, +5): x in [7, 10), y in [7, 9).
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            bool lit = x >= 7 && x < 10 && y >= 7 && y < 9;
            ASSERT_EQ(f.at(x, y), lit ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
}

TEST(Compositor, AlphaIsTheProductOfClampedFactorsAppliedPerPrimitive) {
    struct Case {
        double parent, child;
        int want;  // white over black
    } cases[] = {
        {1, 0.5, 128},  {2, 0.5, 128},  // 2 clamps to 1 before the product
        {-1, -1, -1},                   // each clamps to 0: nothing is drawn (the product would be 1)
        {0.5, 0.5, 64}, {std::nan(""), 1, -1},
    };
    for (const auto& c : cases) {
        uint32_t px = underParent(
            0xFFFFFF, [&](Sprite& p) { p.set_alpha(c.parent); }, [&](Sprite& s) { s.set_alpha(c.child); });
        int got = static_cast<int>(px & 0xFF);
        if (c.want < 0) EXPECT_EQ(px, 0xFF000000u) << c.parent << " " << c.child;
        else EXPECT_NEAR(got, c.want, 1) << c.parent << " " << c.child;
    }
    // No group opacity: two overlapping primitives under alpha 0.5 both show through each other.
    Frame f(1, 1);
    auto p = std::make_shared<Sprite>();
    p->set_alpha(0.5);
    p->graphics.beginFill(0xFFFFFF);
    p->graphics.drawRect(0, 0, 1, 1);
    p->graphics.drawRect(0, 0, 1, 1);
    f.stage.addChild(p);
    f.render();
    EXPECT_NEAR(static_cast<int>(f.at(0, 0) & 0xFF), 191, 1);
}

TEST(Compositor, ColourTransformsConcatenateDownTheTree) {
    struct Case {
        geom::ColorTransform parent, child;
        uint32_t want;  // red channel of a 0xC8 (200) red fill
    } cases[] = {
        // child first: 200·0.5 + 10 = 110; then the parent: 110·0.5 + 20 = 75 (the other order gives 70)
        {{0.5, 1, 1, 1, 20}, {0.5, 1, 1, 1, 10}, 75},
        // no clamp between the levels: 200 + 100 = 300, then halved
        {{0.5, 1, 1, 1}, {1, 1, 1, 1, 100}, 150},
        // offsets on their own
        {{1, 1, 1, 1, -50}, {1, 1, 1, 1, -50}, 100},
    };
    for (const auto& c : cases) {
        uint32_t px = underParent(
            0xC80000, [&](Sprite& p) { p.setColorTransform(c.parent); },
            [&](Sprite& s) { s.setColorTransform(c.child); });
        EXPECT_EQ(px, 0xFF000000u | c.want << 16) << c.want;
    }
    // Alpha offsets reach the alpha of the primitive too: alpha multiplier 0 and offset 255 is opaque.
    Frame f(1, 1);
    auto s = rect(0x00FF00, 0, 0, 1, 1);
    s->setColorTransform(geom::ColorTransform(1, 1, 1, 0, 0, 0, 0, 255));
    f.stage.addChild(s);
    f.render();
    EXPECT_EQ(f.at(0, 0), 0xFF00FF00u);
}

TEST(Compositor, InvisibleObjectSkipsItsWholeSubtree) {
    Frame f(3, 1);
    auto hidden = rect(0xFF0000, 0, 0, 1, 1);
    hidden->addChild(rect(0x00FF00, 1, 0, 1, 1));
    hidden->set_visible(false);
    f.stage.addChild(hidden);
    f.stage.addChild(rect(0x0000FF, 2, 0, 1, 1));
    f.render();
    EXPECT_EQ(f.at(0, 0), 0xFF000000u);
    EXPECT_EQ(f.at(1, 0), 0xFF000000u);
    EXPECT_EQ(f.at(2, 0), 0xFF0000FFu);
}

TEST(Compositor, ScrollRectTranslatesThenClipsInTheObjectsSpace) {
    // The object's content shifts by (-rx, -ry) and only [0, rw) × [0, rh) of its space shows; the
    // clip turns with the object (quarter turns here, so every centre is decided exactly).
    struct Case {
        double rotation, x, y;
    } cases[] = {{0, 10, 10}, {90, 20, 2}, {-90, 3, 30}, {180, 20, 20}};
    for (const auto& c : cases) {
        Frame f(32, 32);
        auto view = std::make_shared<Sprite>();
        view->set_x(c.x);
        view->set_y(c.y);
        view->set_rotation(c.rotation);
        view->set_scrollRect(geom::Rectangle(5, 2, 4, 3));
        view->addChild(positions(16, 16));
        f.stage.addChild(view);
        f.render();
        double rad = c.rotation * M_PI / 180, co = std::round(std::cos(rad)), si = std::round(std::sin(rad));
        int shown = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Back into the object's space: R(-θ)·(p - t).
                double px = x + 0.5 - c.x, py = y + 0.5 - c.y;
                double u = co * px + si * py, v = -si * px + co * py;
                bool in = u >= 0 && u < 4 && v >= 0 && v < 3;
                uint32_t want = in ? 0xFF000000u | static_cast<uint32_t>(static_cast<int>(u) + 5) << 8 |
                                         static_cast<uint32_t>(static_cast<int>(v) + 2)
                                   : 0xFF000000u;
                ASSERT_EQ(f.at(x, y), want) << "rotation " << c.rotation << " at " << x << "," << y;
                shown += in;
            }
        EXPECT_EQ(shown, 12) << c.rotation;
    }
}

TEST(Compositor, NestedScrollRectsIntersectAndClipUnderAnyRotation) {
    Frame f(40, 40);
    auto outer = std::make_shared<Sprite>();
    outer->set_x(20);
    outer->set_y(4);
    outer->set_rotation(30);
    outer->set_scrollRect(geom::Rectangle(0, 0, 12, 12));
    auto inner = rect(0xFFFFFF, -50, -50, 100, 100);
    inner->set_x(6);
    inner->set_scrollRect(geom::Rectangle(0, 0, 12, 4));
    outer->addChild(inner);
    f.stage.addChild(outer);
    f.render();
    double rad = 30 * M_PI / 180, co = std::cos(rad), si = std::sin(rad);
    int lit = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            double px = x + 0.5 - 20, py = y + 0.5 - 4;
            double u = co * px + si * py, v = -si * px + co * py;
            // Both clips: outer [0,12)², inner [6,18) × [0,4) in the outer's space.
            bool in = u >= 6 && u < 12 && v >= 0 && v < 4;
            bool nearEdge =
                std::fabs(u - 6) < 1e-6 || std::fabs(u - 12) < 1e-6 || std::fabs(v) < 1e-6 || std::fabs(v - 4) < 1e-6;
            if (!nearEdge) {
                ASSERT_EQ(f.at(x, y) == 0xFFFFFFFFu, in) << x << "," << y;
            }
            lit += f.at(x, y) == 0xFFFFFFFFu;
        }
    EXPECT_NEAR(lit, 24, 3);
}

TEST(Compositor, BitmapDrawRendersTheSubtreeWithoutTheObjectsOwnTransform) {
    auto s = rect(0xFF0000, 0, 0, 2, 1);
    s->set_x(5);
    s->set_alpha(0.25);
    s->setColorTransform(geom::ColorTransform(0, 0, 0, 1));
    s->addChild(rect(0x0000FF, 2, 0, 1, 1));
    BitmapData target(4, 2, true, 0);
    geom::Matrix m(1, 0, 0, 1, 1, 1);
    target.draw(*s, &m);
    EXPECT_EQ(target.getPixel32(0, 1), 0u);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(2, 1), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(3, 1), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(1, 0), 0u);
}

// End to end on the headless backend: what listeners change during a frame event is in that
// frame's picture, drawn from the display tree under Lib's root.
TEST(StagePicture, ShowsTheDisplayTreeAfterEachFrameEvent) {
    auto* hb = backend::headless::HeadlessBackend::install();
    Lib::create({}, 64, 48, 60.0, 0, 0, "picture");
    auto root = Lib::current();
    ASSERT_TRUE(root);
    auto box = rect(0x3366CC, 0, 0, 8, 4);
    box->set_scaleX(2);
    root->addChild(box);
    int frame = 0;
    Lib::stage()->addEventListener(events::Event::ENTER_FRAME, [&](events::Event&) {
        ++frame;
        box->set_x(10.0 * frame);
    });
    hb->step();
    EXPECT_EQ(hb->picture().width, 64);
    EXPECT_EQ(hb->picture().height, 48);
    EXPECT_EQ(hb->pixel(10, 0), 0xFF3366CCu);
    EXPECT_EQ(hb->pixel(25, 3), 0xFF3366CCu);
    EXPECT_EQ(hb->pixel(26, 3), 0xFF000000u);
    EXPECT_EQ(hb->pixel(9, 0), 0xFF000000u);
    hb->step();
    EXPECT_EQ(hb->pixel(10, 0), 0xFF000000u);
    EXPECT_EQ(hb->pixel(20, 0), 0xFF3366CCu);
    box->set_visible(false);
    hb->step();
    EXPECT_EQ(hb->pixel(30, 0), 0xFF000000u);
    // The picture is kept as PNG on request and reads back unchanged.
    box->set_visible(true);
    hb->step();
    auto png = hb->pictureAsPng();
    auto back = render::PngCodec::decode(png.data(), png.size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->get_width(), 64);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(back->getPixel32(x, y), hb->pixel(x, y));
    Lib::shutdown();
}
