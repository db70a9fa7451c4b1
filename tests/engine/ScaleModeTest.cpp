#include <gtest/gtest.h>
#include "tovrina/TovG.h"
#include "tovrina/system/scaleModes/RatioScaleMode.h"

using namespace tovrina;
using namespace tovrina::system::scaleModes;

namespace {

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
    struct Row {
        int w, h;
        double gw, gh, sx, sy, ox, oy;
    };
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
    RatioScaleMode fill(true);
    fill.onMeasure(1920, 1080);
    EXPECT_EQ(fill.gameSize->get_x(), 1920);
    EXPECT_EQ(fill.gameSize->get_y(), 2048);
    EXPECT_EQ(fill.scale->get_x(), 8);
    EXPECT_EQ(fill.offset->get_x(), 0);
    EXPECT_EQ(fill.offset->get_y(), -484);  // the ceiling of -968 / 2; -81 would give -40

    RatioScaleMode mode;
    mode.onMeasure(600, 512);
    mode.set_horizontalAlign(util::TovHorizontalAlign::LEFT);
    EXPECT_EQ(mode.offset->get_x(), 0);
    mode.set_horizontalAlign(util::TovHorizontalAlign::RIGHT);
    EXPECT_EQ(mode.offset->get_x(), 120);
    mode.set_verticalAlign(util::TovVerticalAlign::BOTTOM);
    EXPECT_EQ(mode.offset->get_y(), 0);
}
