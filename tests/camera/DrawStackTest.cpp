// The draw stack: which draws share a batch, the free list, the background fill, and a steady frame
// that allocates nothing (counted through this program's global allocation functions).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "support/SpriteScene.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/tile/TovDrawTilesItem.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"

#include "support/CountingAllocator.h"

using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::display::Graphics;
using tovrina::TovCamera;
using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::graphics::tile::TovDrawBaseItem;

namespace {

class DrawStack : public testsupport::SpriteScene {
protected:
    std::shared_ptr<BitmapData> imageA = std::make_shared<BitmapData>(8, 8, true, 0xFFFF0000);
    std::shared_ptr<BitmapData> imageB = std::make_shared<BitmapData>(8, 8, true, 0xFF0000FF);

    // Away from the top-left corner, where the mouse cursor is drawn.
    std::shared_ptr<TovSprite> sprite(const std::shared_ptr<BitmapData>& image, double x = 0) {
        // At window scale 2, y = 100 is row 200 of the picture, and a sprite at x = 10 starts at
        // column 20; the pixel checks use these doubled positions.
        return add(TovSprite::create(x, 100, image));
    }
    // The batches of the camera's last frame, in draw order.
    std::vector<TovDrawBaseItem*> batches() const {
        // The pointers do not own the batches: the draw stack does, and after clearDrawStack the
        // free list.
        std::vector<TovDrawBaseItem*> out;
        for (auto* item = camera()->_headOfDrawStack.get(); item; item = item->next.get()) out.push_back(item);
        return out;
    }
    // Needs at least one recorded command, since the index is the count less one.
    static const Graphics::Command& lastCommand(const Graphics& g) { return g.commands()[g.commandCount() - 1]; }
};

}  // namespace

TEST_F(DrawStack, BatchesFollowDrawOrderAndSettings) {
    auto a1 = sprite(imageA);
    sprite(imageA, 10);
    sprite(imageA, 20);
    frame();
    EXPECT_EQ(batches().size(), 1u);
    EXPECT_EQ(drawCalls(), 1);

    // The state is emptied so that only the next three sprites count. A sprite can join only the
    // batch just before it: A, B, A needs three, because merging both As would change the draw
    // order.
    TovG::get_state()->clear();
    sprite(imageA);
    sprite(imageB, 10);
    sprite(imageA, 20);
    frame();
    EXPECT_EQ(batches().size(), 3u);
    EXPECT_EQ(drawCalls(), 3);
    EXPECT_EQ(pixel(0, 200), 0xFFFF0000u);
    EXPECT_EQ(pixel(20, 200), 0xFF0000FFu);
    EXPECT_EQ(pixel(40, 200), 0xFFFF0000u);

    // What starts a new batch after an untinted sprite of the same image, and what does not.
    struct Case {
        const char* what;
        void (*change)(TovSprite&);
        size_t batches;
    };
    // Each change is made to the second of two sprites with the same image, so 1 means it joined
    // the first one's batch and 2 that it could not. Alpha alone is no reason to split, and an
    // explicit NORMAL blend matches a sprite with no blend set.
    const Case cases[] = {
        {"tint", [](TovSprite& s) { s.setColorTransform(0.5, 1, 1, 1); }, 2},
        {"alpha only", [](TovSprite& s) { s.set_alpha(0.5); }, 1},
        {"colour offset", [](TovSprite& s) { s.setColorTransform(1, 1, 1, 1, 10); }, 2},
        {"add", [](TovSprite& s) { s.set_blend(BlendMode::ADD); }, 2},
        {"normal", [](TovSprite& s) { s.set_blend(BlendMode::NORMAL); }, 1},
        {"smoothing", [](TovSprite& s) { s.set_antialiasing(true); }, 2},
    };
    for (const Case& c : cases) {
        TovG::get_state()->clear();
        sprite(imageA);
        c.change(*sprite(imageA, 10));
        frame();
        EXPECT_EQ(batches().size(), c.batches) << c.what;
    }
}

