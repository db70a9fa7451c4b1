// Vector drawing: filled and stroked paths, antialiased over 4 × 4 samples per pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/Backend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;
using display::Sprite;

namespace {

struct Canvas {
    display::Stage stage;
    Picture picture;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    Canvas(int w, int h) : stage(w, h, 0) { stage.addChild(sprite); }
    display::Graphics& g() { return sprite->graphics; }
    // Blue channel over the black stage: 255 where a white shape covers the pixel fully.
    int at(int x, int y) {
        compositeStage(stage, picture);
        return static_cast<int>(picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFF);
    }
    double total() {
        compositeStage(stage, picture);
        double sum = 0;
        for (uint32_t p : picture.pixels) sum += (p & 0xFF) / 255.0;
        return sum;
    }
};

TEST(Vector, CircleFillCoversItsAreaWithSoftEdges) {
    Canvas c(20, 20);
    c.g().beginFill(0xFFFFFF);
    c.g().drawCircle(10, 10, 8);
    c.g().endFill();
    EXPECT_NEAR(c.total(), M_PI * 64, 2.0);
    EXPECT_EQ(c.at(10, 10), 255);
    EXPECT_EQ(c.at(1, 1), 0);
    int edge = c.at(15, 4);  // the rim crosses it: partly covered
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // The same circle twice gives the same pixels.
    uint32_t before = c.picture.pixels[4 * 20 + 15];
    EXPECT_EQ(c.at(15, 4), static_cast<int>(before & 0xFF));
}

TEST(Vector, FillIsEvenOddAndEveryPathCloses) {
    Canvas c(12, 12);
    c.g().beginFill(0xFFFFFF);
    for (double s : {1.0, 4.0}) {  // outer square, then an inner one: the inner one is a hole
        double e = 12 - s;
        c.g().moveTo(s, s);
        c.g().lineTo(e, s);
        c.g().lineTo(e, e);
        c.g().lineTo(s, e);  // not closed by hand
    }
    c.g().endFill();
    EXPECT_EQ(c.at(2, 2), 255);
    EXPECT_EQ(c.at(6, 6), 0);
    EXPECT_EQ(c.at(0, 0), 0);
    EXPECT_EQ(c.at(9, 2), 255);
}

TEST(Vector, StrokesHaveRoundEndsAndHairlinesAreOnePixel) {
    Canvas c(24, 16);
    c.g().lineStyle(0, 0xFFFFFF);
    c.g().moveTo(2, 3.5);
    c.g().lineTo(12, 3.5);
    EXPECT_EQ(c.at(7, 3), 255);
    EXPECT_EQ(c.at(7, 2), 0);
    EXPECT_EQ(c.at(7, 4), 0);

    c.g().clear();
    c.g().lineStyle(4, 0xFFFFFF);
    c.g().moveTo(8, 10);
    c.g().lineTo(16, 10);
    EXPECT_EQ(c.at(12, 9), 255);
    EXPECT_EQ(c.at(12, 12), 0);  // more than 2 below the line
    EXPECT_GT(c.at(6, 9), 128);  // inside the round cap
    EXPECT_EQ(c.at(4, 9), 0);    // beyond it
    // An open path is not closed for stroking: nothing along the way back.
    c.g().clear();
    c.g().lineStyle(1, 0xFFFFFF);
    c.g().moveTo(2, 2);
    c.g().lineTo(20, 2);
    c.g().lineTo(20, 14);
    EXPECT_EQ(c.at(11, 8), 0);
    c.g().lineStyle();  // lines off: nothing more is drawn
    c.g().lineTo(2, 14);
    EXPECT_EQ(c.at(11, 14), 0);
}

TEST(Vector, ShapesCurvesAlphaAndTransforms) {
    Canvas c(20, 20);
    c.g().beginFill(0xFFFFFF);
    c.g().drawRoundRect(0, 0, 20, 20, 12);
    c.g().endFill();
    EXPECT_EQ(c.at(0, 0), 0);  // cut off by the rounded corner
    EXPECT_EQ(c.at(10, 10), 255);
    EXPECT_EQ(c.at(10, 0), 255);

    c.g().clear();
    c.g().beginFill(0xFFFFFF);
    c.g().moveTo(0, 0);
    c.g().curveTo(20, 0, 20, 20);  // closed back to (0, 0) by the fill
    c.g().endFill();
    EXPECT_EQ(c.at(12, 8), 255);  // between the chord and the curve
    EXPECT_EQ(c.at(4, 14), 0);

    c.g().clear();
    c.g().beginFill(0xFFFFFF, 0.5);
    c.g().drawEllipse(2, 2, 16, 8);
    c.g().endFill();
    EXPECT_NEAR(c.at(10, 6), 128, 1);
    EXPECT_EQ(c.at(10, 12), 0);

    // The sprite's transform scales the path and its stroke alike.
    c.g().clear();
    c.g().lineStyle(1, 0xFFFFFF);
    c.g().moveTo(1, 2.5);
    c.g().lineTo(8, 2.5);
    c.sprite->set_scaleX(2);
    c.sprite->set_scaleY(2);
    EXPECT_EQ(c.at(8, 4), 255);
    EXPECT_EQ(c.at(8, 5), 255);
    EXPECT_EQ(c.at(8, 7), 0);
}

TEST(Vector, DiscDrawnIntoATransparentBitmapKeepsItsColour) {
    // A light: a white disc filling the frame, over transparent white.
    display::BitmapData light(32, 32, true, 0x00FFFFFF);
    Sprite disc;
    disc.graphics.beginFill(0xFFFFFF);
    disc.graphics.drawCircle(16, 16, 16);
    disc.graphics.endFill();
    light.draw(disc);
    EXPECT_EQ(light.getPixel32(16, 16), 0xFFFFFFFFu);
    EXPECT_EQ(light.getPixel32(0, 0), 0x00FFFFFFu);
    uint32_t rim = light.getPixel32(4, 4);  // the edge crosses it
    EXPECT_EQ(rim & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(rim >> 24, 0u);
    EXPECT_LT(rim >> 24, 255u);
}

TEST(Vector, NothingIsRecordedWithoutAStyle) {
    display::Graphics g;
    g.moveTo(0, 0);
    g.lineTo(10, 10);
    g.drawCircle(5, 5, 3);
    EXPECT_EQ(g.commandCount(), 0u);
    g.beginFill(0xFF0000);
    g.drawCircle(5, 5, 3);
    g.drawCircle(15, 5, 3);  // one path for both
    g.lineStyle(1);
    g.drawCircle(25, 5, 3);  // a new style starts a new path
    EXPECT_EQ(g.commandCount(), 2u);
}

}  // namespace
