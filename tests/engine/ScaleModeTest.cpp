/*
 * Checks how the scale modes map a logical screen of 240 x 256 onto windows of other sizes. The
 * first tests call onMeasure on a mode by itself and compare its game size, scale and offset with
 * worked values. The fixture test at the end puts the modes into a running game and reads pixels
 * on both sides of each picture edge. The logical size lives in TovG's statics, so it has to be
 * set before a mode measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/SpriteScene.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovSprite.h"
#include "tovrina/TovG.h"
#include "tovrina/system/scaleModes/RatioScaleMode.h"

using namespace tovrina;
using namespace tovrina::system::scaleModes;

namespace {

// Sets the logical screen for one test and clears the statics when it goes out of scope, so no
// size leaks into the next test. Declare it before any mode, as the modes read these values when
// they measure.
struct LogicalScreen {
    LogicalScreen() {
        TovG::initialWidth = 240;
        TovG::initialHeight = 256;
        TovG::initialZoom = 1;
        TovG::game = nullptr;
    }
    ~LogicalScreen() {
        TovG::initialWidth = TovG::initialHeight = TovG::width = TovG::height = 0;
        TovG::initialZoom = 0;
    }
};

}  // namespace

TEST(ScaleMode, RatioFitsTheLogicalScreenIntoTheStage) {
    LogicalScreen screen;
    // Window size, then the expected game size, scale and offset.
    struct Row {
        int w, h;
        double gw, gh, sx, sy, ox, oy;
    };
    // The logical ratio is 240 / 256 = 0.9375. A window of 1920 x 1080 is wider, so height rules:
    // 1080 * 0.9375 = 1012.5, cut to 1012, and the offset is (1920 - 1012) / 2 = 454. At 479 x 512
    // width rules: 479 / 0.9375 is cut to 510, leaving an offset of 1. Half pixels of offset round
    // up, so 481 gives 1. The scale comes from the cut size, so its two axes can differ slightly.
    const Row rows[] = {
        {480, 512, 480, 512, 2, 2, 0, 0},
        {600, 512, 480, 512, 2, 2, 60, 0},
        {480, 600, 480, 512, 2, 2, 0, 44},
        {481, 512, 480, 512, 2, 2, 1, 0},
        {479, 512, 479, 510, 479.0 / 240, 510.0 / 256, 0, 1},
        {1920, 1080, 1012, 1080, 1012.0 / 240, 1080.0 / 256, 454, 0},
        {1280, 1024, 960, 1024, 4, 4, 160, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},  // NaN ratio: fits by height
    };
    for (const auto& r : rows) {
        // A fresh mode for each row, so no result carries over from the row before.
        RatioScaleMode mode;
        TovG::width = 1;  // onMeasure restores the logical size first
        mode.onMeasure(r.w, r.h);
        EXPECT_EQ(TovG::width, 240);
        EXPECT_EQ(mode.gameSize->get_x(), r.gw) << r.w << "x" << r.h;
        EXPECT_EQ(mode.gameSize->get_y(), r.gh) << r.w << "x" << r.h;
        EXPECT_DOUBLE_EQ(mode.scale->get_x(), r.sx) << r.w << "x" << r.h;
        EXPECT_DOUBLE_EQ(mode.scale->get_y(), r.sy) << r.w << "x" << r.h;
        EXPECT_EQ(mode.offset->get_x(), r.ox) << r.w << "x" << r.h;
        EXPECT_EQ(mode.offset->get_y(), r.oy) << r.w << "x" << r.h;
    }
}

TEST(ScaleMode, FillScreenAndAlignment) {
    LogicalScreen screen;
    // With true the picture covers the whole stage and may run past it. For 1920 x 1080 width
    // rules: 1920 / 0.9375 = 2048 high, at a scale of 8.
    RatioScaleMode fill(true);
    fill.onMeasure(1920, 1080);
    EXPECT_EQ(fill.gameSize->get_x(), 1920);
    EXPECT_EQ(fill.gameSize->get_y(), 2048);
    EXPECT_EQ(fill.scale->get_x(), 8);
    EXPECT_EQ(fill.offset->get_x(), 0);
    EXPECT_EQ(fill.offset->get_y(), -484);  // the ceiling of -968 / 2; -81 would give -40

    RatioScaleMode mode;
    // The picture is 480 wide in a window of 600, which leaves 120 pixels to share out: none on
    // the left for LEFT, all of them for RIGHT. The setters work out the offset at once, without
    // another onMeasure.
    mode.onMeasure(600, 512);
    mode.set_horizontalAlign(util::TovHorizontalAlign::LEFT);
    EXPECT_EQ(mode.offset->get_x(), 0);
    mode.set_horizontalAlign(util::TovHorizontalAlign::RIGHT);
    EXPECT_EQ(mode.offset->get_x(), 120);
    mode.set_verticalAlign(util::TovVerticalAlign::BOTTOM);
    // The height fits exactly, so there is nothing to share out and the alignment changes nothing.
    EXPECT_EQ(mode.offset->get_y(), 0);
}

TEST(ScaleMode, BaseModeFillsTheStageExactly) {
    LogicalScreen screen;
    struct Row {
        int w, h;
        double sx, sy;
    };
    // The first element has to name Row, because the list's element type is deduced from it.
    for (Row r : {Row{480, 512, 2, 2}, {600, 512, 2.5, 2}, {300, 300, 1.25, 300.0 / 256}, {0, 0, 0, 0}}) {
        BaseScaleMode mode;
        mode.onMeasure(r.w, r.h);
        EXPECT_EQ(mode.gameSize->get_x(), r.w);
        EXPECT_EQ(mode.gameSize->get_y(), r.h);
        EXPECT_DOUBLE_EQ(mode.scale->get_x(), r.sx);
        EXPECT_DOUBLE_EQ(mode.scale->get_y(), r.sy);
        EXPECT_EQ(mode.offset->get_x(), 0);
        EXPECT_EQ(mode.offset->get_y(), 0);
    }
}

namespace {

// The logical screen covered in white, drawn into windows of several sizes by each scale mode: the
// game's picture fills exactly gameSize at offset; the rest of the window is black.
class ScaleModePicture : public testsupport::SpriteScene {};

}  // namespace

TEST_F(ScaleModePicture, EveryModeFitsTheScreenIntoTheWindow) {
    auto white = add(TovSprite::create(0, 0));
    // Exactly the size of the logical screen, so white marks the game's picture and black marks
    // the window around it.
    white->makeGraphic(240, 256, static_cast<int32_t>(0xFFFFFFFFu));
    struct Case {
        const char* mode;
        int w, h;
        // May start or end outside the window: "fill" at 600 x 512 needs a height of 640 and so
        // starts at (512 - 640) / 2 = -64.
        int gx, gy, gw, gh;  // the game's rectangle in window pixels
    };
    const Case cases[] = {
        {"ratio", 600, 512, 60, 0, 480, 512},      {"ratio", 480, 600, 0, 44, 480, 512},
        {"ratio", 1920, 1080, 454, 0, 1012, 1080}, {"ratio", 479, 512, 0, 1, 479, 510},
        {"fill", 600, 512, 0, -64, 600, 640},      {"base", 600, 512, 0, 0, 600, 512},
        {"base", 300, 400, 0, 0, 300, 400},
    };
    for (const Case& c : cases) {
        std::shared_ptr<BaseScaleMode> mode;
        if (std::string(c.mode) == "ratio") mode = std::make_shared<RatioScaleMode>();
        if (std::string(c.mode) == "fill") mode = std::make_shared<RatioScaleMode>(true);
        if (std::string(c.mode) == "base") mode = std::make_shared<BaseScaleMode>();
        TovG::set_scaleMode(mode);
        hb->resize(c.w, c.h);
        frame();
        std::string at = std::string(c.mode) + " " + std::to_string(c.w) + "x" + std::to_string(c.h);
        // Stops the test at a wrong position, as the probes below would be measured from the wrong
        // edges.
        ASSERT_EQ(TovG::game->get_x(), c.gx) << at;
        ASSERT_EQ(TovG::game->get_y(), c.gy) << at;
        // Just inside and just outside each edge, on the middle row and column.
        int midX = std::max(c.gx, 0) + std::min(c.gw, c.w) / 2, midY = std::max(c.gy, 0) + std::min(c.gh, c.h) / 2;
        // Edges on or past the window border have no pixel to read. Under "fill" at 600 x 512 that
        // leaves just the leftmost and rightmost columns to probe.
        auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < c.w && y < c.h; };
        struct Probe {
            int x, y;
            bool white;
        };
        // For "ratio" at 600 x 512 the picture covers columns 60 to 539: on row 256, 60 and 539
        // must be white, 59 and 540 black.
        const Probe probes[] = {
            {c.gx, midY, true}, {c.gx - 1, midY, false}, {c.gx + c.gw - 1, midY, true}, {c.gx + c.gw, midY, false},
            {midX, c.gy, true}, {midX, c.gy - 1, false}, {midX, c.gy + c.gh - 1, true}, {midX, c.gy + c.gh, false},
        };
        for (const Probe& p : probes) {
            if (!inside(p.x, p.y)) continue;
            EXPECT_EQ(pixel(p.x, p.y), p.white ? 0xFFFFFFFFu : 0xFF000000u) << at << " at " << p.x << ", " << p.y;
        }
    }
}