TEST_F(DrawStack, BatchesGoBackToTheFreeListAndComeBack) {
    // The images alternate B, A, B, A, B, so no two neighbours can share and five sprites make
    // five batches.
    for (int i = 0; i < 5; ++i) sprite(i % 2 ? imageA : imageB, i * 10);
    frame();
    auto used = batches();
    ASSERT_EQ(used.size(), 5u);
    camera()->clearDrawStack();
    EXPECT_FALSE(camera()->_headOfDrawStack);
    camera()->clearDrawStack();  // an empty stack: nothing changes
    int free = 0;
    // Free batches are linked through nextTyped, those in the draw stack through next. The free
    // list is static and may hold batches from elsewhere, hence at least 5 rather than exactly 5.
    for (TovDrawBaseItem* item = TovCamera::_storageTilesHead.get(); item; item = item->nextTyped.get()) ++free;
    EXPECT_GE(free, 5);
    frame();
    auto again = batches();
    ASSERT_EQ(again.size(), 5u);
    // Only addresses are compared, in no fixed order: each batch of the new frame must be one of
    // the earlier five, not a new allocation.
    for (auto* item : again) EXPECT_NE(std::find(used.begin(), used.end(), item), used.end());
}

TEST_F(DrawStack, CameraSmoothingReachesEveryBatch) {
    sprite(imageA);
    // The sprite's own smoothing is left alone, so a smooth batch can only come from the camera's
    // setting. Without a Tiles command the flag stays false and the test fails.
    camera()->set_antialiasing(true);
    frame();
    bool smooth = false;
    const Graphics& g = camera()->canvas->graphics;
    for (size_t i = 0; i < g.commandCount(); ++i)
        if (g.commands()[i].kind == Graphics::Kind::Tiles) smooth = g.commands()[i].smooth;
    EXPECT_TRUE(smooth);
}

TEST_F(DrawStack, BackgroundFill) {
    // A separate Graphics keeps these fills apart from the frame's own commands. Zero alpha must
    // record nothing at all.
    Graphics g;
    camera()->fill(0xFF0000, true, 0, &g);
    EXPECT_TRUE(g.empty());
    camera()->fill(0xFF0000, true, 0.5, &g);
    const auto& rect = lastCommand(g);
    EXPECT_EQ(rect.kind, Graphics::Kind::Rect);
    // The fill reaches one unit past the camera on each side: from -1, with 240 + 2 = 242 wide and
    // 256 + 2 = 258 high.
    EXPECT_EQ(rect.x, -1);
    EXPECT_EQ(rect.w, 242);
    EXPECT_EQ(rect.h, 258);
    EXPECT_EQ(rect.rgb, 0xFF0000u);
    EXPECT_EQ(rect.alpha, 0.5);

    camera()->bgColor = static_cast<int32_t>(0x80FF0000u);  // alpha byte 128: red at 128/255
    frame();
    // The background must be the first command, so that everything else is drawn over it.
    const auto& bg = camera()->canvas->graphics.commands()[0];
    EXPECT_EQ(bg.rgb, 0xFF0000u);
    EXPECT_DOUBLE_EQ(bg.alpha, 128 / 255.0);
}

TEST_F(DrawStack, ASteadyFrameAllocatesNothing) {
    auto sheet = std::make_shared<BitmapData>(64, 16, true, 0xFF00FF00);
    // Two of every three sprites use the sheet, giving 40 animated, moving sprites among 20 still
    // ones, so the frame mixes changing animation frames, motion and many image changes. The
    // remainders keep the starting corners inside the 240 by 256 screen.
    for (int i = 0; i < 60; ++i) {
        auto s = sprite(i % 3 ? sheet : imageA, (i * 7) % 240);
        s->set_y((i * 13) % 256);
        if (i % 3) {
            // The 64 by 16 sheet cut into 16 by 16 tiles gives exactly the four frames, 0 to 3,
            // that the animation names.
            s->loadGraphic(sheet, true, 16, 16);
            s->animation->add("spin", {0, 1, 2, 3}, 12);
            s->animation->play("spin");
            s->velocity->set(30, 20);
        }
    }
    // Warm-up frames let the batches, command lists and other reused storage reach their full
    // size; counted from the first frame, that growth would show up as allocations.
    for (int i = 0; i < 10; ++i) frame();
    // The engine's step and drawing pass (the platform's event dispatch is not measured here).
    long before = testsupport::allocations.load();
    for (int i = 0; i < 5; ++i) {
        TovG::game->step();
        TovG::game->draw();
    }
    // The counter covers the whole program, so a single allocation anywhere in the five steps and
    // drawing passes fails the test.
    EXPECT_EQ(testsupport::allocations.load() - before, 0);
}
